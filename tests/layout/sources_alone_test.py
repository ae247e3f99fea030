"""Every source of a unity target compiles alone, not only inside its batch, where an earlier source
may lend it a helper, an include or a `using namespace`. Each compiles with its batch's command and
-fsyntax-only, and again with GCC when the build's compiler is another: a tree a user configures, and
./run's, compile with GCC. A source is spared while the record vouches for everything its compile
reads (sources_alone.py says how).

Usage: sources_alone_test.py <source tree> <build tree>   (JOBS, where set, caps the compilations
run at a time; the default is one per core this process may use)
"""
import json
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest
from unittest import mock

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from include_lookups import lookups  # noqa: E402
from sources_alone import RECORD, alone_commands, check, compile_alone, read_lines, with_gcc  # noqa: E402

SOURCE = os.path.realpath(sys.argv[1]) if len(sys.argv) > 1 else None
BUILD = sys.argv[2] if len(sys.argv) > 2 else None


def jobs():
    cores = len(os.sched_getaffinity(0))
    return max(1, min(cores, int(os.environ.get("JOBS") or cores)))


def write_files(root, files):
    """Writes files ({path from root: text}) into root."""
    for name, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(root, name)), exist_ok=True)
        with open(os.path.join(root, name), "w", encoding="utf-8") as out:
            out.write(text)


def write_batch(root, build, sources, compiler, flags=("-std=c++20",)):
    """Writes into build a unity batch of the named sources of root, compiled by compiler with flags,
    as CMake lays it out."""
    batch = os.path.join(build, "Unity", "unity_0_cxx.cxx")
    os.makedirs(os.path.dirname(batch), exist_ok=True)
    with open(batch, "w", encoding="utf-8") as out:
        out.write("".join('#include "%s"\n' % os.path.join(root, name) for name in sources))
    command = [compiler, *flags, "-I" + root, "-o", "unity.o", "-c", batch]
    with open(os.path.join(build, "compile_commands.json"), "w", encoding="utf-8") as out:
        json.dump([{"directory": build, "file": batch, "command": shlex.join(command)}], out)


class SourcesAlone(unittest.TestCase):
    def test_each_source_the_record_does_not_vouch_for_compiles_alone(self):
        checks, failed = check(SOURCE, BUILD, jobs())
        print("%d compilations alone of the %d sources the record does not vouch for"
              % (len(checks), len({name.removesuffix(" (GCC)") for name in checks})))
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


class Lookups(unittest.TestCase):
    def test_every_lookup_a_text_may_make_is_found_and_one_a_macro_spells_is_told(self):
        # The text, the names it may look up ("..." marked True), whether a macro may spell one.
        cases = [('#include "a.h"\n#  include <b/c.h>\n%:include_next <d.h>\n# /* why */ import "e.h"\n',
                  [(True, "a.h"), (False, "b/c.h"), (False, "d.h"), (True, "e.h")], False),
                 ("#inc\\\nlude <spliced.h>\n", [(False, "spliced.h")], False),
                 ("#if __has_include(<f.h>) && defined(__has_include)\n#ifdef __has_include\n#endif\n",
                  [(False, "f.h")], False),
                 ("// #include NAME\n/* #include NAME\n   __has_include(NAME) */\n#endif // __has_include\n",
                  [], False),
                 ("#include HEADER\n", [], True),
                 ("#define HAS(name) __has_include(name)\n", [], True),
                 ("#define HAS __has_include\n", [], True),
                 # Comment marks within header names, literals and after a digit separator open no comment.
                 ("#include <odd/*name.h>\n#include NAME\n// */\n", [(False, "odd/*name.h")], True),
                 ('const char* s = "/*";\n#include NAME\n// */\n', [], True),
                 ('auto r = R"x("/*)x";\n#include NAME\n// */\n', [], True),
                 ('int n = 1\'000; const char* s = "it\'s /*";\n#include NAME\n// */\n', [], True)]
        for text, names, spelled_by_macro in cases:
            with self.subTest(text):
                self.assertEqual(lookups(text.encode()), (names, spelled_by_macro))


