#!/usr/bin/env python3
"""Tests of tests/support/suite_runner.py on RunnerFixtureCases.cpp's cases, and of the ctest tests
cmake/GTestSuitesList.cmake makes from an executable's cases.

Usage: suite_runner_test.py <fixture executable> <source dir> <ctest command>
"""
import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import time
import unittest

FIXTURE, SOURCE, CTEST = sys.argv[1:4]
RUNNER = os.path.join(SOURCE, "tests", "support", "suite_runner.py")


def ended(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] in ("Z", "X")
    except FileNotFoundError:
        return True


class SuiteRunnerTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="suite_runner_test.")
        self.addCleanup(self.folder.cleanup)

    def run_cases(self, case_filter, case_timeout=2, timeout=60):
        started = time.monotonic()
        result = subprocess.run(
            [sys.executable, "-B", RUNNER, "--case-timeout", str(case_timeout), "--timeout", str(timeout),
             "--", FIXTURE, f"--gtest_filter={case_filter}"],
            env=dict(os.environ, RUNNER_FIXTURE_FOLDER=self.folder.name),
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=120)
        return result.returncode, result.stdout, time.monotonic() - started

    def assert_process_ended(self, what):
        pid = int(pathlib.Path(self.folder.name, what).read_text())
        for _ in range(50):
            if ended(pid):
                return
            time.sleep(0.1)
        self.fail(f"process {pid} ({what}) still runs")

    def test_cases_that_crash_exit_or_hang_are_named_and_the_others_still_run(self):
        status, output, seconds = self.run_cases("Mixed.*")
        self.assertEqual(status, 1, output)
        for case in ("PassesFirst", "Crashes", "Fails", "ExitsInside", "Hangs", "PassesLast"):
            self.assertEqual(output.count(f"[ RUN      ] Mixed.{case}\n"), 1, output)
        self.assertIn("[       OK ] Mixed.PassesLast", output)
        summary = output[output.rindex("the cases that failed or ended their process:"):]
        self.assertIn("[  FAILED  ] Mixed.Crashes: the process ended with signal SIGABRT\n", summary)
        self.assertIn("[  FAILED  ] Mixed.Fails\n", summary)
        self.assertIn("[  FAILED  ] Mixed.ExitsInside: the process ended with status 0 before GoogleTest's "
                      "summary\n", summary)
        self.assertIn("[  FAILED  ] Mixed.Hangs: killed: Mixed.Hangs did not end within 2 s\n", summary)
        self.assertNotIn("Passes", summary)
        self.assertIn("6 cases: 4 failed or ended their process, 0 not run", summary)
        # Caught at the case's bound, not the run's; and what the hung case started was killed too.
        self.assertLess(seconds, 30)
        self.assert_process_ended("sleeper")

    def test_a_normal_run_is_left_to_googletest(self):
        for case_filter, expected in (("Mixed.Passes*:AtExit.Clean", 0), ("Mixed.Fails:Mixed.PassesLast", 1)):
            with self.subTest(case_filter):
                status, output, _ = self.run_cases(case_filter)
                self.assertEqual(status, expected, output)
                self.assertNotIn("[ RUNNER", output)
                self.assertRegex(output, r"\[==========\] \d tests from \d test suites? ran\.")

    def test_an_abnormal_end_after_the_cases_is_traced_to_the_case_that_causes_it(self):
        status, output, _ = self.run_cases("AtExit.*")
        self.assertEqual(status, 1, output)
        self.assertIn("outside any case, the process ended with status 7", output)
        summary = output[output.rindex("the cases that failed or ended their process:"):]
        self.assertIn("[  FAILED  ] AtExit.SpoilsTheExit: run alone, the process ended with status 7\n", summary)
        self.assertNotIn("AtExit.Clean", summary)

    def test_a_suite_whose_set_up_ends_the_process_fails_and_the_other_suites_still_run(self):
        status, output, _ = self.run_cases("SetUpCrash.*:Mixed.PassesLast")
        self.assertEqual(status, 1, output)
        self.assertIn("[       OK ] Mixed.PassesLast", output)
        summary = output[output.rindex("the cases that failed or ended their process:"):]
        for case in ("First", "Second"):
            self.assertIn(f"[  FAILED  ] SetUpCrash.{case}: its suite's set-up: the process ended with signal "
                          "SIGABRT\n", summary)
        self.assertIn("3 cases: 2 failed or ended their process, 0 not run", summary)

    def test_processes_left_holding_the_output_are_killed_at_the_bound(self):
        status, output, seconds = self.run_cases("Leftover.*")
        self.assertEqual(status, 1, output)
        self.assertIn("processes it started held its output open 2 s after it ended", output)
        self.assertLess(seconds, 30)
        self.assert_process_ended("leftover")

    def test_the_run_bound_names_the_case_it_stopped_and_the_cases_not_run(self):
        status, output, seconds = self.run_cases("Mixed.Hangs:Mixed.PassesLast", case_timeout=60, timeout=3)
        self.assertEqual(status, 1, output)
        self.assertIn("[  FAILED  ] Mixed.Hangs: killed in Mixed.Hangs: the run's bound of 3 s passed\n", output)
        self.assertIn("[ NOT RUN  ] Mixed.PassesLast: the run's bound of 3 s passed first\n", output)
        self.assertLess(seconds, 30)


