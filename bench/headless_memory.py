#!/usr/bin/env python3
"""The headless game's peak memory against a minimal GL ES program's, and its time per frame.

Starts the headless game in two scenarios and FirstFrameMinimalGLES (one frame on the same Mesa)
in turns, each with FrameTimeStamp preloaded, and reads each process's peak resident set from the
kernel when it ends (wait4's ru_maxrss):
  defaults  the README's headless defaults: 2400 frames of the attract script (title, classic,
            three kicks, back to the menu), every 30th frame written as PNG to the documents folder
  classic   6,000 frames of classic games with --seed 7: the attract script's way into classic, its
            three example kicks and one more each game, PLAY AGAIN on the results screen, again
Each program plays in a documents folder of its own, set up by one untimed launch that declines
the first-run approval page (which would otherwise stay over the game for the whole run), and
checked by a second one that the attract script reaches a kick.

Prints, per scenario, the peak RSS of each program (MiB) and the ratio game / minimal program of
each round, then the game's time per frame (wall and process CPU between its first and last swap,
so start-up and shutdown are left out), all as min / median / max over the rounds. With
--baseline PROGRAM (another build of the game, say of main), that program plays the same turns
over BUILD_DIR's bundle and its figures and the ratio game / baseline are printed beside.

Usage: bench/headless_memory.py BUILD_DIR [--runs N] [--baseline PROGRAM] [--scenario NAME]
  BUILD_DIR: a Release build with bench on (the game, FirstFrameMinimalGLES and FrameTimeStamp)
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CLASSIC_FRAMES = 6000
# The first-run approval page's "Don't Use" button, in points.
DECLINE_APPROVAL = "60 began 1 160 336\n62 ended 1 160 336\n"
# The results screen's PLAY AGAIN button, in points, and when it is tapped: a game of four kicks
# (the last one missed) ends within 2,000 frames of its start.
PLAY_AGAIN = (105, 340)
GAME_FRAMES = 2100


def attract_lines():
    """The attract script's lines (frame, event, touch id, x, y), from the game's source."""
    with open(os.path.join(SOURCE_DIR, "game", "app", "AttractScript.h")) as header:
        return [line.split() for line in re.findall(r'"(\d+ [a-z]+ [^"\\]*)\\n"', header.read())]


def classic_script():
    """Touches for CLASSIC_FRAMES frames of classic games, built from the attract script's: its
    lines before the first kick choose classic, then each game gets its three example kicks and a
    fourth (the first again), 360 frames apart, and PLAY AGAIN starts the next game."""
    lines = attract_lines()
    first_kick = next(int(line[0]) for line in lines if line[1] == "began" and int(line[2]) >= 10)
    classic_chosen = max(int(line[0]) for line in lines if int(line[0]) < first_kick)
    kicks, stroke = [], []
    for line in lines:
        if int(line[2]) < 10:
            continue
        stroke.append(line)
        if line[1] == "ended":
            kicks.append(stroke)
            stroke = []
    kicks = [kick for kick in kicks if len(kick) > 2]
    script = [" ".join(line) for line in lines if int(line[0]) < first_kick]
    touch_id = 100
    game_start = classic_chosen
    while game_start < CLASSIC_FRAMES:
        for index, kick in enumerate(kicks + kicks[:1]):
            start = game_start + (first_kick - classic_chosen) + 360 * index
            offset = start - int(kick[0][0])
            script += [f"{int(frame) + offset} {event} {touch_id} {x} {y}" for frame, event, _, x, y in kick]
            touch_id += 1
        game_start += GAME_FRAMES
        script += [f"{game_start} began {touch_id} {PLAY_AGAIN[0]} {PLAY_AGAIN[1]}",
                   f"{game_start + 2} ended {touch_id} {PLAY_AGAIN[0]} {PLAY_AGAIN[1]}"]
        touch_id += 1
    return "".join(f"{line}\n" for line in script if int(line.split()[0]) < CLASSIC_FRAMES)


def run(command, stamp_library, stamp, environment):
    """(peak RSS in MiB, the stamp's fields or None) of one run of the command."""
    if os.path.exists(stamp):
        os.remove(stamp)
    env = dict(environment, LD_PRELOAD=stamp_library, FRAME_TIME_STAMP=stamp)
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    errors = process.stderr.read()
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"{command[0]} failed (status {process.returncode}): {errors.strip()}")
    fields = None
    if os.path.exists(stamp):
        with open(stamp) as stamp_file:
            fields = [int(field) for field in stamp_file.read().split()]
    return usage.ru_maxrss / 1024.0, fields


