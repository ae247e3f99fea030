"""Every source of a unity target compiles alone, not only inside its batch, where an earlier source
may lend it a helper, an include or a `using namespace`. Each compiles with its batch's command and
-fsyntax-only, and again with GCC when the build's compiler is another: a tree a user configures, and
./run's, compile with GCC.

Compiling every source alone costs about as much as a build file by file, so the record beside this
file names commits whose every source compiled alone, and a source is checked unless one of them
vouches for it: the source and each header it includes directly are in the working tree as in that
commit. A commit the repository does not hold (a copy without history, a shallow clone, a rebased
branch) vouches for nothing, and with none every source is checked. A pass that compiled a source
makes HEAD the record's only commit when every source and header is as HEAD has it, for the next
commit to carry: a landing's check then covers what changed after the developer's last run.
Branches merge their records line by line (.gitattributes beside this file), and each merged commit
vouches for the sources its branch checked.

Usage: sources_alone_test.py <source tree> <build tree>
"""
import concurrent.futures
import functools
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.path.realpath(sys.argv[1]) if len(sys.argv) > 1 else None
BUILD = sys.argv[2] if len(sys.argv) > 2 else None
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
RECORD = os.path.join("tests", "layout", "sources_alone.commit")


def git(root, *arguments):
    """git's output in root, or None where it fails (no repository, a commit it does not hold)."""
    result = subprocess.run(["git", "-C", root, *arguments], capture_output=True, text=True)
    return result.stdout if result.returncode == 0 else None


def commit_named(root, name):
    """The full name of the commit name stands for in root's repository; None where it holds none."""
    found = git(root, "rev-parse", "--verify", "--quiet", "--end-of-options", name + "^{commit}")
    return found.strip() if found else None


def recorded_commits(root):
    """The commits the record names that root's repository holds."""
    try:
        with open(os.path.join(root, RECORD), encoding="utf-8") as record:
            names = record.read().split()
    except FileNotFoundError:
        return []
    return [commit for commit in (commit_named(root, name) for name in names) if commit]


def changed_since(root, commit):
    """Paths from root whose working-tree text differs from commit's: changed by a commit since, not
    yet committed, or untracked."""
    tracked = git(root, "diff", "--name-only", "--no-renames", "-z", commit, "--")
    untracked = git(root, "ls-files", "--others", "--exclude-standard", "-z")
    return set(tracked.split("\0") + untracked.split("\0")) - {""}


def alone_commands(build, root):
    """{source path from root: the compile command that checks it alone} for each source of a unity
    batch."""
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


def to_check(root, commands, changed_since_each):
    """The sources of commands to compile alone, sorted. Each set of changed_since_each holds the paths
    changed since a commit whose sources compiled alone, and vouches for a source when it holds neither
    the source nor a header the source includes directly; with no set, none is vouched for."""
    @functools.cache
    def includes(source):
        with open(os.path.join(root, source), encoding="utf-8") as text:
            return frozenset(INCLUDE.findall(text.read()))

    def vouches(changed, source):
        return source not in changed and changed.isdisjoint(includes(source))
    return sorted(source for source in commands
                  if not any(vouches(changed, source) for changed in changed_since_each))


def compile_alone(command):
    directory, arguments = command
    result = subprocess.run(arguments, cwd=directory, capture_output=True, text=True)
    return result.returncode, result.stderr


def with_gcc(command):
    """The command with GCC for a compiler of another family; None when it already is GCC's."""
    directory, arguments = command
    compiler = os.path.basename(arguments[0])
    if "clang" not in compiler:
        return None
    return directory, ["g++" if compiler.endswith("++") else "gcc"] + arguments[1:]


def record_pass(root, commands):
    """Makes HEAD the record's only commit when no source of commands and no header differs from
    HEAD's: what compiled is then HEAD's own text. A record written half way leaves the old one."""
    head = commit_named(root, "HEAD")
    if head is None:
        return
    if any(path in commands or path.endswith(".h") for path in changed_since(root, head)):
        return
    path = os.path.join(root, RECORD)
    with open(path + ".new", "w", encoding="utf-8") as record:
        record.write(head + "\n")
    os.replace(path + ".new", path)


