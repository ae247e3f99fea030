"""The fingerprint of a compile: a digest of everything that decides what it reads and how it takes
it, the same on any checkout of the same tree until the compile would read something else.
sources_alone.py spares a source's compile alone while the record holds its fingerprint.

A fingerprint holds the compiler's identity (its --version text, and the compiler proper and the
files its driver names to it, with what each holds), the command, the variables of the environment
that steer a compiler, the include search path the compiler reports for the command, and every file
the compile may read, with what each holds. The files are found as the preprocessor finds them, but
down every branch at once: each lookup spelled in a file that may be read (include_lookups.py) is
tried in every folder the compiler would try, the includer's own first for "...", and whatever is
there may be read too, as may a precompiled header GCC would take in its place. A file added,
removed or changed at any place a lookup tries changes that set: absent files count too. A compile
that may make a lookup a macro spells is fingerprinted by its preprocessed text as the compiler
writes it instead (with __DATE__, __TIME__ and __TIMESTAMP__ left unexpanded, since they say when it
ran, not what it read).

Paths within the source and build trees are written as names, so that a fingerprint taken in one
checkout holds in another.
"""
import concurrent.futures
import hashlib
import os
import re
import shlex
import stat
import subprocess
import tempfile

from include_lookups import lookups

# Variables that change what a compiler reads or how it takes it beyond its command and the search
# path it reports: the include variables (a folder CPATH names is searched as -I's are, one the
# others name as -isystem's are, with their warnings silenced: the path alone does not tell them
# apart), where GCC finds its parts, and clang's edits of its command line.
ENVIRONMENT = ("CPATH", "C_INCLUDE_PATH", "CPLUS_INCLUDE_PATH", "OBJC_INCLUDE_PATH", "OBJCPLUS_INCLUDE_PATH",
               "GCC_EXEC_PREFIX", "COMPILER_PATH", "CCC_OVERRIDE_OPTIONS")
# Arguments that make a compiler read what the lookups do not show: a precompiled header or a
# module's, options handed on to a part unread, arguments kept in a file.
UNFOLLOWED = re.compile(r"^(?:@|-include-pch|-Xclang|-Xpreprocessor|-Wp,|-fmodule|-fimplicit-module)")
# Options naming a file to read before the source, as if it included it.
FORCED = ("-include", "-imacros")
# What both compilers read before the source on this system, unless told not to.
IMPLICIT = "stdc-predef.h"
# Beside each header it would include, GCC takes a valid precompiled header of this name instead.
PRECOMPILED = ".gch"
CLOCK_MACROS = ("__DATE__", "__TIME__", "__TIMESTAMP__")


def search_path(errors):
    """("..." folders, <...> folders) from what a compiler says with -v; None if it says neither, or
    names a place looked up otherwise than by a name within a folder (a framework, a header map)."""
    quote, angle, current = [], [], None
    for line in errors.splitlines():
        if line.startswith('#include "..." search starts here'):
            current = quote
        elif line.startswith("#include <...> search starts here"):
            current = angle
        elif line.startswith("End of search list"):
            return quote, angle
        elif current is not None and line.startswith(" "):
            if line.endswith(")"):
                return None
            current.append(line.strip())
    return None


def told(errors):
    """The absolute paths in the commands that a compiler's driver says with -v it runs: its
    compiler proper, and what that is told to read besides the source (clang's list of what its
    sanitizers leave alone)."""
    named = []
    for line in errors.splitlines():
        if not line.startswith(" "):
            continue
        try:
            words = shlex.split(line)
        except ValueError:
            continue
        if words and os.path.isabs(words[0]) and os.access(words[0], os.X_OK):
            named += [word.split("=", 1)[1] if word.startswith("-") and "=" in word else word for word in words]
    return [path for path in named if os.path.isabs(path)]


def forced(arguments):
    """The names of the files the arguments have read before the source."""
    for at, argument in enumerate(arguments):
        flag = argument[1:] if argument.startswith("--") else argument
        for option in FORCED:
            if flag == option and at + 1 < len(arguments):
                yield arguments[at + 1]
            elif flag.startswith(option):
                yield flag[len(option):].removeprefix("=")


