// The page check's overlap rules on small windows: a badge over a text or a picture's words, and a
// picture's frame over a caption, are found; moved apart they give no such finding.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "social/dashboard/controls/ZDBadgeView.h"
#include "tests/game/bridge/standin/pagecheck/PageCheckCases.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace page_check_cases {
namespace {

ns::Ref<ui::View> together(std::vector<ns::Ref<ui::View>> views) {
  auto holder = ns::make<ui::View>(ui::Rect::make(0, 0, 320, 480));
  for (ns::Ref<ui::View>& view : views) holder->addSubview(std::move(view));
  return holder;
}

ns::Ref<ZDBadgeView> badge(ui::Rect frame) {
  auto made = ns::make<ZDBadgeView>();
  made->setFrame(frame);
  made->setBackgroundColour(ui::Colour(0.8, 0.1, 0.1, 1));
  return made;
}

// A caption at `top` under a 44-point picture at (12, 102) whose drawn frame, a border 5 points
// thick, hangs 7 points left, 5 up and 9 down past the picture.
ns::Ref<ui::View> captionUnderFrame(double top) {
  auto holder = ns::make<ui::View>(ui::Rect::make(0, 0, 320, 480));
  holder->addSubview(label("Sender", ui::Rect::make(0, top, 68, 16)));
  auto picture = ns::make<ui::View>(ui::Rect::make(12, 102, 44, 44));
  auto frame = ns::make<ui::ImageView>(ui_test::paintedImage(58, 58, [](int x, int y) {
    return std::min({x, y, 57 - x, 57 - y}) < 5 ? Rgba{200, 200, 200, 255} : Rgba{0, 0, 0, 0};
  }));
  frame->setFrame(ui::Rect::make(-7, -5, 58, 58));
  picture->addSubview(frame);
  holder->addSubview(picture);
  return holder;
}

TEST(DashboardOverlapRules, FindEachOverlapAndNothingWithoutIt) {
  const Case cases[] = {
      {"a badge over a label", "covers \"GAME\"",
       [] { return together({label("GAME", ui::Rect::make(20, 100, 60, 20)), badge(ui::Rect::make(50, 95, 29, 29))}); },
       [] { return together({label("GAME", ui::Rect::make(20, 100, 60, 20)), badge(ui::Rect::make(90, 95, 29, 29))}); }},
      {"a badge over a picture's words", "covers the words of the picture",
       [] { return together({pictureView(badgePicture(9, 30), {100, 100}), badge(ui::Rect::make(118, 100, 29, 29))}); },
       [] { return together({pictureView(badgePicture(9, 30), {100, 100}), badge(ui::Rect::make(132, 90, 29, 29))}); }},
      {"a caption under a picture's frame", "covers \"Sender\"", [] { return captionUnderFrame(148); },
       [] { return captionUnderFrame(157); }},
  };
  expectEachFoundOnlyWithItsFault(cases);
}

}  // namespace
}  // namespace page_check_cases
