// Cases that end their process in the ways tests/support/suite_runner.py must name. They are not a
// suite of the tree: only suite_runner_test.py runs them, through the runner, and checks what it says.
#include <gtest/gtest.h>

#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Starts a process that keeps the output it inherited open until it is killed, and writes its id to
// RUNNER_FIXTURE_FOLDER/<what>, so that the test can see that the runner ended it.
void StartSleeper(const char* what) {
    const pid_t pid = fork();
    if (pid == 0) {
        for (;;) pause();
    }
    if (const char* folder = std::getenv("RUNNER_FIXTURE_FOLDER")) {
        std::ofstream(std::string(folder) + "/" + what) << pid;
    }
}

// Ends the process before its first case: registered first, it runs first.
class SetUpCrash : public testing::Test {
protected:
    static void SetUpTestSuite() { std::abort(); }
};

}  // namespace

TEST_F(SetUpCrash, First) { SUCCEED(); }

TEST_F(SetUpCrash, Second) { SUCCEED(); }

TEST(Mixed, PassesFirst) { SUCCEED(); }

TEST(Mixed, Crashes) { std::abort(); }

TEST(Mixed, Fails) { EXPECT_EQ(1, 2) << "a plain failure"; }

TEST(Mixed, ExitsInside) { std::exit(0); }

TEST(Mixed, Hangs) {
    StartSleeper("sleeper");
    for (;;) pause();
}

TEST(Mixed, PassesLast) { SUCCEED(); }

TEST(AtExit, Clean) { SUCCEED(); }

// The process then ends with status 7 after GoogleTest's summary, as a leak report at exit would.
TEST(AtExit, SpoilsTheExit) { std::atexit([] { std::_Exit(7); }); }

TEST(Leftover, HoldsOutput) { StartSleeper("leftover"); }
