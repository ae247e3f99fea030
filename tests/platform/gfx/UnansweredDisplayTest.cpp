// plat::UnansweredDisplay: series of looks at a connection (the time, the call in progress, the
// bytes not yet taken, whether termination was asked) and the first look at which the display
// counts as lost, against a table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/UnansweredDisplay.h"

namespace {

struct Look {
  double now;
  uint64_t call;
  long unsent;
  bool terminationAsked;
};

struct Series {
  const char* name;
  std::vector<Look> looks;
  // The index of the look that finds the display lost, -1 for none; and a word of its reason.
  int lostAt;
  const char* reason;
};

TEST(UnansweredDisplay, ACallTheServerNeitherTakesNorAnswersIsLostAfterItsBound) {
  const plat::UnansweredDisplay::Bounds bounds{4.0, 2.0};
  const Series series[] = {
      {"a call whose bytes stay untaken",
       {{0, 1, 100, false}, {2, 1, 100, false}, {3.9, 1, 100, false}, {4, 1, 100, false}},
       3,
       "nothing for 4 s"},
      {"a call waiting for an answer, nothing left to send",
       {{0, 1, 0, false}, {3, 1, 0, false}, {4.5, 1, 0, false}},
       2,
       "nothing for 4 s"},
      {"a slow server taking bytes keeps its call",
       {{0, 1, 900, false}, {3, 1, 600, false}, {6, 1, 300, false}, {9, 1, 0, false}, {12, 1, 500, false}},
       -1,
       ""},
      {"the bound runs from the last change",
       {{0, 1, 900, false}, {3, 1, 600, false}, {6.9, 1, 600, false}, {7, 1, 600, false}},
       3,
       "nothing for 4 s"},
      {"calls that end and begin again never add up",
       {{0, 1, 0, false}, {3, 0, 0, false}, {3.5, 2, 0, false}, {6, 3, 0, false}, {9, 4, 0, false}},
       -1,
       ""},
      {"nothing counts between calls", {{0, 0, 50, false}, {10, 0, 50, false}, {20, 0, 50, false}}, -1, ""},
      {"unknown untaken bytes: time alone", {{0, 1, -1, false}, {4, 1, -1, false}}, 1, "nothing for 4 s"},
      {"a termination signal gives a call in progress 2 s, progress or not",
       {{0, 1, 900, false}, {1, 1, 800, true}, {2.9, 1, 700, true}, {3, 1, 600, true}},
       3,
       "within 2 s of the termination signal"},
      {"a call begun after the signal gets its own 2 s",
       {{0, 0, 0, true}, {5, 0, 0, true}, {6, 1, 10, true}, {7.9, 1, 20, true}, {8, 1, 30, true}},
       4,
       "within 2 s of the termination signal"},
  };
  for (const Series& one : series) {
    SCOPED_TRACE(one.name);
    plat::UnansweredDisplay rule(bounds);
    int lostAt = -1;
    std::string reason;
    for (std::size_t i = 0; i < one.looks.size() && lostAt < 0; ++i) {
      const Look& look = one.looks[i];
      reason = rule.look(look.now, look.call, look.unsent, look.terminationAsked);
      if (!reason.empty()) lostAt = static_cast<int>(i);
    }
    EXPECT_EQ(lostAt, one.lostAt) << reason;
    EXPECT_NE(reason.find(one.reason), std::string::npos) << reason;
  }
}

}  // namespace