def check(root, build):
    """Compiles alone each source of build's unity batches that no recorded commit vouches for, and
    after a pass that compiled any, advances the record. Returns the vouching commits, the names of
    the compilations and a text for each that failed."""
    commands = alone_commands(build, root)
    vouching = recorded_commits(root)
    picked = to_check(root, commands, [changed_since(root, commit) for commit in vouching])
    checks = [(source, commands[source]) for source in picked]
    checks += [(source + " (GCC)", gcc) for source, gcc in
               ((source, with_gcc(commands[source])) for source in picked) if gcc]
    # Every core this process may use: started first, the check is the suite's longest test when a
    # landing changed many sources, and the tests ctest runs beside it share the cores with it.
    with concurrent.futures.ThreadPoolExecutor(len(os.sched_getaffinity(0))) as pool:
        results = list(pool.map(lambda named: compile_alone(named[1]), checks))
    failed = ["%s:\n%s" % (name, errors) for (name, _), (status, errors) in zip(checks, results) if status]
    if picked and not failed:
        record_pass(root, commands)
    return vouching, [name for name, _ in checks], failed


def write_files(root, files):
    """Writes files ({path from root: text}) into root."""
    for name, text in files.items():
        with open(os.path.join(root, name), "w", encoding="utf-8") as out:
            out.write(text)


def write_batch(root, build, sources, compiler):
    """Writes into build a unity batch of the named sources of root, compiled by compiler, as CMake
    lays it out."""
    batch = os.path.join(build, "Unity", "unity_0_cxx.cxx")
    os.makedirs(os.path.dirname(batch), exist_ok=True)
    with open(batch, "w", encoding="utf-8") as out:
        out.write("".join('#include "%s"\n' % os.path.join(root, name) for name in sources))
    entry = {"directory": build, "file": batch,
             "command": "%s -std=c++20 -I%s -o unity.o -c %s" % (compiler, root, batch)}
    with open(os.path.join(build, "compile_commands.json"), "w", encoding="utf-8") as out:
        json.dump([entry], out)


class SourcesAlone(unittest.TestCase):
    def test_each_source_the_record_does_not_vouch_for_compiles_alone(self):
        vouching, checks, failed = check(SOURCE, BUILD)
        since = "changed since " + ", ".join(vouching) if vouching else "(no known commit recorded: all)"
        print("%d compilations alone of the sources %s" % (len(checks), since))
        self.assertEqual(failed, [], "\n".join(failed))

    def test_a_source_that_borrows_from_its_batch_is_caught(self):
        with tempfile.TemporaryDirectory() as folder:
            sources = {"lends.cpp": "#include <string>\nstatic int helper() { return 1; }\n",
                       "borrows.cpp": "int use() { return helper() + std::string().size(); }\n"}
            write_files(folder, sources)
            write_batch(folder, folder, sources, "c++")
            commands = alone_commands(folder, folder)
            batch = os.path.join(folder, "Unity", "unity_0_cxx.cxx")
            batch_alone = (folder, ["c++", "-std=c++20", "-fsyntax-only", batch])
            self.assertEqual(compile_alone(batch_alone)[0], 0, "the batch itself compiles")
            self.assertEqual(sorted(commands), ["borrows.cpp", "lends.cpp"])
            self.assertEqual(compile_alone(commands["lends.cpp"])[0], 0)
            status, errors = compile_alone(commands["borrows.cpp"])
            self.assertNotEqual(status, 0)
            self.assertIn("helper", errors)

    def test_a_source_only_clang_takes_fails_with_gcc(self):
        with tempfile.TemporaryDirectory() as folder:
            vector = ("typedef float float4 __attribute__((ext_vector_type(4)));\n"
                      "float first(float4 v) { return v.x; }\n")
            write_files(folder, {"vector.cpp": vector})
            write_batch(folder, folder, ["vector.cpp"], "clang++")
            commands = alone_commands(folder, folder)
            self.assertEqual(compile_alone(commands["vector.cpp"])[0], 0, "clang takes it")
            status, errors = compile_alone(with_gcc(commands["vector.cpp"]))
            self.assertNotEqual(status, 0)
            self.assertIn("first", errors)
            self.assertIsNone(with_gcc((folder, ["/usr/bin/g++", "-c", "vector.cpp"])))