class SuiteListTest(unittest.TestCase):
    """The ctest tests made from the fixture's cases, read by ctest as a build tree's are."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="suite_list_test.")
        self.addCleanup(self.folder.cleanup)

    def listed_tests(self, label="one", cost=0, fence=120, cases_per_process=0):
        testfile = pathlib.Path(self.folder.name, "CTestTestfile.cmake")
        testfile.write_text(
            f"set(target [==[fixture]==])\n"
            f"set(executable [==[{FIXTURE}]==])\n"
            f"set(cases_file [==[{self.folder.name}/fixture_cases.cmake]==])\n"
            f"set(working_directory [==[{self.folder.name}]==])\n"
            f"set(runner [==[{sys.executable}]==] [==[{RUNNER}]==] --)\n"
            f"set(label [==[{label}]==])\nset(cost {cost})\nset(fence {fence})\n"
            f"set(cases_per_process {cases_per_process})\n"
            f"include([==[{SOURCE}/cmake/GTestSuitesList.cmake]==])\n")
        listing = subprocess.run([CTEST, "--test-dir", self.folder.name, "--show-only=json-v1"], check=True,
                                 stdout=subprocess.PIPE, text=True, timeout=120).stdout
        tests = {}
        for test in json.loads(listing)["tests"]:
            properties = {item["name"]: item["value"] for item in test["properties"]}
            tests[test["name"]] = (test["command"][-1], properties)
        return tests

    def test_a_test_per_suite_named_after_the_executable(self):
        tests = self.listed_tests()
        self.assertEqual(sorted(tests), ["fixture/AtExit", "fixture/Leftover", "fixture/Mixed", "fixture/SetUpCrash"])
        self.assertEqual(tests["fixture/Mixed"][0], "--gtest_filter=Mixed.*")

    def test_shards_name_each_case_once(self):
        tests = self.listed_tests(cases_per_process=4)
        shards = {name: command for name, (command, _) in tests.items() if name.startswith("fixture/Mixed")}
        self.assertEqual(sorted(shards), ["fixture/Mixed:1/2", "fixture/Mixed:2/2"])
        cases = [case for command in shards.values()
                 for case in re.sub("^--gtest_filter=", "", command).split(":")]
        self.assertEqual(sorted(cases), sorted(f"Mixed.{case}" for case in (
            "PassesFirst", "Crashes", "Fails", "ExitsInside", "Hangs", "PassesLast")))

    def test_changed_properties_reach_ctest_without_a_new_listing(self):
        self.listed_tests()
        cases_file = pathlib.Path(self.folder.name, "fixture_cases.cmake")
        listed = cases_file.stat().st_mtime_ns
        _, properties = self.listed_tests(label="two", cost=7, fence=99)["fixture/AtExit"]
        self.assertEqual((properties["LABELS"], properties["COST"], properties["TIMEOUT"]), (["two"], 7, 99))
        self.assertEqual(cases_file.stat().st_mtime_ns, listed)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
