"""Compiles each source of a unity target alone, as its batch's command would compile it, unless the
record vouches for it. sources_alone_test.py runs it; this file holds the check.

A source is vouched for when a line of the record (sources_alone.commit) names HEAD or one of its
ancestors and the source's fingerprint as the tree has it now: a digest of the command that compiles
it alone (flags and definitions, with the source and build trees' own folders written as names), the
identity of each compiler that runs it (its --version text) and the text of every file the compiler's
dependency scanner lists for that compile, at any depth, system and generated headers among them. A
compile that read the same files with the same command reads no others and gives the same answer, so
a line stays true until one of them changes.

The check alone writes the record, as sources pass (a run cut short keeps what it checked): each
that passed gets a line naming HEAD, a line that no longer matches its source is dropped, and the
lines of sources this build does not compile stay. Branches merge their records line by line
(.gitattributes beside this file). The build tree keeps the dependency lists
(sources_alone/dependencies.json): a list whose files hash to a recorded fingerprint is that compile's
own, and a source whose list does not is scanned afresh, and compiled unless the new list matches.
"""
import concurrent.futures
import functools
import hashlib
import json
import os
import re
import shlex
import shutil
import subprocess
import tempfile

RECORD = os.path.join("tests", "layout", "sources_alone.commit")
RECORD_HEADER = ("# Written by tests/layout/sources_alone_test.py alone, after a run that compiled a source\n"
                 "# alone: never edit it by hand. A line: the commit the run was at, the fingerprint of the\n"
                 "# source's compile (its command, the compilers and every file it read), the source.\n")
RECORD_LINE = re.compile(r"^([0-9a-f]{40}) ([0-9a-f]{64}) (\S+)$")
DEPENDENCIES = os.path.join("sources_alone", "dependencies.json")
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


def make_rules(text):
    """The prerequisites of each rule of a depfile's text, in order."""
    rules = []
    for line in text.replace("\\\n", " ").splitlines():
        if ":" not in line:
            continue
        prerequisites = line.split(": ", 1)[1] if ": " in line else line.split(":", 1)[1]
        rules.append([path.replace("\\ ", " ").replace("$$", "$")
                      for path in re.findall(r"(?:\\ |[^\s])+", prerequisites)])
    return rules


def scanner_beside(compiler):
    """The dependency scanner of the compiler's own installation; None for a compiler without one."""
    found = shutil.which(compiler)
    if not found or "clang" not in os.path.basename(compiler):
        return None
    scanner = os.path.join(os.path.dirname(os.path.realpath(found)), "clang-scan-deps")
    return scanner if os.access(scanner, os.X_OK) else None


def scan(commands, sources, jobs):
    """{source: the files its compile alone reads, as the compiler lists them} for each of sources
    whose list the compiler gives (a source that cannot be read or preprocessed has none). One run of
    the compiler's dependency scanner lists them all; a compiler without one lists each with -M."""
    if not sources:
        return {}
    scanner = scanner_beside(commands[sources[0]][1][0])
    if scanner is None:
        def listed(source):
            directory, arguments = commands[source]
            arguments = [argument if argument != "-fsyntax-only" else "-M" for argument in arguments]
            result = subprocess.run(arguments, cwd=directory, capture_output=True, text=True)
            return make_rules(result.stdout) if result.returncode == 0 else []
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            return {source: rules[0] for source, rules in zip(sources, pool.map(listed, sources)) if rules}
    database = [{"directory": commands[source][0], "file": commands[source][1][-1], "arguments": commands[source][1]}
                for source in sources]
    # The scanner names each compile by its input, an absolute path as the batches write it.
    by_input = {os.path.realpath(commands[source][1][-1]): source for source in sources}
    with tempfile.NamedTemporaryFile("w", suffix=".json", encoding="utf-8") as listed:
        json.dump(database, listed)
        listed.flush()
        result = subprocess.run([scanner, "-compilation-database", listed.name, "-j", str(jobs)],
                                capture_output=True, text=True)
    found = {}
    for rule in make_rules(result.stdout):
        source = by_input.get(os.path.realpath(rule[0])) if rule else None
        if source:
            found[source] = rule
    return found


