// A touch script's waits met by the log in the script's order: each by a line after the one that met
// the wait before, so that a line the log repeats meets a later wait only when it comes again; lines
// from other threads count.
#include <gtest/gtest.h>

#include <thread>

#include "game/app/LogLineWatch.h"
#include "tests/support/VyrLogCapture.h"

namespace {

TEST(LogLineWatch, EachWaitIsMetByALineAfterTheOneThatMetTheWaitBefore) {
  test_support::VyrLogCapture log;
  const LogLineWatch watch({"dashboardWillAppear", "Showing page B", "dashboardWillAppear"});
  const auto met = [&] {
    int count = 0;
    while (count < 3 && watch.Met(count)) ++count;
    return count;
  };
  EXPECT_EQ(met(), 0);
  VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_INFO, "ZuraDuzav: Showing page B");
  EXPECT_EQ(met(), 0) << "the second wait's line, before the first's";
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "[3.5] dashboardWillAppear (the first)");
  EXPECT_EQ(met(), 1);
  std::thread([] { VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_INFO, "ZuraDuzav: Showing page B"); }).join();
  EXPECT_EQ(met(), 2);
  EXPECT_FALSE(watch.Met(2)) << "the first appearance met the first wait only";
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "[9.0] dashboardWillAppear");
  EXPECT_EQ(met(), 3);
}

}  // namespace