class Record(unittest.TestCase):
    """A repository with this folder's attributes whose batch holds a source that reaches SQLite's
    header two levels down, a generated header of the build tree and, with GCC alone, a header of its
    own, and one that includes nothing; every source compiles alone, and the record vouches for both.
    The store names its first header itself, or through a macro."""
    GENERATED = os.path.join("generated", "names.h")
    SOURCES = {"inner.h": "#include <sqlite3.h>\n",
               "outer.h": '#include "inner.h"\n'
                          "#if __has_include(<store_options.h>)\n#include <store_options.h>\n#endif\n"
                          '#ifndef __clang__\n#include "gcc_only.h"\n#endif\n',
               "gcc_only.h": "// Read by GCC alone.\n",
               "store.cpp": '#include "outer.h"\n#include "names.h"\n'
                            "consteval int version() { return 2; }\n"
                            "const char* store_name() { return STORE_NAME; }\n"
                            'const char* built() { return __FILE__ " " __DATE__ " " __TIME__; }\n'
                            "int open_store(sqlite3** db) { return sqlite3_open(TABLE, db) + version(); }\n",
               "plain.cpp": "int plain() { return 2; }\n"}
    NAMED_BY_MACRO = '#define OUTER "outer.h"\n#include OUTER\n'
    FLAGS = ("-std=c++20", '-DSTORE_NAME="offline"')

    def setUp(self, compiler="g++", named_by_macro=False):
        folder = os.path.realpath(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, folder)
        self.root = os.path.join(folder, "repository")
        self.build = os.path.join(folder, "build")
        os.makedirs(os.path.join(self.root, os.path.dirname(RECORD)))
        shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".gitattributes"),
                    os.path.join(self.root, os.path.dirname(RECORD)))
        write_files(self.build, {self.GENERATED: '#define TABLE "scores"\n'})
        store = self.SOURCES["store.cpp"]
        write_files(self.root, {**self.SOURCES, "store.cpp": store.replace('#include "outer.h"\n', self.NAMED_BY_MACRO)
                                if named_by_macro else store})
        self.compiler = compiler
        self.configure(self.FLAGS)
        self.git("init", "-q")
        self.commit({})
        self.assertEqual(self.check(), (self.compiled("plain.cpp", "store.cpp"), []))
        self.first = self.commit({})

    def configure(self, flags):
        write_batch(self.root, self.build, ["plain.cpp", "store.cpp"], self.compiler,
                    [*flags, "-I" + os.path.join(self.build, "generated")])

    def compiled(self, *sources):
        """The names of the compilations that check sources alone with the fixture's compiler."""
        gcc = with_gcc((".", [self.compiler]))
        return [name for source in sources for name in (source, source + " (GCC)")[:2 if gcc else 1]]

    def check(self, root=None):
        return check(root or self.root, self.build, 2)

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

    def test_a_change_to_anything_the_compile_may_read_is_caught(self):
        def write(tree, name, text):
            """Writes the file, or removes it for None."""
            if text is None:
                os.remove(os.path.join(tree, name))
            else:
                write_files(tree, {name: text})

        def set_environment(name, value):
            if value is None:
                del os.environ[name]
            else:
                os.environ[name] = value
        failing = 'static_assert(sizeof(int) == 0, "%s");\n'
        cpath = os.path.join(tempfile.mkdtemp(), "cpath")
        self.addCleanup(shutil.rmtree, os.path.dirname(cpath))
        write_files(cpath, {"sqlite3.h": failing % "the sqlite3.h CPATH names"})
        ahead_of_sqlite, options = (os.path.join("generated", name) for name in ("sqlite3.h", "store_options.h"))
        # What each case changes and changes back, what its failure names, and what it compiles again.
        cases = {"a header two levels down": (lambda: write(self.root, "inner.h", "// The users include SQLite.\n"),
                                              lambda: write(self.root, "inner.h", self.SOURCES["inner.h"]),
                                              "sqlite3", ["store.cpp"]),
                 "a generated header": (lambda: write(self.build, self.GENERATED, '#define TABLE_NAME "scores"\n'),
                                        lambda: write(self.build, self.GENERATED, '#define TABLE "scores"\n'),
                                        "TABLE", ["store.cpp"]),
                 "a header added beside the source, ahead of the one an -I folder holds":
                     (lambda: write(self.root, "names.h", '#define TABLE_NAME "scores"\n'),
                      lambda: write(self.root, "names.h", None), "TABLE", ["store.cpp"]),
                 "a header added in an -I folder searched before the system's":
                     (lambda: write(self.build, ahead_of_sqlite, failing % "shadows SQLite"),
                      lambda: write(self.build, ahead_of_sqlite, None), "shadows SQLite", ["store.cpp"]),
                 "a header __has_include looked for, added": (lambda: write(self.build, options, failing % "options"),
                                                              lambda: write(self.build, options, None),
                                                              "options", ["store.cpp"]),
                 "CPATH naming a folder with a header of a system header's name":
                     (lambda: set_environment("CPATH", cpath), lambda: set_environment("CPATH", None),
                      "CPATH names", ["plain.cpp", "store.cpp"]),
                 "a header only GCC reads": (lambda: write(self.root, "gcc_only.h", failing % "read by GCC alone"),
                                             lambda: write(self.root, "gcc_only.h", self.SOURCES["gcc_only.h"]),
                                             "GCC alone", ["store.cpp"]),
                 "a definition": (lambda: self.configure(("-std=c++20", "-DSTORE_NAME=offline")),
                                  lambda: self.configure(self.FLAGS), "offline", ["plain.cpp", "store.cpp"]),
                 "a flag": (lambda: self.configure(("-std=c++17", self.FLAGS[1])), lambda: self.configure(self.FLAGS),
                            "consteval", ["plain.cpp", "store.cpp"])}
        # With clang, as ./test builds, GCC compiles too; with the store naming its header through a
        # macro its compiles are known by their preprocessed text, the command and the compilers as
        # the others are.
        files = [name for name in cases if name not in ("a definition", "a flag")]
        gcc_alone = [name for name in cases if name.startswith(("a header two levels", "a header added beside"))]
        for compiler, named_by_macro, names in (("clang++", False, list(cases)), ("clang++", True, files),
                                                ("g++", False, gcc_alone)):
            self.setUp(compiler, named_by_macro)
            for case, (change, change_back, error, checked) in ((name, cases[name]) for name in names):
                with self.subTest(case, compiler=compiler, named_by_macro=named_by_macro), \
                        mock.patch.dict(os.environ):
                    self.assertEqual(self.check(), ([], []), "unchanged, nothing is compiled")
                    change()
                    for attempt, compiled in (("first", checked), ("again", ["store.cpp"])):
                        checks, failed = self.check()
                        self.assertEqual(checks, self.compiled(*compiled), attempt)
                        self.assertTrue(failed and all(error in text for text in failed), (attempt, failed))
                    change_back()
                    self.assertEqual(self.check(), (self.compiled(*checked), []), "changed back, it passes")

    def test_the_record_holds_in_another_checkout_at_another_time(self):
        for compiler, named_by_macro in (("clang++", False), ("clang++", True), ("g++", True)):
            with self.subTest(compiler=compiler, named_by_macro=named_by_macro), mock.patch.dict(os.environ):
                # GCC's __DATE__ and __TIME__ say a day of November 2023, then the first of January 1970.
                os.environ["SOURCE_DATE_EPOCH"] = "1700000000"
                self.setUp(compiler, named_by_macro)
                clone = os.path.join(os.path.dirname(self.root), "clone")
                self.git("clone", "-q", self.root, clone)
                self.build = os.path.join(os.path.dirname(self.root), "clone-build")
                write_files(self.build, {self.GENERATED: '#define TABLE "scores"\n'})
                write_batch(clone, self.build, ["plain.cpp", "store.cpp"], compiler,
                            [*self.FLAGS, "-I" + os.path.join(self.build, "generated")])
                os.environ["SOURCE_DATE_EPOCH"] = "0"
                self.assertEqual(self.check(clone), ([], []))

    def test_a_compiler_changed_in_any_part_compiles_every_source_again(self):
        """A driver that says it is another, and one that says the same but runs another compiler
        proper (GCC's, taken from the driver's folder with -B)."""
        bin_folder = os.path.join(os.path.dirname(self.root), "bin")
        proper = subprocess.run(["g++", "-print-prog-name=cc1plus"], check=True, capture_output=True,
                                text=True).stdout.strip()

        def install(version, build):
            write_files(bin_folder, {"cxx": '#!/bin/sh\n[ "$1" = --version ] && { echo "cxx %s"; exit 0; }\n'
                                            'exec g++ -B%s/ "$@"\n' % (version, bin_folder),
                                     "cc1plus": '#!/bin/sh\n# %s\nexec %s "$@"\n' % (build, proper)})
            for name in ("cxx", "cc1plus"):
                os.chmod(os.path.join(bin_folder, name), 0o755)
        install("12.2", "the first build")
        self.compiler = os.path.join(bin_folder, "cxx")
        self.configure(self.FLAGS)
        self.assertEqual(self.check(), (["plain.cpp", "store.cpp"], []))
        self.assertEqual(self.check(), ([], []))
        for version, build in (("12.3", "the first build"), ("12.3", "the second build")):
            install(version, build)
            self.assertEqual(self.check(), (["plain.cpp", "store.cpp"], []), (version, build))

    def test_a_pass_records_what_it_compiled_at_head_and_nothing_else(self):
        with open(os.path.join(self.root, RECORD), encoding="utf-8") as record:
            self.assertTrue(record.read().startswith("# Written by tests/layout/sources_alone_test.py alone"))
        first_lines = read_lines(self.root)
        self.assertEqual([(commit, source) for commit, _, source in first_lines],
                         [(self.git("rev-parse", "HEAD~1"), "plain.cpp"), (self.git("rev-parse", "HEAD~1"), "store.cpp")])
        write_files(self.root, {"plain.cpp": "int plain() { return 3; }\n"})
        self.assertEqual(self.check(), (self.compiled("plain.cpp"), []))
        head = self.git("rev-parse", "HEAD")
        lines = read_lines(self.root)
        self.assertEqual([(commit, source) for commit, _, source in lines],
                         [(head, "plain.cpp"), (first_lines[1][0], "store.cpp")], "the store's line stays")
        self.commit({})
        self.assertEqual(self.check(), ([], []), "the uncommitted change it compiled is the committed one")
        self.assertEqual(self.git("status", "--porcelain"), "", "with nothing compiled the record stays")
        write_files(self.root, {"plain.cpp": "int plain() { return undeclared; }\n"})
        self.assertEqual(self.check()[0], self.compiled("plain.cpp"))
        self.assertEqual([source for _, _, source in read_lines(self.root)], ["store.cpp"],
                         "a failure leaves no line, and the one that no longer matches goes")

    def test_a_line_vouches_only_from_head_or_before_it(self):
        def lines_naming(commit, passed):
            return "".join("%s %s %s\n" % (commit, fingerprint, source) for _, fingerprint, source in passed)
        cases = {"no record": lambda passed, side: os.remove(os.path.join(self.root, RECORD)),
                 "an empty record": lambda passed, side: write_files(self.root, {RECORD: "\n"}),
                 "a commit the repository lacks":
                     lambda passed, side: write_files(self.root, {RECORD: lines_naming("1" * 40, passed)}),
                 "a commit of a branch not merged":
                     lambda passed, side: write_files(self.root, {RECORD: lines_naming(side, passed)}),
                 "no repository": lambda passed, side: shutil.rmtree(os.path.join(self.root, ".git"))}
        for case, lose_the_commit in cases.items():
            with self.subTest(case):
                self.setUp()
                passed = read_lines(self.root)
                self.git("checkout", "-q", "-b", "side")
                side = self.commit({"notes.txt": "a branch of its own\n"})
                self.git("checkout", "-q", "-")
                lose_the_commit(passed, side)
                self.assertEqual(self.check(), (["plain.cpp", "store.cpp"], []))
        with self.subTest("a shallow clone"):
            self.setUp()
            self.commit({"plain.cpp": "int plain() { return 3; }\n"})
            self.check()
            self.commit({})
            shallow = os.path.join(os.path.dirname(self.root), "shallow")
            self.git("clone", "-q", "--depth", "1", "file://" + self.root, shallow)
            write_batch(shallow, self.build, ["plain.cpp", "store.cpp"], "g++",
                        [*self.FLAGS, "-I" + os.path.join(self.build, "generated")])
            self.assertEqual(self.check(shallow), (["plain.cpp", "store.cpp"], []))

    def test_merged_branches_vouch_each_for_the_sources_it_checked(self):
        start = self.git("rev-parse", "HEAD")
        checked_at = []
        for branch, files, checked in (
                ("header", {"outer.h": '#include "inner.h"\nint outer();\n'}, ["store.cpp"]),
                ("sources", {"plain.cpp": "int plain() { return 4; }\n",
                             "store.cpp": self.SOURCES["store.cpp"] + "int more() { return 1; }\n"},
                 ["plain.cpp", "store.cpp"])):
            self.git("checkout", "-q", "-b", branch, start)
            checked_at.append(self.commit(files))
            self.assertEqual(self.check(), (checked, []))
            self.commit({})
        self.git("merge", "-q", "--no-edit", "header")
        self.assertLessEqual(set(checked_at), {commit for commit, _, _ in read_lines(self.root)})
        self.assertEqual(self.check(), (["store.cpp"], []), "the source that met the other's header")
        self.assertEqual(read_lines(self.root)[0][::2], (checked_at[1], "plain.cpp"))
        self.assertEqual(read_lines(self.root)[1][::2], (self.git("rev-parse", "HEAD"), "store.cpp"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
