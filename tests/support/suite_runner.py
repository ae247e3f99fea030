#!/usr/bin/env python3
"""Runs GoogleTest cases for ctest so that a case that crashes or hangs is named, and the other cases
of the run still run and report.

Usage: suite_runner.py [--case-timeout SECONDS] [--timeout SECONDS] -- <executable> [arguments...]

The executable runs once, its output passed through. Each case (from its "[ RUN      ]" line to its
result line) and each stretch outside a case has --case-timeout seconds (default 300); everything
together has --timeout seconds (default 600). When the process ends without GoogleTest's closing
summary (a signal, a sanitizer's report, an exit from inside a case) or is killed at a bound, the
case it was in fails, named (or, in a suite's set-up, that suite's cases), and the cases it had not
reached run again in a new process, until each has a result. When a process ends so elsewhere (a
leak reported at exit, say), each case it ran is run alone to find the ones that end a process so. Exit status 0 when every case passed and
every process ended normally, 1 otherwise.
"""
import os
import re
import selectors
import signal
import subprocess
import sys
import time

RESULT = re.compile(rb"\[ +(RUN|OK|FAILED|SKIPPED) +\] ([^ \r\n,]+)")
SUITE = re.compile(rb"\[----------\] \d+ tests? from ([^ ,\r\n]+)(.*total\))?")
CLOSING = re.compile(rb"\[==========\] \d+ tests? from \d+ test suites? ran\.")
COLOUR = re.compile(rb"\x1b\[[0-9;]*m")
OUTCOMES = {b"OK": "passed", b"FAILED": "failed", b"SKIPPED": "skipped"}
# A filter longer than this is split over several processes: the kernel bounds one argument.
FILTER_LENGTH = 64 * 1024
# How long the pipe may stay open once its processes were killed (one outside their group holds it).
AFTER_KILL = 5.0


def plural(count):
    return f"{count} case{'' if count == 1 else 's'}"


def name(case):
    return case.decode(errors="replace")


class Run:
    """What one process of the executable did."""

    def __init__(self):
        self.results = {}  # case -> "passed" | "failed" | "skipped"
        self.open_case = None  # the case it was in when it ended
        self.open_suite = None  # the suite it was in, set-up and tear-down included
        self.closed = False  # GoogleTest's closing summary was printed
        self.status = None  # exit status, negative for a signal
        self.bound = None  # why it was killed, if it was

    def normal(self):
        return self.bound is None and self.closed and self.status in (0, 1)

    def ending(self):
        if self.bound:
            return self.bound
        if self.status < 0:
            try:
                return f"the process ended with signal {signal.Signals(-self.status).name}"
            except ValueError:
                return f"the process ended with signal {-self.status}"
        if not self.closed:
            return f"the process ended with status {self.status} before GoogleTest's summary"
        return f"the process ended with status {self.status}"

    def read(self, line):
        """Notes a case starting or ending, or the summary; true when one did."""
        line = COLOUR.sub(b"", line)
        if self.closed:
            return False
        if CLOSING.search(line):
            self.closed = True
            self.open_case = None
            return True
        found = SUITE.search(line)
        if found:
            self.open_suite = None if found.group(2) else found.group(1)
            return True
        found = RESULT.search(line)
        if not found:
            return False
        kind, case = found.groups()
        if kind == b"RUN":
            self.open_case = case
            return True
        if case != self.open_case:
            return False
        self.results[case] = OUTCOMES[kind]
        self.open_case = None
        return True


class Runner:
    def __init__(self, case_timeout, timeout):
        self.case_timeout = case_timeout
        self.timeout = timeout
        self.deadline = time.monotonic() + timeout
        self.child = None

    def out(self, text):
        sys.stdout.buffer.write(text if isinstance(text, bytes) else text.encode())
        sys.stdout.buffer.flush()

    def kill_group(self, sig=signal.SIGKILL):
        try:
            os.killpg(self.child.pid, sig)
        except (ProcessLookupError, PermissionError):
            pass

    def run(self, arguments):
        """Runs the executable once with arguments, passing its output through."""
        run = Run()
        # A group of its own, so that a kill reaches the processes a hung case started.
        self.child = subprocess.Popen(arguments, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                      process_group=0)
        pipe = self.child.stdout.fileno()
        selector = selectors.DefaultSelector()
        selector.register(pipe, selectors.EVENT_READ)
        step_start = time.monotonic()
        killed_at = None
        ended_at = None
        pending = b""
        while True:
            now = time.monotonic()
            if ended_at is None and self.child.poll() is not None:
                ended_at = now
                if not (self.child.returncode in (0, 1) and run.closed) and killed_at is None:
                    # What it started has no one left to stop it.
                    killed_at = now
                    self.kill_group()
            if killed_at is None:
                if now >= self.deadline:
                    where = f"in {name(run.open_case)}" if run.open_case else "outside any case"
                    run.bound = f"killed {where}: the run's bound of {self.timeout:g} s passed"
                elif ended_at is not None and now - ended_at >= self.case_timeout:
                    run.bound = (f"processes it started held its output open {self.case_timeout:g} s "
                                 "after it ended")
                elif ended_at is None and now - step_start >= self.case_timeout:
                    run.bound = (f"killed: {name(run.open_case)} did not end within {self.case_timeout:g} s"
                                 if run.open_case else
                                 f"killed: no case started or ended for {self.case_timeout:g} s")
                if run.bound:
                    killed_at = now
                    self.kill_group()
            elif now - killed_at >= AFTER_KILL:
                break
            if not selector.select(timeout=1.0):
                continue
            chunk = os.read(pipe, 65536)
            if not chunk:
                break
            self.out(chunk)
            *lines, pending = (pending + chunk).split(b"\n")
            for line in lines:
                if run.read(line):
                    step_start = time.monotonic()
        if pending:
            run.read(pending)
        selector.close()
        self.child.stdout.close()
        try:
            self.child.wait(timeout=AFTER_KILL if killed_at else self.case_timeout)
        except subprocess.TimeoutExpired:
            # The pipe closed but the process goes on: nothing it does now is seen.
            run.bound = run.bound or "killed: it closed its output but did not end"
            self.kill_group()
            self.child.wait()
        run.status = self.child.returncode
        return run