class CompileInputs:
    """Takes the fingerprints of one run: reads each file, asks each compiler what it is and where it
    searches for each command, and looks each path up, once.

    What a compile may read is a graph: each file leads to what its lookups may find. Each strongly
    connected part of it (headers that include each other) gets a digest of its files' names and
    texts and of the digests of the parts it leads to, so that a file's digest holds everything that
    may be read from it on, and is taken once for all the compiles that reach it."""

    def __init__(self, root, build):
        # The build tree may lie within the source tree: its names go first.
        self.trees = [(path, name) for tree, name in ((build, "<build>"), (root, "<source>"))
                      for path in dict.fromkeys((os.path.realpath(tree), os.path.abspath(tree)))]
        self.names = {}
        self.kinds = {}
        self.files = {}
        self.contents = {}
        self.identities = {}
        self.searches = {}
        # The files each driver names to its compiler proper.
        self.driven = {}
        # Every folder a search goes through, and what a lookup of each name finds in them.
        self.folders = set()
        self.places = {}
        # {search path: {path: the digest of what may be read from it on}}
        self.digests = {}
        self.empty = tempfile.TemporaryDirectory()

    def close(self):
        self.empty.cleanup()

    def name(self, text):
        """Text with the paths of the source and build trees written as their names."""
        if text not in self.names:
            named = text
            for path, name in self.trees:
                named = re.sub(re.escape(path) + r"(?![\w.-])", name, named)
            self.names[text] = named
        return self.names[text]

    def name_bytes(self, text):
        for path, name in self.trees:
            text = re.sub(re.escape(os.fsencode(path)) + rb"(?![\w.-])", os.fsencode(name), text)
        return text

    def kind(self, path):
        """"file", "other" for a folder or a device, None for nothing there."""
        if path not in self.kinds:
            try:
                mode = os.stat(path).st_mode
            except (OSError, ValueError):
                self.kinds[path] = None
            else:
                self.kinds[path] = "file" if stat.S_ISREG(mode) else "other"
        return self.kinds[path]

    def file(self, path):
        """(its digest, its lookups, whether it may make one that a macro spells)."""
        if path not in self.files:
            try:
                with open(path, "rb") as opened:
                    text = opened.read()
            except OSError:
                self.files[path] = ("unreadable", [], False)
            else:
                self.files[path] = (hashlib.sha256(text).hexdigest(), *lookups(text))
        return self.files[path]

    def content(self, path):
        """The digest of a file that is read whole, not preprocessed."""
        if path not in self.contents:
            try:
                with open(path, "rb") as opened:
                    self.contents[path] = hashlib.sha256(opened.read()).hexdigest()
            except OSError:
                self.contents[path] = "unreadable"
        return self.contents[path]

    def identity(self, compiler):
        """What the compiler says it is; one that does not answer is named by its path."""
        if compiler not in self.identities:
            try:
                answer = subprocess.run([compiler, "--version"], capture_output=True, text=True, timeout=60)
                self.identities[compiler] = answer.stdout if answer.returncode == 0 else compiler
            except (OSError, subprocess.SubprocessError):
                self.identities[compiler] = compiler
        return self.identities[compiler]

    @staticmethod
    def search_key(command):
        directory, arguments = command
        return directory, tuple(arguments[:-1]), os.path.splitext(arguments[-1])[1]

    def search(self, command):
        """("..." folders, <...> folders) the command's compiler searches, absolute; None where it
        does not say. Asked with an empty source of the same kind, which the compiler takes as the same
        language."""
        key = self.search_key(command)
        if key not in self.searches:
            directory, arguments, suffix = key
            empty = os.path.join(self.empty.name, "empty" + suffix)
            open(empty, "w").close()
            probe = [argument for argument in arguments if argument != "-fsyntax-only"] + ["-E", "-v", empty]
            try:
                result = subprocess.run(probe, cwd=directory, capture_output=True, text=True, timeout=600)
                folders = search_path(result.stderr) if result.returncode == 0 else None
            except (OSError, subprocess.SubprocessError):
                folders = None
            if folders:
                folders = tuple(tuple(os.path.join(directory, folder) for folder in kind) for kind in folders)
                if not self.folders.issuperset(folders[0] + folders[1]):
                    self.folders.update(folders[0] + folders[1])
                    self.places.clear()
                named = [path for path in told(result.stderr) if not path.startswith(self.empty.name + os.sep)]
                self.driven[key] = sorted({path for path in named if self.kind(path) == "file"})
            self.searches[key] = folders
        return self.searches[key]

    def ask(self, commands, jobs):
        """Asks each compiler of commands what it is and where it searches, jobs at a time."""
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            list(pool.map(self.identity, {arguments[0] for _, arguments in commands}))
            list(pool.map(self.search, {self.search_key(command): command for command in commands}.values()))

    def found(self, folders, name):
        """What a lookup of name finds in each of folders, precompiled headers among it."""
        paths = [name] if os.path.isabs(name) else [folder + os.sep + name for folder in folders]
        return [path for plain in paths for path in (plain, plain + PRECOMPILED) if self.kind(path)]

    def placed(self, name):
        """[(folder, what a lookup of name finds there)] over every folder a search goes through."""
        if name not in self.places:
            self.places[name] = [(folder, path) for folder in self.folders for path in self.found((folder,), name)]
        return self.places[name]

    def successors(self, path, searched):
        """What the lookups of the file at path may find, searching ("..." folders, <...> folders)."""
        if self.kind(path) != "file":
            return set()
        quoted_folders, angle_folders = searched
        own = (os.path.dirname(path),)
        found = set()
        for quoted, name in self.file(path)[1]:
            if quoted:
                found.update(self.found(own, name))
            found.update(place for folder, place in self.placed(name)
                         if folder in (quoted_folders if quoted else angle_folders))
        return found

    def digest(self, start, folders):
        """The digest of what a compile searching folders may read from the file at start on; None
        where it may make a lookup on the way that a macro spells. Tarjan's walk: each part's digest
        is taken as the part closes, after those of the parts it leads to."""
        quote, angle = folders
        searched = frozenset(quote + angle), frozenset(angle)
        digests = self.digests.setdefault(folders, {})
        order, low, stack, leads, walk = {}, {}, [], {}, []

        def enter(path):
            order[path] = low[path] = len(order)
            stack.append(path)
            leads[path] = self.successors(path, searched)
            walk.append((path, iter(leads[path])))
        if start not in digests:
            enter(start)
        while walk:
            path, ahead = walk[-1]
            for successor in ahead:
                if successor in digests:
                    continue
                if successor not in order:
                    enter(successor)
                    break
                low[path] = min(low[path], order[successor])
            else:
                walk.pop()
                if walk:
                    low[walk[-1][0]] = min(low[walk[-1][0]], low[path])
                if low[path] == order[path]:
                    part = stack[stack.index(path):]
                    del stack[stack.index(path):]
                    digests.update(dict.fromkeys(part, self.part_digest(part, leads, digests)))
        return digests[start]

    def part_digest(self, part, leads, digests):
        members = set(part)
        beyond = {digests[successor] for path in part for successor in leads[path] if successor not in members}
        files = [path for path in part if self.kind(path) == "file"]
        if None in beyond or any(self.file(path)[2] for path in files):
            return None
        whole = hashlib.sha256()
        for name, content in sorted((self.name(path), self.file(path)[0] if path in files else "other")
                                    for path in part):
            whole.update(("%s\0%s\n" % (name, content)).encode("utf-8", "surrogateescape"))
        whole.update("".join(sorted(beyond)).encode())
        return whole.hexdigest()

    def reads(self, command):
        """The digest of everything the command's compile may read; None where it may make a lookup
        that a macro spells, or the search path or the command do not show what it reads."""
        directory, arguments = command
        folders = self.search(command)
        if folders is None or any(UNFOLLOWED.match(argument) for argument in arguments):
            return None
        source = os.path.join(directory, arguments[-1])
        starts = [source] + self.found(folders[1], IMPLICIT)
        for name in forced(arguments[:-1]):
            # Looked up from the working folder, and by clang from the source's.
            starts += self.found((directory, os.path.dirname(source)) + folders[0] + folders[1], name)
        digests = [self.digest(start, folders) for start in starts]
        return None if None in digests else hashlib.sha256("".join(sorted(digests)).encode()).hexdigest()

    def preprocessed(self, command):
        """The digest of the compiler's preprocessed text of the command's source; None where it
        cannot preprocess it."""
        directory, arguments = command
        clock = ["-Wno-builtin-macro-redefined"] + ["-D%s=%s" % (macro, macro) for macro in CLOCK_MACROS]
        probe = [argument for argument in arguments[:-1] if argument != "-fsyntax-only"] + clock + ["-E", arguments[-1]]
        try:
            result = subprocess.run(probe, cwd=directory, capture_output=True, timeout=600)
        except (OSError, subprocess.SubprocessError):
            return None
        return hashlib.sha256(self.name_bytes(result.stdout)).hexdigest() if result.returncode == 0 else None

    def fingerprints(self, commands, jobs):
        """The fingerprint of each of commands' compiles, None where none can be taken; jobs
        compilers run at a time."""
        self.ask(commands, jobs)
        reads = [self.reads(command) for command in commands]
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            texts = list(pool.map(lambda command, read: None if read else self.preprocessed(command), commands, reads))
        return [self.fingerprint(command, read, text) for command, read, text in zip(commands, reads, texts)]

    def fingerprint(self, command, reads, text):
        if reads is None and text is None:
            return None
        directory, arguments = command
        key = self.search_key(command)
        parts = [self.identity(arguments[0]), self.name(directory), *map(self.name, arguments[1:])]
        parts += ["%s=%s" % (variable, self.name(os.environ[variable])) for variable in ENVIRONMENT
                  if variable in os.environ]
        parts += ["%s %s" % (self.name(path), self.content(path)) for path in self.driven.get(key, [])]
        if reads is None:
            parts.append("preprocessed " + text)
        else:
            parts += [self.name(folder) for kind in self.searches[key] for folder in kind + ("",)]
            parts.append("reads " + reads)
        return hashlib.sha256("\0".join(parts).encode("utf-8", "surrogateescape")).hexdigest()
