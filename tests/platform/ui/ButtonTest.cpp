// Buttons, the navigation stack, the status bar and keyboard rectangles: the state the client's
// helpers set and read.
#include <gtest/gtest.h>

#include "platform/ui/controls/Button.h"
#include "platform/ui/system/StatusBar.h"
#include "platform/ui/text/KeyboardInfo.h"
#include "platform/ui/views/NavigationController.h"

namespace {

// Sets and reads back the state of controls and system objects without drawing anything. A button
// keeps its values by control state and falls back to the normal one, the navigation controller
// guards its stack, and keyboard rectangles travel inside an ns::Value. The status bar is one
// shared object, so its test ends with the bar shown again; the other tests build what they need
// afresh.
TEST(UiButton, AStateWithoutItsOwnValueShowsTheNormalOne) {
  auto button = ns::make<ui::Button>();
  // With no normal title either, there is nothing to fall back on, and the result is nullopt, not
  // an empty string.
  EXPECT_EQ(button->titleForState(ui::ControlState::Selected), std::nullopt);
  button->setTitle("Play", ui::ControlState::Normal);
  button->setTitle("Wait", ui::ControlState::Disabled);
  EXPECT_EQ(button->titleForState(ui::ControlState::Highlighted), "Play");
  EXPECT_EQ(button->titleForState(ui::ControlState::Disabled), "Wait");
  EXPECT_EQ(button->titleLabel().text(), "Play");
  // Setting nullopt takes the state's own title away, so Disabled shows the normal one again.
  button->setTitle(std::nullopt, ui::ControlState::Disabled);
  EXPECT_EQ(button->titleForState(ui::ControlState::Disabled), "Play");
  auto image = ui::Image::imageNamed("ZDButtonGreen.png");
  button->setBackgroundImage(image, ui::ControlState::Normal);
  EXPECT_EQ(button->backgroundImageForState(ui::ControlState::Selected), image);
  button->setTitleColour(ui::Colour::white(), ui::ControlState::Normal);
  EXPECT_EQ(button->titleColourForState(ui::ControlState::Disabled), ui::Colour::white());
}

TEST(UiNavigationController, PushesAndPopsAboveTheRoot) {
  auto root = ns::make<ui::ViewController>();
  auto page = ns::make<ui::ViewController>();
  auto navigation = ns::make<ui::NavigationController>(root);
  EXPECT_TRUE(navigation->pushViewController(page, true));
  EXPECT_FALSE(navigation->pushViewController(page, true)) << "already on the stack";
  // A null controller is refused and the stack stays as it was, with page on top.
  EXPECT_FALSE(navigation->pushViewController(nullptr, true));
  EXPECT_EQ(navigation->topViewController(), page.get());
  EXPECT_EQ(navigation->popViewControllerAnimated(false), page);
  EXPECT_EQ(navigation->popViewControllerAnimated(false), nullptr) << "the root stays";
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST(UiStatusBar, OlderCallsSlideNewerOnesTakeAStyle) {
  ui::StatusBar& bar = ui::StatusBar::shared();
  // The flag true is recorded as Slide; the overload used below records the style it is handed.
  bar.setHidden(true, true);
  EXPECT_TRUE(bar.isHidden());
  EXPECT_EQ(bar.lastAnimation(), ui::StatusBarAnimation::Slide);
  bar.setHidden(false, ui::StatusBarAnimation::Fade);
  EXPECT_FALSE(bar.isHidden());
  EXPECT_EQ(bar.lastAnimation(), ui::StatusBarAnimation::Fade);
}

TEST(UiKeyboardInfo, RectanglesTravelAsValues) {
  ui::Rect rect = ui::Rect::make(0, 264, 320, 216);
  EXPECT_EQ(ui::KeyboardInfo::rectValue(ui::KeyboardInfo::valueWithRect(rect)), rect);
  // Text with the same four numbers is not parsed into a rectangle, and an empty value gives
  // nullopt as well.
  EXPECT_EQ(ui::KeyboardInfo::rectValue(ns::Value("0,264,320,216")), std::nullopt);
  EXPECT_EQ(ui::KeyboardInfo::rectValue(ns::Value()), std::nullopt);
}

}  // namespace
