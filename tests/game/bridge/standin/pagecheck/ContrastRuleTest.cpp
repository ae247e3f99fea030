// The page check's contrast rule: a text too close in colour to the background behind it is found,
// a white one on the same background is not.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/bridge/standin/pagecheck/PageCheckCases.h"

namespace page_check_cases {
namespace {

// A label over the cases' dark blue background.
ns::Ref<ui::View> captionIn(ui::Colour colour) {
  auto caption = label("Leaderboards", ui::Rect::make(20, 100, 200, 20));
  caption->setTextColour(colour);
  return caption;
}

TEST(DashboardContrastRule, FindsATextThatStandsOutTooLittle) {
  const Case cases[] = {
      {"dark grey on dark blue", "stands only", [] { return captionIn(ui::Colour(0.15, 0.25, 0.35, 1)); },
       [] { return captionIn(ui::Colour::white()); }},
      {"white, nearly clear, on dark blue", "stands only", [] { return captionIn(ui::Colour(1, 1, 1, 0.1)); },
       [] { return captionIn(ui::Colour(1, 1, 1, 0.9)); }},
  };
  expectEachFoundOnlyWithItsFault(cases);
}

}  // namespace
}  // namespace page_check_cases
