// The page check's picture rules on small windows: a badge's words over its rim, a button's
// background in pieces, a lone letter for a row's icon and an empty bubble are found, and the same
// window without the fault gives no such finding.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/controls/Button.h"
#include "tests/game/bridge/standin/pagecheck/PageCheckCases.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace page_check_cases {
namespace {

// A 40-point icon in a row: a painted panel under the name of one of the dashboard's pictures.
ns::Ref<ui::View> rowIcon(const char* name) {
  const ns::Ref<ui::Image> painted = badgePicture(9, 30);
  auto view = ns::make<ui::ImageView>(ui::Image::imageWithPixels(name, {40, 40, painted->rgba()}));
  view->setFrame(ui::Rect::make(10, 9, 40, 40));
  return rowHolding(view);
}

// A button 200 points wide over a rounded panel of 40 by 30 points (its ends rounded by 10), stretched
// at the column after `leftCap`: one inside the rounded end (its top a point below the panel's) draws
// the middle lower than the part right of it.
ns::Ref<ui::View> stretchedButton(int leftCap) {
  const ns::Ref<ui::Image> panel = ui_test::paintedImage(40, 30, [](int x, int y) {
    const int dx = std::max({10 - x, x - 29, 0});
    const int dy = std::max({10 - y, y - 19, 0});
    return dx * dx + dy * dy > 100 ? Rgba{0, 0, 0, 0} : Rgba{40, 140, 60, 255};
  });
  auto button = ns::make<ui::Button>(ui::Rect::make(60, 200, 200, 30));
  button->setBackgroundImage(panel->stretchableImage(leftCap, 0), ui::ControlState::Normal);
  return button;
}

// A speech bubble stretched by its caps to 244 by 58 points, its message label on it.
ns::Ref<ui::View> bubble(const std::string& message) {
  auto holder = ns::make<ui::View>(ui::Rect::make(0, 0, 320, 480));
  auto drawn = ns::make<ui::ImageView>(panelPicture(30, 30)->stretchableImage(14, 14));
  drawn->setFrame(ui::Rect::make(66, 104, 244, 58));
  holder->addSubview(drawn);
  holder->addSubview(darkLabel(message, ui::Rect::make(80, 112, 216, 42)));
  return holder;
}

// A row's arrow: a white glyph outlined in black on a clear picture, its outline touching the picture's
// sides. A glyph is no badge: it has no rim for words to run over.
TEST(DashboardPictureRules, AnOutlinedArrowIsNoBadge) {
  const ns::Ref<ui::Image> arrow = ui_test::paintedImage(10, 14, [](int x, int y) {
    const int reach = 1 + (y < 7 ? y - 3 : 10 - y) * 2;  // the arrow's width on this row
    if (y < 3 || y > 10 || x < 1 || x > reach) return Rgba{0, 0, 0, 0};
    const bool outline = x == 1 || x == reach || y == 3 || y == 10;
    return outline ? Rgba{0, 0, 0, 220} : Rgba{250, 250, 250, 255};
  });
  const std::vector<std::string> found = findingsFor(pictureView(arrow, {100, 100}));
  EXPECT_FALSE(anySays(found, "run over its edge")) << joined(found);
}

TEST(DashboardPictureRules, FindEachFaultOfAPictureAndNothingWithoutIt) {
  const Case cases[] = {
      {"a word wider than its badge", "run over its edge", [] { return pictureView(badgePicture(2, 37), {100, 100}); },
       [] { return pictureView(badgePicture(9, 30), {100, 100}); }},
      {"a word past a bordered badge's rim (its border is no word)", "run over its edge",
       [] { return pictureView(badgePicture(0, 39, true), {100, 100}); },
       [] { return pictureView(badgePicture(9, 30, true), {100, 100}); }},
      {"a button drawn in pieces", "is drawn in pieces", [] { return stretchedButton(9); },
       [] { return stretchedButton(20); }},
      {"a lone letter for a row's icon", "is a lone letter",
       [] { return rowIcon("ZuraDuzavLogoNotificationIcon.png"); }, [] { return rowIcon("ZDIconChat.png"); }},
      {"a bubble whose label is empty", "holds no text", [] { return bubble(""); }, [] { return bubble("Beat this!"); }},
  };
  expectEachFoundOnlyWithItsFault(cases);
}

}  // namespace
}  // namespace page_check_cases