class Game:
    """One build of the game with its own documents folder, set up to play the attract script."""

    def __init__(self, label, program, bundle, workspace, environment):
        self.label = label
        self.program = program
        self.bundle = bundle
        self.documents = os.path.join(workspace, label, "documents")
        os.makedirs(self.documents)
        self.workspace = os.path.join(workspace, label)
        self.environment = environment
        decline = os.path.join(self.workspace, "decline.txt")
        with open(decline, "w") as script:
            script.write(DECLINE_APPROVAL)
        self.classic = os.path.join(self.workspace, "classic.txt")
        with open(self.classic, "w") as script:
            script.write(classic_script())
        self.launch(["--frames", "120", "--touch-script", decline])
        events = os.path.join(self.workspace, "events.txt")
        self.launch(["--event-log", events])
        with open(events) as log:
            if not any(" kick " in line for line in log):
                sys.exit(f"{program}: the attract script reached no kick (is the approval page still up?)")

    def command(self, extra):
        return [self.program, "--headless", "--bundle", self.bundle, "--documents", self.documents] + extra

    def launch(self, extra):
        shutil.rmtree(os.path.join(self.documents, "frames"), ignore_errors=True)
        subprocess.run(self.command(extra), env=self.environment, stdout=subprocess.DEVNULL, check=True)

    def scenario(self, name):
        shutil.rmtree(os.path.join(self.documents, "frames"), ignore_errors=True)
        if name == "defaults":
            return self.command([])
        return self.command(["--frames", str(CLASSIC_FRAMES), "--seed", "7", "--touch-script", self.classic])


def spread(values, unit=1.0):
    values = [value * unit for value in values]
    return f"{min(values):.3f} / {statistics.median(values):.3f} / {max(values):.3f}"


def per_frame(fields):
    """(wall, CPU) milliseconds per frame between the first and the last swap."""
    swaps, first_wall, last_wall, first_cpu, last_cpu = fields
    return ((last_wall - first_wall) / (swaps - 1) / 1e6, (last_cpu - first_cpu) / (swaps - 1) / 1e6)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build_dir")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--baseline")
    parser.add_argument("--scenario", choices=("defaults", "classic"), action="append")
    arguments = parser.parse_args()
    scenarios = arguments.scenario or ["defaults", "classic"]
    build = os.path.abspath(arguments.build_dir)
    stamp_library = os.path.join(build, "bench", "libFrameTimeStamp.so")
    reference = [os.path.join(build, "bench", "FirstFrameMinimalGLES")]
    bundle = os.path.join(build, "game", "bundle")
    environment = dict(os.environ, ALSOFT_DRIVERS="null")
    environment.pop("DISPLAY", None)
    environment.pop("WAYLAND_DISPLAY", None)
    with tempfile.TemporaryDirectory(prefix="headless-memory-") as workspace:
        stamp = os.path.join(workspace, "stamp")
        games = [Game("game", os.path.join(build, "game", "bramblehoofball"), bundle, workspace, environment)]
        if arguments.baseline:
            games.append(Game("baseline", os.path.abspath(arguments.baseline), bundle, workspace, environment))
        run(reference, stamp_library, stamp, environment)
        peaks = {(name, who): [] for name in scenarios for who in [game.label for game in games] + ["minimal"]}
        frames = {(name, game.label): [] for name in scenarios for game in games}
        for _ in range(arguments.runs):
            for name in scenarios:
                for game in games:
                    peak, fields = run(game.scenario(name), stamp_library, stamp, environment)
                    peaks[(name, game.label)].append(peak)
                    frames[(name, game.label)].append(per_frame(fields))
                peaks[(name, "minimal")].append(run(reference, stamp_library, stamp, environment)[0])
    print(f"runs: {arguments.runs}   (min / median / max)")
    for name in scenarios:
        print(f"{name}:")
        minimal = peaks[(name, "minimal")]
        print(f"  peak RSS, minimal GL ES program (MiB): {spread(minimal)}")
        for game in games:
            ours = peaks[(name, game.label)]
            print(f"  peak RSS, {game.label} (MiB): {spread(ours)}")
            print(f"  ratio {game.label} / minimal:  {spread([a / b for a, b in zip(ours, minimal)])}")
        for index, measure in enumerate(("wall", "CPU")):
            for game in games:
                times = [times[index] for times in frames[(name, game.label)]]
                print(f"  frame {measure} time, {game.label} (ms): {spread(times)}")
            if len(games) == 2:
                ours = [times[index] for times in frames[(name, "game")]]
                theirs = [times[index] for times in frames[(name, "baseline")]]
                print(f"  frame {measure} time ratio game / baseline: {spread([a / b for a, b in zip(ours, theirs)])}")


if __name__ == "__main__":
    main()
