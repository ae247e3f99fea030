"""./run --help as a newcomer meets it: answered at once from the usage texts (a copy of the script
beside nothing but those texts answers it, so no build can have run), the same text the built
programs print, and the README's paragraphs on ./run and ./run --demo naming the same options. And
the build ./run starts takes as many jobs as JOBS says, as ./test's does (a copy of the script with
a cmake on PATH that records what it was asked).

Usage: run_help_test.py <source tree> <game executable> <demo executable>
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE, GAME, DEMO = sys.argv[1:4]
GAME_USAGE = "game/app/GameUsage.txt"
DEMO_USAGE = "apps/demo/DemoUsage.txt"


def read(path):
    with open(os.path.join(SOURCE, path), encoding="utf-8") as text:
        return text.read()


def options(text):
    return set(re.findall(r"(?<![\w-])--[a-z][a-z-]*", text))


def readme_paragraph(start):
    readme = read("README.md")
    begin = readme.index(start)
    return readme[begin:readme.index("\n\n", begin)]


class RunHelp(unittest.TestCase):
    def run_copy(self, *arguments):
        with tempfile.TemporaryDirectory() as scratch:
            shutil.copy(os.path.join(SOURCE, "run"), scratch)
            for usage in (GAME_USAGE, DEMO_USAGE):
                os.makedirs(os.path.join(scratch, os.path.dirname(usage)))
                shutil.copy(os.path.join(SOURCE, usage), os.path.join(scratch, usage))
            return subprocess.run([os.path.join(scratch, "run"), *arguments], capture_output=True, text=True,
                                  timeout=10)

    def test_help_is_answered_without_a_build_with_the_programs_own_text(self):
        for arguments, usage, program, first_line in (
                (["--help"], GAME_USAGE, GAME, "Usage: ./run [options]\n"),
                (["--frames", "3", "-h"], GAME_USAGE, GAME, "Usage: ./run [options]\n"),
                (["--demo", "--help"], DEMO_USAGE, DEMO, "Usage: ./run --demo [options]\n")):
            answered = self.run_copy(*arguments)
            self.assertEqual(answered.returncode, 0, answered.stderr)
            self.assertEqual(answered.stdout, first_line + read(usage))
            self.assertEqual(answered.stderr, "")
            built = subprocess.run([program, "--help"], capture_output=True, text=True, timeout=60)
            self.assertEqual(built.returncode, 0, built.stderr)
            self.assertEqual(built.stdout, "Usage: %s [options]\n%s" % (program, read(usage)))

    def test_the_readme_names_the_options_the_usage_lists(self):
        for usage, paragraph in ((GAME_USAGE, "`./run` takes the game's options"),
                                 (DEMO_USAGE, "`./run --demo` starts the framework's demonstration with")):
            listed = options(read(usage)) - {"--help"}
            named = options(readme_paragraph(paragraph)) - {"--help", "--demo"}
            self.assertEqual(named, listed, paragraph)


class RunJobs(unittest.TestCase):
    def builds_asked(self, environment, *arguments):
        """The `cmake --build` lines a copy of ./run asked for, and what the program it started said."""
        with tempfile.TemporaryDirectory() as scratch:
            shutil.copy(os.path.join(SOURCE, "run"), scratch)
            stubs = {
                ".ci/ensure-packages": "#!/bin/sh\nexit 0\n",
                "bin/cmake": "#!/bin/sh\necho \"$*\" >>\"$CMAKE_CALLS\"\n",
                "build/release/game/bramblehoofball": "#!/bin/sh\necho \"game $*\"\n",
                "build/release/demo": "#!/bin/sh\necho \"demo $*\"\n",
            }
            for path, text in stubs.items():
                os.makedirs(os.path.join(scratch, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(scratch, path), "w", encoding="utf-8") as stub:
                    stub.write(text)
                os.chmod(os.path.join(scratch, path), 0o755)
            calls = os.path.join(scratch, "cmake-calls")
            env = {key: value for key, value in os.environ.items() if key != "JOBS"}
            env.update(environment, CMAKE_CALLS=calls, PATH=os.path.join(scratch, "bin") + os.pathsep + env["PATH"])
            started = subprocess.run([os.path.join(scratch, "run"), *arguments], capture_output=True, text=True,
                                     env=env, timeout=60)
            self.assertEqual(started.returncode, 0, started.stderr)
            with open(calls, encoding="utf-8") as asked:
                return [line.split() for line in asked if line.startswith("--build")], started.stdout

    def test_jobs_caps_the_build_as_it_caps_the_tests_build(self):
        for environment, arguments, jobs, program in (({"JOBS": "2"}, ["--frames", "1"], "2", "game"),
                                                       ({"JOBS": "3"}, ["--demo"], "3", "demo"),
                                                       ({}, ["--frames", "1"], str(len(os.sched_getaffinity(0))), "game")):
            builds, said = self.builds_asked(environment, *arguments)
            self.assertEqual([build[build.index("-j") + 1] for build in builds], [jobs], builds)
            self.assertTrue(said.startswith(program), said)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
