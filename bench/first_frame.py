#!/usr/bin/env python3
"""The game's first drawn frame against a minimal GL ES program's, in the same run.

Starts the headless game (its built bundle, a documents folder of its own that one untimed launch
has set up first) and FirstFrameMinimalGLES in turns, each with FirstFrameSwapStamp preloaded:
a program's time is from just before it is started to the end of its first eglSwapBuffers, where
the stamp library ends it. Prints each program's min/median/max and the ratio game/reference of
each round (min/median/max).

Usage: bench/first_frame.py BUILD_DIR [--runs N] [--game PROGRAM]
  BUILD_DIR: a Release build with bench on; PROGRAM: another build of the game to time instead
  (say, of an older commit), over BUILD_DIR's bundle
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def first_frame_seconds(command, stamp_library, workspace, environment):
    stamp = os.path.join(workspace, "stamp")
    if os.path.exists(stamp):
        os.remove(stamp)
    env = dict(environment, LD_PRELOAD=stamp_library, FIRST_FRAME_STAMP=stamp)
    started = time.monotonic_ns()
    result = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0 or not os.path.exists(stamp):
        sys.exit(f"{command[0]} drew no frame (status {result.returncode}): {result.stderr.strip()}")
    with open(stamp) as stamp_file:
        return (int(stamp_file.read()) - started) / 1e9


def spread(values):
    return f"{min(values):.3f} / {statistics.median(values):.3f} / {max(values):.3f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build_dir")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--game")
    arguments = parser.parse_args()
    build = os.path.abspath(arguments.build_dir)
    stamp_library = os.path.join(build, "bench", "libFirstFrameSwapStamp.so")
    reference = [os.path.join(build, "bench", "FirstFrameMinimalGLES")]
    environment = dict(os.environ, ALSOFT_DRIVERS="null")
    environment.pop("DISPLAY", None)
    environment.pop("WAYLAND_DISPLAY", None)
    with tempfile.TemporaryDirectory(prefix="firstframe-") as workspace:
        documents = os.path.join(workspace, "documents")
        os.mkdir(documents)
        program = os.path.abspath(arguments.game) if arguments.game else os.path.join(build, "game", "bramblehoofball")
        game = [program, "--headless", "--frames", "1", "--seed", "7", "--bundle", os.path.join(build, "game", "bundle"),
                "--documents", documents, "--capture", os.path.join(workspace, "frames")]
        # One untimed launch of each: the game's documents folder and database exist from then on.
        first_frame_seconds(game, stamp_library, workspace, environment)
        first_frame_seconds(reference, stamp_library, workspace, environment)
        games, references, ratios = [], [], []
        for _ in range(arguments.runs):
            games.append(first_frame_seconds(game, stamp_library, workspace, environment))
            references.append(first_frame_seconds(reference, stamp_library, workspace, environment))
            ratios.append(games[-1] / references[-1])
    print(f"runs: {arguments.runs}   (min / median / max)")
    print(f"game first frame (s):       {spread(games)}")
    print(f"minimal GL ES program (s):  {spread(references)}")
    print(f"ratio game / minimal:       {spread(ratios)}")


if __name__ == "__main__":
    main()
