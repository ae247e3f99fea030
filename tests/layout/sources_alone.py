"""Compiles each source of a unity target alone, as its batch's command would compile it, unless the
record vouches for it. sources_alone_test.py runs it; this file holds the check.

A source is vouched for when a line of the record (sources_alone.commit) names HEAD or one of its
ancestors and the source's fingerprint as the tree has it now: the fingerprints of its compile alone
with each compiler that runs it, each taken by compile_inputs.py from what that compiler may read
(every file any of its lookups may find, absent ones too), its search path, its command, its identity
and the environment that steers it. Two compiles with the same fingerprint read the same text the
same way and give the same answer, so a line stays true until one of them changes, and holds on any
checkout of the same tree.

The check alone writes the record, as sources pass (a run cut short keeps what it checked): each
that passed gets a line naming HEAD, a line that no longer matches its source is dropped, and the
lines of sources this build does not compile stay. Branches merge their records line by line
(.gitattributes beside this file).
"""
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess

from compile_inputs import CompileInputs

RECORD = os.path.join("tests", "layout", "sources_alone.commit")
RECORD_HEADER = ("# Written by tests/layout/sources_alone_test.py alone, after a run that compiled a source\n"
                 "# alone: never edit it by hand. A line: the commit the run was at, the fingerprint of the\n"
                 "# source's compiles (each compiler, its search path and command, every file it may\n"
                 "# read), the source.\n")
RECORD_LINE = re.compile(r"^([0-9a-f]{40}) ([0-9a-f]{64}) (\S+)$")
# Sources checked between two writes of the record.
RECORD_EVERY = 32


def git(root, *arguments):
    """git's output in root, or None where it fails (no repository, a commit it does not hold)."""
    result = subprocess.run(["git", "-C", root, *arguments], capture_output=True, text=True)
    return result.stdout if result.returncode == 0 else None


def head_and_ancestors(root):
    """HEAD's full name and the set of it and every commit before it that root's repository holds;
    (None, empty) without a repository or a commit."""
    history = git(root, "rev-list", "HEAD")
    if not history:
        return None, frozenset()
    commits = history.split()
    return commits[0], frozenset(commits)


def alone_commands(build, root):
    """{source path from root: (directory, arguments)}, the command that compiles each source of a
    unity batch alone: its batch's command with -fsyntax-only for the batch and its output."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as commands:
        entries = json.load(commands)
    found = {}
    for entry in entries:
        if "/Unity/" not in entry["file"]:
            continue
        arguments = shlex.split(entry["command"])
        at = arguments.index("-o")
        del arguments[at:at + 2]
        arguments.remove("-c")
        arguments.remove(entry["file"])
        with open(entry["file"], encoding="utf-8") as batch:
            for source in re.findall(r'^#include "([^"]+)"', batch.read(), re.M):
                # A batch written before a file moved names it until the next build.
                if not os.path.exists(source):
                    continue
                found[os.path.relpath(source, root)] = (entry["directory"], arguments + ["-fsyntax-only", source])
    return found


def with_gcc(command):
    """The command with GCC for a compiler of another family; None when it already is GCC's."""
    directory, arguments = command
    compiler = os.path.basename(arguments[0])
    if "clang" not in compiler:
        return None
    return directory, ["g++" if compiler.endswith("++") else "gcc"] + arguments[1:]


def compilations(commands, source):
    """The compilations that check source alone: its own command, and GCC's beside another family's."""
    gcc = with_gcc(commands[source])
    return [(source, commands[source])] + ([(source + " (GCC)", gcc)] if gcc else [])


def read_lines(root):
    """The record's lines, (commit, fingerprint, source) each; a line of another form is none."""
    try:
        with open(os.path.join(root, RECORD), encoding="utf-8") as record:
            text = record.read()
    except FileNotFoundError:
        return []
    return [match.groups() for match in map(RECORD_LINE.match, text.splitlines()) if match]


def write_lines(root, lines):
    """Writes the record whole: a record cut short by a kill never replaces the one before."""
    path = os.path.join(root, RECORD)
    with open(path + ".new", "w", encoding="utf-8") as record:
        record.write(RECORD_HEADER + "".join("%s %s %s\n" % line for line in sorted(set(lines), key=lambda l: l[::-1])))
    os.replace(path + ".new", path)


def compile_alone(command):
    directory, arguments = command
    result = subprocess.run(arguments, cwd=directory, capture_output=True, text=True)
    return result.returncode, result.stderr


def fingerprints(root, build, commands, jobs):
    """{source: the fingerprint of its compiles alone, None where one cannot be taken}."""
    inputs = CompileInputs(root, build)
    try:
        checks = [(source, command) for source in commands for _, command in compilations(commands, source)]
        prints = inputs.fingerprints([command for _, command in checks], jobs)
    finally:
        inputs.close()
    by_source = {}
    for (source, _), fingerprint in zip(checks, prints):
        by_source.setdefault(source, []).append(fingerprint)
    return {source: None if None in found else hashlib.sha256(" ".join(found).encode()).hexdigest()
            for source, found in by_source.items()}


def check(root, build, jobs):
    """Compiles alone, with jobs compilations at a time, each source of build's unity batches that the
    record does not vouch for, and records those that pass. Returns the names of the compilations
    and a text for each that failed."""
    commands = alone_commands(build, root)
    head, history = head_and_ancestors(root)
    lines = [line for line in read_lines(root) if line[0] in history]
    prints = fingerprints(root, build, commands, jobs)
    vouching = [line for line in lines if line[2] in prints and prints[line[2]] == line[1]]
    picked = sorted(set(commands) - {source for _, _, source in vouching})
    # Lines of sources this build does not compile stay for a build that does.
    elsewhere = [line for line in lines if line[2] not in commands and os.path.exists(os.path.join(root, line[2]))]
    passed = []

    def record():
        if head and picked:
            write_lines(root, elsewhere + vouching + passed)

    def check_alone(source):
        return [(name, compile_alone(command)) for name, command in compilations(commands, source)]
    checks, failed = [], []
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        # The record is written as sources pass, so that a run cut short keeps what it checked.
        for done, (source, results) in enumerate(zip(picked, pool.map(check_alone, picked)), 1):
            checks += [name for name, _ in results]
            failed += ["%s:\n%s" % (name, errors) for name, (status, errors) in results if status]
            if prints[source] and not any(status for _, (status, _) in results):
                passed.append((head, prints[source], source))
            if done % RECORD_EVERY == 0:
                record()
    record()
    return checks, failed