class Fingerprints:
    """Takes the fingerprints of one run: reads each file and asks each compiler what it is once, and
    writes paths of the source and build trees as names, so that a fingerprint taken in one checkout
    holds in another."""

    def __init__(self, root, build):
        self.root = os.path.realpath(root)
        self.build = os.path.realpath(build)

    @functools.cache
    def name(self, directory, path):
        """The file path names, read from directory: "build:..." within the build tree,
        "source:..." within the source tree, else its absolute path."""
        found = os.path.realpath(os.path.join(directory, path))
        for tree, prefix in ((self.build, "build:"), (self.root, "source:")):
            if found.startswith(tree + os.sep):
                return prefix + os.path.relpath(found, tree)
        return found

    def path(self, name):
        for prefix, tree in (("build:", self.build), ("source:", self.root)):
            if name.startswith(prefix):
                return os.path.join(tree, name[len(prefix):])
        return name

    def argument(self, argument):
        return argument.replace(self.build, "<build>").replace(self.root, "<source>")

    @functools.cache
    def digest(self, name):
        try:
            with open(self.path(name), "rb") as text:
                return hashlib.sha256(text.read()).hexdigest()
        except OSError:
            return "unreadable"

    @functools.cache
    def compiler(self, compiler):
        """What the compiler says it is; one that does not answer is named by its path."""
        try:
            answer = subprocess.run([compiler, "--version"], capture_output=True, text=True, timeout=60)
        except OSError:
            return compiler
        return answer.stdout if answer.returncode == 0 else compiler

    def of(self, checks, dependencies):
        """The digest of the compilations checks and of the files dependencies names."""
        whole = hashlib.sha256()
        for _, (_, arguments) in checks:
            parts = [self.compiler(arguments[0])] + [self.argument(argument) for argument in arguments[1:]]
            whole.update(("\0".join(parts) + "\n").encode())
        for name in sorted(dependencies):
            whole.update(("%s\0%s\n" % (name, self.digest(name))).encode())
        return whole.hexdigest()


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


def load_dependencies(build):
    """{source: [file names]} from the build tree's last run; empty where there is none."""
    try:
        with open(os.path.join(build, DEPENDENCIES), encoding="utf-8") as kept:
            stored = json.load(kept)
        return {source: [stored["files"][at] for at in indexes] for source, indexes in stored["sources"].items()}
    except (OSError, ValueError, KeyError, IndexError, TypeError):
        return {}


def save_dependencies(build, dependencies):
    files = sorted({name for names in dependencies.values() for name in names})
    index = {name: at for at, name in enumerate(files)}
    path = os.path.join(build, DEPENDENCIES)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".new", "w", encoding="utf-8") as kept:
        json.dump({"files": files, "sources": {source: [index[name] for name in names]
                                               for source, names in dependencies.items()}}, kept)
    os.replace(path + ".new", path)


def compile_alone(command):
    directory, arguments = command
    result = subprocess.run(arguments, cwd=directory, capture_output=True, text=True)
    return result.returncode, result.stderr


def check(root, build, jobs):
    """Compiles alone, with jobs compilations at a time, each source of build's unity batches that the
    record does not vouch for, and records those that pass. Returns the names of the compilations
    and a text for each that failed."""
    fingerprints = Fingerprints(root, build)
    commands = alone_commands(build, root)
    dependencies = {source: names for source, names in load_dependencies(build).items() if source in commands}
    head, history = head_and_ancestors(root)
    lines = [line for line in read_lines(root) if line[0] in history]

    def fingerprint_of(source):
        if source not in dependencies:
            return None
        return fingerprints.of(compilations(commands, source), dependencies[source])

    def vouched():
        prints = {source: fingerprint_of(source) for source in commands}
        return [line for line in lines if prints.get(line[2]) == line[1]]
    # A list kept from another state of the tree (another branch, an older run) is scanned afresh:
    # the files of the new one may be as a recorded compile read them.
    stale = sorted(set(commands) - {source for _, _, source in vouched()})
    for source, paths in scan(commands, stale, jobs).items():
        dependencies[source] = [fingerprints.name(commands[source][0], path) for path in paths]
    vouching = vouched()
    picked = sorted(set(commands) - {source for _, _, source in vouching})
    save_dependencies(build, dependencies)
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
            if source in dependencies and not any(status for _, (status, _) in results):
                passed.append((head, fingerprint_of(source), source))
            if done % RECORD_EVERY == 0:
                record()
    record()
    return checks, failed
