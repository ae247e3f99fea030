// What the walk reads in the client's log: a reply read as cut short is a verdict on an answer; a
// write of the device's own that a kill cut short is not.
#include <gtest/gtest.h>

#include "tests/social/paths/walk/ClientLogLines.h"

namespace {

struct LogLineCase {
  const char* line;
  bool tellsOfACutAnswer;
};

TEST(ClientLogLines, ACutAnswerIsTheServersReplyOrPushNotTheDevicesOwnWrite) {
  const LogLineCase cases[] = {
      {"ZuraDuzav: ZDService: the reply to POST /client_applications/@me/high_scores.xml is cut short or "
       "garbled; the call failed",
       true},
      {"ZuraDuzav: ZDPoller: the reply to https://127.0.0.1:4443/polls.xml is cut short or garbled; the poll "
       "failed",
       true},
      {"ZuraDuzav: ZDResource: 2 server notice(s) of a reply cut short or garbled were dropped", true},
      {"ZuraDuzav: Presence: a push of 120 bytes is cut short or garbled; it is dropped", true},
      {"plat: removed 1 temporary file(s) of writes to /tmp/walk/documents/UserDefaults.json cut short",
       false},
      {"ZuraDuzav: ZDService: the reply to GET /users/@me.xml failed: 500", false},
  };
  for (const LogLineCase& entry : cases)
    EXPECT_EQ(paths::tellsOfACutAnswer(entry.line), entry.tellsOfACutAnswer) << entry.line;
}

}  // namespace
