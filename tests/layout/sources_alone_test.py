"""Every source of a unity target compiles alone, not only inside its batch, where an earlier source
may lend it a helper, an include or a `using namespace`. Compiling all of them alone costs about as
much as a build file by file, so the check takes the sources that changed: those changed by the last
commit or not yet committed, and those that include a changed header directly. Each compiles with its
batch's command and -fsyntax-only, and again with GCC when the build's compiler is another: a tree a
user configures, and ./run's, compile with GCC.

Usage: sources_alone_test.py <source tree> <build tree>
"""
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.path.realpath(sys.argv[1]) if len(sys.argv) > 1 else None
BUILD = sys.argv[2] if len(sys.argv) > 2 else None
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def git(*arguments):
    result = subprocess.run(["git", "-C", SOURCE, *arguments], capture_output=True, text=True)
    return result.stdout.split() if result.returncode == 0 else None


def changed_files():
    """Paths from the source root changed by the last commit (for a merge, what it brought to its first
    parent) and not yet committed; None with no history to compare against. A branch's earlier
    commits were checked as they were made: a check of everything since it left main grew with the
    branch past the time a test may take."""
    if not git("rev-parse", "--verify", "--quiet", "HEAD^"):
        return None
    changed = set(git("diff", "--name-only", "HEAD^") or [])
    changed |= set(git("ls-files", "--others", "--exclude-standard") or [])
    return changed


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


def to_check(commands, changed):
    # A clone without history (a shallow one, say) says nothing of what changed: every source alone
    # would cost over an hour of one core, so none is checked, and the test says so.
    if changed is None:
        return []
    headers = {path for path in changed if path.endswith(".h")}
    picked = set()
    for source in commands:
        if source in changed:
            picked.add(source)
        elif headers:
            with open(os.path.join(SOURCE, source), encoding="utf-8") as text:
                if headers & set(INCLUDE.findall(text.read())):
                    picked.add(source)
    return sorted(picked)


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


class SourcesAlone(unittest.TestCase):
    def test_each_changed_source_compiles_outside_its_batch(self):
        commands = alone_commands(BUILD, SOURCE)
        changed = changed_files()
        if changed is None:
            print("no history to compare against: no source checked")
        picked = to_check(commands, changed)
        checks = [(source, commands[source]) for source in picked]
        checks += [(source + " (GCC)", gcc) for source, gcc in
                   ((source, with_gcc(commands[source])) for source in picked) if gcc]
        # ctest runs a test per core beside this one: a quarter of the cores keeps it from crowding them.
        workers = max(1, (os.cpu_count() or 1) // 4)
        with concurrent.futures.ThreadPoolExecutor(workers) as pool:
            results = list(pool.map(lambda check: compile_alone(check[1]), checks))
        failed = ["%s:\n%s" % (name, errors) for (name, _), (status, errors) in zip(checks, results) if status]
        print("%d sources compiled alone, %d of them with GCC too" % (len(picked), len(checks) - len(picked)))
        self.assertEqual(failed, [], "\n".join(failed))

    @staticmethod
    def batch_of(folder, sources, compiler):
        """A unity batch of the sources in folder, compiled by compiler, as CMake lays it out: the
        alone commands alone_commands finds for it."""
        for name, text in sources.items():
            with open(os.path.join(folder, name), "w", encoding="utf-8") as out:
                out.write(text)
        batch = os.path.join(folder, "Unity", "unity_0_cxx.cxx")
        os.mkdir(os.path.dirname(batch))
        with open(batch, "w", encoding="utf-8") as out:
            out.write("".join('#include "%s"\n' % os.path.join(folder, name) for name in sources))
        entry = {"directory": folder, "file": batch,
                 "command": "%s -std=c++20 -o unity.o -c %s" % (compiler, batch)}
        with open(os.path.join(folder, "compile_commands.json"), "w", encoding="utf-8") as out:
            json.dump([entry], out)
        return alone_commands(folder, folder)

    def test_a_source_that_borrows_from_its_batch_is_caught(self):
        with tempfile.TemporaryDirectory() as folder:
            commands = self.batch_of(folder, {
                "lends.cpp": "#include <string>\nstatic int helper() { return 1; }\n",
                "borrows.cpp": "int use() { return helper() + std::string().size(); }\n"}, "c++")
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
            commands = self.batch_of(folder, {"vector.cpp": vector}, "clang++")
            self.assertEqual(compile_alone(commands["vector.cpp"])[0], 0, "clang takes it")
            status, errors = compile_alone(with_gcc(commands["vector.cpp"]))
            self.assertNotEqual(status, 0)
            self.assertIn("first", errors)
            self.assertIsNone(with_gcc((folder, ["/usr/bin/g++", "-c", "vector.cpp"])))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
