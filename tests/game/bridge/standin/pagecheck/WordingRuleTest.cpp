// The page check's wording rule: a text that shows a raw key, a format placeholder, an escape or a
// caption without its value is found; the words meant in its place are not.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/bridge/standin/pagecheck/PageCheckCases.h"

namespace page_check_cases {
namespace {

ns::Ref<ui::View> caption(const std::string& text) { return label(text, ui::Rect::make(20, 100, 280, 20)); }

TEST(DashboardWordingRule, FindsWhatWasMeantForTheProgram) {
  const Case cases[] = {
      {"a key with underscores", "is a raw key", [] { return caption("leaderboard_title"); },
       [] { return caption("Leaderboards"); }},
      {"a key in camel case", "is a raw key", [] { return caption("highScores"); },
       [] { return caption("High Scores"); }},
      {"a format placeholder", "shows a placeholder or an escape", [] { return caption("%@ scored"); },
       [] { return caption("Rival scored"); }},
      {"an escape", "shows a placeholder or an escape", [] { return caption("Fish &amp; Chips"); },
       [] { return caption("Fish & Chips"); }},
      {"a caption whose value is missing", "ends where a value should follow", [] { return caption("Score: "); },
       [] { return caption("Score: 120"); }},
  };
  expectEachFoundOnlyWithItsFault(cases);
}

}  // namespace
}  // namespace page_check_cases