class Record(unittest.TestCase):
    """A repository whose batch holds a source that includes a header and one that does not, with this
    folder's attributes and a record naming its first commit, where every source compiles alone."""
    SOURCES = {"header.h": "inline int shared() { return 1; }\n",
               "includer.cpp": '#include "header.h"\nint includer() { return shared(); }\n',
               "plain.cpp": "int plain() { return 2; }\n"}

    def setUp(self):
        folder = os.path.realpath(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, folder)
        self.root = os.path.join(folder, "repository")
        self.build = os.path.join(folder, "build")
        os.makedirs(os.path.join(self.root, os.path.dirname(RECORD)))
        shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".gitattributes"),
                    os.path.join(self.root, os.path.dirname(RECORD)))
        os.mkdir(self.build)
        write_files(self.root, self.SOURCES)
        write_batch(self.root, self.build, ["includer.cpp", "plain.cpp"], "g++")
        self.git("init", "-q")
        self.first = self.commit({})
        self.commit({RECORD: self.first + "\n"})

    def git(self, *arguments):
        identity = ["-c", "user.name=Check", "-c", "user.email=check@localhost", "-c", "commit.gpgsign=false"]
        return subprocess.run(["git", "-C", self.root, *identity, *arguments],
                              check=True, capture_output=True, text=True).stdout.strip()

    def commit(self, files):
        """Writes files ({path from the root: text}), commits everything and returns the commit."""
        write_files(self.root, files)
        self.git("add", "-A")
        self.git("commit", "-q", "--allow-empty", "-m", "change")
        return self.git("rev-parse", "HEAD")

    def record(self):
        with open(os.path.join(self.root, RECORD), encoding="utf-8") as record:
            return record.read().strip()

    def test_a_landing_fails_on_a_source_its_earlier_commit_broke(self):
        self.commit({"plain.cpp": "int plain() { return undeclared; }\n"})
        self.commit({"notes.txt": "only this changed last\n"})
        vouching, checks, failed = check(self.root, self.build)
        self.assertEqual((vouching, checks), ([self.first], ["plain.cpp"]))
        self.assertEqual(len(failed), 1)
        self.assertIn("undeclared", failed[0])
        self.assertEqual(self.record(), self.first, "a failure leaves the record")

    def test_a_source_that_includes_a_changed_header_is_checked(self):
        self.commit({"header.h": "inline int renamed() { return 1; }\n"})
        checks, failed = check(self.root, self.build)[1:]
        self.assertEqual(checks, ["includer.cpp"])
        self.assertEqual(len(failed), 1)
        self.assertIn("shared", failed[0])

    def test_every_source_is_checked_where_no_known_commit_is_recorded(self):
        cases = {"no record": lambda: os.remove(os.path.join(self.root, RECORD)),
                 "an empty record": lambda: write_files(self.root, {RECORD: "\n"}),
                 "a commit the repository lacks": lambda: write_files(self.root, {RECORD: "1" * 40 + "\n"}),
                 "no repository": lambda: shutil.rmtree(os.path.join(self.root, ".git"))}
        for case, lose_the_commit in cases.items():
            with self.subTest(case):
                self.setUp()
                lose_the_commit()
                self.assertEqual(check(self.root, self.build), ([], ["includer.cpp", "plain.cpp"], []))
        with self.subTest("a shallow clone"):
            self.setUp()
            self.commit({"plain.cpp": "int plain() { return 3; }\n"})
            shallow = os.path.join(os.path.dirname(self.root), "shallow")
            self.git("clone", "-q", "--depth", "1", "file://" + self.root, shallow)
            write_batch(shallow, self.build, ["includer.cpp", "plain.cpp"], "g++")
            self.assertEqual(check(shallow, self.build), ([], ["includer.cpp", "plain.cpp"], []))

    def test_a_pass_names_head_in_the_record_when_the_sources_are_as_committed(self):
        write_files(self.root, {"plain.cpp": "int plain() { return 3; }\n"})
        self.assertEqual(check(self.root, self.build)[1], ["plain.cpp"])
        self.assertEqual(self.record(), self.first, "an uncommitted source leaves the record")
        head = self.commit({})
        self.assertEqual(check(self.root, self.build), ([self.first], ["plain.cpp"], []))
        self.assertEqual(self.record(), head)
        self.commit({})
        self.assertEqual(check(self.root, self.build), ([head], [], []))
        self.assertEqual(self.git("status", "--porcelain"), "", "with nothing compiled the record stays")

    def test_merged_branches_vouch_each_for_the_sources_it_checked(self):
        start = self.git("rev-parse", "HEAD")
        branch_heads = []
        for branch, files, checked in (
                ("header", {"header.h": "inline int shared() { return 3; }\n"}, ["includer.cpp"]),
                ("sources", {"plain.cpp": "int plain() { return 4; }\n",
                             "includer.cpp": '#include "header.h"\nint includer() { return shared() + 1; }\n'},
                 ["includer.cpp", "plain.cpp"])):
            self.git("checkout", "-q", "-b", branch, start)
            branch_heads.append(self.commit(files))
            self.assertEqual(check(self.root, self.build)[1:], (checked, []))
            self.commit({})
        self.git("merge", "-q", "--no-edit", "header")
        vouching, checks, failed = check(self.root, self.build)
        self.assertEqual(sorted(vouching), sorted(branch_heads))
        self.assertEqual((checks, failed), (["includer.cpp"], []), "the source including the other's header")
        self.assertEqual(self.record(), self.git("rev-parse", "HEAD"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