def list_cases(arguments):
    """The cases the arguments select, in the order GoogleTest runs them."""
    listing = subprocess.run(arguments + ["--gtest_list_tests"], stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, timeout=120, check=True).stdout
    cases = []
    suite = None
    for line in listing.splitlines():
        line = line.split(b"#")[0].rstrip()
        if not line:
            continue
        if not line.startswith(b" "):
            suite = line[:-1]
        else:
            case = line.strip()
            if not (re.search(rb"(^|/)DISABLED_", suite) or case.startswith(b"DISABLED_")):
                cases.append(suite + b"." + case)
    return cases


def filtered(arguments, cases):
    """The arguments with their filter replaced by ones naming the cases, each of a bounded length."""
    base = [argument for argument in arguments if not argument.startswith("--gtest_filter=")]
    pieces, piece, length = [], [], 0
    for case in cases:
        if piece and length + len(case) + 1 > FILTER_LENGTH:
            pieces.append(piece)
            piece, length = [], 0
        piece.append(name(case))
        length += len(case) + 1
    if piece:
        pieces.append(piece)
    return [base + ["--gtest_filter=" + ":".join(piece)] for piece in pieces]


def main(argv):
    case_timeout, timeout = 300.0, 600.0
    while argv and argv[0] != "--":
        option = argv.pop(0)
        if option == "--case-timeout" and argv:
            case_timeout = float(argv.pop(0))
        elif option == "--timeout" and argv:
            timeout = float(argv.pop(0))
        else:
            sys.exit(f"suite_runner: unknown option {option}\n{__doc__}")
    command = argv[1:]
    if not command:
        sys.exit(__doc__)
    runner = Runner(case_timeout, timeout)

    def stop(signum, frame):
        if runner.child is not None:
            runner.kill_group(signum)
        sys.exit(128 + signum)

    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(sig, stop)

    run = runner.run(command)
    if run.normal():
        return 0 if run.status == 0 else 1

    try:
        cases = list_cases(command)
    except (subprocess.SubprocessError, OSError) as error:
        runner.out(f"\n[ RUNNER   ] {run.ending()}, and its cases could not be listed: {error}\n")
        return 1
    results = {}
    ended = {}  # case -> how the process ended during it
    unexplained = []  # how processes ended outside any case
    suspects = []  # the cases of such processes
    pieces = []
    not_reached = f"the run's bound of {timeout:g} s passed first"
    while True:
        results.update(run.results)
        if not run.normal():
            if run.open_case is not None:
                ended[run.open_case] = run.ending()
                runner.out(f"\n[  FAILED  ] {name(run.open_case)}: {run.ending()}\n")
            elif run.open_suite is not None and not any(
                    case.startswith(run.open_suite + b".") for case in run.results):
                for case in cases:
                    if case.startswith(run.open_suite + b".") and case not in results:
                        ended[case] = f"its suite's set-up: {run.ending()}"
                runner.out(f"\n[  FAILED  ] {name(run.open_suite)}: in its set-up, {run.ending()}\n")
            else:
                unexplained.append(run.ending())
                suspects += [case for case, result in run.results.items() if result != "failed"]
                runner.out(f"\n[ RUNNER   ] outside any case, {run.ending()}\n")
                if not run.results:
                    # Ended before any suite began: so would the next.
                    not_reached = f"{run.ending()} before it reached them"
                    break
            todo = [case for case in cases if case not in results and case not in ended]
            if todo:
                runner.out(f"[ RUNNER   ] running the {plural(len(todo))} not yet run in a new process\n")
            pieces = filtered(command, todo)
        if not pieces or time.monotonic() >= runner.deadline:
            break
        run = runner.run(pieces.pop(0))

    blamed = 0
    for case in suspects:
        if time.monotonic() >= runner.deadline:
            break
        runner.out(f"[ RUNNER   ] running {name(case)} alone\n")
        alone = runner.run(filtered(command, [case])[0])
        if not alone.normal():
            ended[case] = f"run alone, {alone.ending()}"
            blamed += 1

    failed = [(case, ": " + ended[case] if case in ended else "") for case in cases
              if case in ended or results.get(case) == "failed"]
    not_run = [case for case in cases if case not in results and case not in ended]
    runner.out("\n[ RUNNER   ] the cases that failed or ended their process:\n")
    for case, why in failed:
        runner.out(f"[  FAILED  ] {name(case)}{why}\n")
    for case in not_run:
        runner.out(f"[ NOT RUN  ] {name(case)}: {not_reached}\n")
    if unexplained and not blamed:
        runner.out(f"[ RUNNER   ] no case ends a process when run alone; {'; '.join(unexplained)}\n")
    runner.out(f"[ RUNNER   ] {plural(len(cases))}: {len(failed)} failed or ended their process, "
               f"{len(not_run)} not run\n")
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
