"""./run --help as a newcomer meets it: answered at once from the usage texts (a copy of the script
beside nothing but those texts answers it, so no build can have run), the same text the built
programs print, and the README's paragraphs on ./run and ./run --demo naming the same options.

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


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
