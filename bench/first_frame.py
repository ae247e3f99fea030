#!/usr/bin/env python3
"""The game's first drawn frame against a minimal GL ES program's, in the same run.

Starts the headless game (its built bundle, a documents folder of its own that one untimed launch
has set up first) and FirstFrameMinimalGLES in turns, each with FirstFrameSwapStamp preloaded:
a program's wall time is from just before it is started to the end of its first eglSwapBuffers,
where the stamp library ends it; its CPU times (the whole process's, and the drawing thread's) are
read there too. Prints each program's min/median/max and the ratio game/reference of each round
(min/median/max), for wall time and both CPU times: on a loaded machine the CPU ratios are the
steadier ones.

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


# What the stamp records, in its order.
MEASURES = ("wall", "process CPU", "drawing thread CPU")


def first_frame_seconds(command, stamp_library, workspace, environment):
    """The program's (wall, process CPU, drawing thread CPU) seconds to its first drawn frame."""
    stamp = os.path.join(workspace, "stamp")
    if os.path.exists(stamp):
        os.remove(stamp)
    env = dict(environment, LD_PRELOAD=stamp_library, FIRST_FRAME_STAMP=stamp)
    started = time.monotonic_ns()
    result = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0 or not os.path.exists(stamp):
        sys.exit(f"{command[0]} drew no frame (status {result.returncode}): {result.stderr.strip()}")
    with open(stamp) as stamp_file:
        wall, process_cpu, thread_cpu = (int(field) for field in stamp_file.read().split())
    return ((wall - started) / 1e9, process_cpu / 1e9, thread_cpu / 1e9)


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
        games, references = [], []
        for _ in range(arguments.runs):
            games.append(first_frame_seconds(game, stamp_library, workspace, environment))
            references.append(first_frame_seconds(reference, stamp_library, workspace, environment))
    print(f"runs: {arguments.runs}   (min / median / max)")
    for index, measure in enumerate(MEASURES):
        ours = [times[index] for times in games]
        theirs = [times[index] for times in references]
        print(f"{measure}:")
        print(f"  game first frame (s):       {spread(ours)}")
        print(f"  minimal GL ES program (s):  {spread(theirs)}")
        print(f"  ratio game / minimal:       {spread([a / b for a, b in zip(ours, theirs)])}")


if __name__ == "__main__":
    main()
