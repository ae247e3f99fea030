// The client's helpers on platform classes: label presets, buttons set for every state in their
// orders, and the version switches of the title shadow, the status bar and the keyboard size; the
// controllers around a page; distances between locations.
#include <gtest/gtest.h>

#include "platform/plat/system/DeviceInfo.h"
#include "platform/ui/text/KeyboardInfo.h"
#include "social/core/device/LocationZuraDuzav.h"
#include "social/core/device/ZDSystemVersion.h"
#include "social/core/views/ApplicationZuraDuzav.h"
#include "social/core/views/ButtonZuraDuzav.h"
#include "social/core/views/LabelZuraDuzav.h"
#include "social/core/views/NavigationControllerZuraDuzav.h"
#include "social/core/views/ViewControllerZuraDuzav.h"
#include "social/core/views/WindowZuraDuzav.h"

namespace {

// The system version is set for the whole process, so a test that changes it must use this
// fixture. Each change is followed by resetSystemVersionTests(), and the two calls belong
// together. TearDown takes the override away for the tests that follow.
class OnSystemVersion : public ::testing::Test {
 protected:
  void useVersion(const char* version) {
    plat::DeviceInfo::setDeviceSystemVersion(version);
    resetSystemVersionTests();
  }
  void TearDown() override {
    plat::DeviceInfo::setDeviceSystemVersion(std::nullopt);
    resetSystemVersionTests();
  }
};

// A button that records the order of its per-state setter calls.
class RecordingButton : public ui::Button {
 public:
  // Each override notes the state and then passes the call on, so the button still behaves like an
  // ordinary one.
  void setTitle(std::optional<std::string> title, ui::ControlState state) override {
    calls.push_back(state);
    Button::setTitle(std::move(title), state);
  }
  void setTitleColour(ui::Colour colour, ui::ControlState state) override {
    calls.push_back(state);
    Button::setTitleColour(colour, state);
  }
  void setTitleShadowColour(ui::Colour colour, ui::ControlState state) override {
    calls.push_back(state);
    Button::setTitleShadowColour(colour, state);
  }
  void setBackgroundImage(ns::Ref<ui::Image> image, ui::ControlState state) override {
    calls.push_back(state);
    Button::setBackgroundImage(std::move(image), state);
  }
  // Holds the states alone, not which setter was called, so one button can serve only one case.
  std::vector<ui::ControlState> calls;
};

TEST(LabelZuraDuzav, PresetsSetFontAndGrey) {
  struct Case {
    ns::Ref<ui::Label> label;
    ui::Font font;
    double white;
  };
  // Greys are written on the 0 to 255 scale and divided when compared, so 89 stands for about 0.35
  // in each channel.
  const Case cases[] = {
      {LabelZuraDuzav::labelForTitleText(), ui::Font::boldSystemFont(14), 89},
      {LabelZuraDuzav::labelForExplanationText(), ui::Font::systemFont(12), 89},
      {LabelZuraDuzav::labelForHeadlineText(), ui::Font::boldSystemFont(18), 89},
      {LabelZuraDuzav::labelForSmallText(), ui::Font::boldSystemFont(12), 89},
      {LabelZuraDuzav::labelForTableSubtext1(), ui::Font::boldSystemFont(12), 119},
      {LabelZuraDuzav::labelForTableSubtext2(), ui::Font::italicSystemFont(12), 119},
      {LabelZuraDuzav::labelForTableItemWithSubtext(), ui::Font::boldSystemFont(14), 89},
      {LabelZuraDuzav::labelForTableItem(), ui::Font::boldSystemFont(16), 89},
      {LabelZuraDuzav::labelForTableHeader(), ui::Font::boldSystemFont(17), 231},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.label->font(), c.font);
    EXPECT_EQ(c.label->textColour(), (ui::Colour{c.white / 255, c.white / 255, c.white / 255, 1}));
    // The presets leave the frame empty, so whoever asks for a label has to size and place it.
    EXPECT_EQ(c.label->frame(), ui::Rect{});
  }
  auto header = LabelZuraDuzav::labelForTableHeader();
  EXPECT_EQ(header->shadowColour(), (ui::Colour{134.0 / 255, 134.0 / 255, 134.0 / 255, 1}));
  EXPECT_EQ(header->shadowOffset(), (ui::Size{0, 1}));
}

TEST(ButtonZuraDuzav, SettersFollowTheirStateOrders) {
  using S = ui::ControlState;
  // Titles, title colours and shadow colours share this order. Background images use another, with
  // Highlighted last instead of second, so the two must not be merged.
  const std::vector<S> titleOrder = {S::Normal, S::Highlighted, S::Disabled, S::Selected};
  struct Case {
    const char* what;
    std::function<void(ui::Button&)> set;
    std::vector<S> order;
  };
  const Case cases[] = {
      {"images",
       [](ui::Button& b) {
         ButtonZuraDuzav::setBackgroundImageForAllStates(b, ui::Image::imageNamed("x.png"));
       },
       {S::Normal, S::Disabled, S::Selected, S::Highlighted}},
      {"titles", [](ui::Button& b) { ButtonZuraDuzav::setTitleForAllStates(b, "Go"); }, titleOrder},
      {"title colours",
       [](ui::Button& b) { ButtonZuraDuzav::setTitleColorForAllStates(b, ui::Colour::white()); }, titleOrder},
      {"shadow colours",
       [](ui::Button& b) { ButtonZuraDuzav::setTitleShadowColorForAllStates(b, ui::Colour::black()); },
       titleOrder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new button for each case starts with an empty record, so the calls compared come from this
    // setter alone.
    auto button = ns::make<RecordingButton>();
    c.set(*button);
    EXPECT_EQ(button->calls, c.order);
  }
}

TEST_F(OnSystemVersion, TitleShadowOffsetGoesWhereTheSystemKeepsIt) {
  struct Case {
    const char* version;
    ui::Size onLabel, onButton;
  };
  const ui::Size offset{0, -2};
  const ui::Size labelDefault{0, -1};
  // From these cases, 3.0 puts the offset on the title label and leaves the button's own at zero,
  // 2.2 does the reverse, and 1.1 changes neither. The offset of -2 differs from the label's
  // default of -1, so a call that does nothing can be told from one that works.
  const Case cases[] = {{"3.0", offset, {}}, {"2.2", labelDefault, offset}, {"1.1", labelDefault, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    useVersion(c.version);
    auto button = ns::make<ui::Button>();
    ButtonZuraDuzav::setTitleShadowOffsetSafe(*button, offset);
    EXPECT_EQ(button->titleLabel().shadowOffset(), c.onLabel);
    EXPECT_EQ(button->titleShadowOffset(), c.onButton);
  }
}

TEST_F(OnSystemVersion, StatusBarCallsByVersion) {
  ui::StatusBar& bar = ui::StatusBar::shared();
  useVersion("3.2");
  // The last argument asks for animation: 3.2 fades, and without animation the bar records None.
  ApplicationZuraDuzav::ZDhideStatusBar(bar, true, true);
  EXPECT_TRUE(bar.isHidden());
  EXPECT_EQ(bar.lastAnimation(), ui::StatusBarAnimation::Fade);
  // This also brings the bar back, so the hidden check after the next call tests that call and not
  // the first one.
  ApplicationZuraDuzav::ZDhideStatusBar(bar, false, false);
  EXPECT_EQ(bar.lastAnimation(), ui::StatusBarAnimation::None);
  // 3.1.3 lies just below the switch at 3.2. The same animated call must slide there instead of
  // fading.
  useVersion("3.1.3");
  ApplicationZuraDuzav::ZDhideStatusBar(bar, true, true);
  EXPECT_TRUE(bar.isHidden());
  EXPECT_EQ(bar.lastAnimation(), ui::StatusBarAnimation::Slide);
  // The bar is shared by the whole process, so it is shown again for later tests.
  bar.setHidden(false, false);
}

TEST_F(OnSystemVersion, KeyboardSizeByVersionAndOrientation) {
  ns::Dictionary userInfo;
  // The two entries differ in height, 216 against 200, so the size returned tells which of them
  // was read.
  userInfo.setObject(ui::KeyboardInfo::valueWithRect(ui::Rect::make(0, 264, 320, 216)),
                     ui::KeyboardInfo::kFrameEndUserInfoKey);
  userInfo.setObject(ui::KeyboardInfo::valueWithRect(ui::Rect::make(0, 0, 320, 200)),
                     ui::KeyboardInfo::kBoundsUserInfoKey);
  useVersion("4.0");
  EXPECT_EQ(WindowZuraDuzav::ZDgetKeyboardSize(userInfo), (ui::Size{320, 216}));
  // On 4.0 the end frame is used and the flag swaps its sides, turning 320 by 216 into 216 by 320.
  // Missing user info gives an empty size rather than a failure.
  EXPECT_EQ(WindowZuraDuzav::ZDgetKeyboardSizeInOrientation(userInfo, true), (ui::Size{216, 320}));
  EXPECT_EQ(WindowZuraDuzav::ZDgetKeyboardSize(ns::Dictionary()), (ui::Size{}));
  useVersion("3.1");
  // On 3.1 the bounds entry is read, and it comes back as 320 by 200 even with the flag set, so
  // nothing is swapped.
  EXPECT_EQ(WindowZuraDuzav::ZDgetKeyboardSizeInOrientation(userInfo, true), (ui::Size{320, 200}));
}

TEST(NavigationControllerZuraDuzav, PreviousControllerAndWebNavigation) {
  auto root = ns::make<ui::ViewController>();
  auto page = ns::make<ui::ViewController>();
  auto stranger = ns::make<ui::ViewController>();
  auto navigation = ns::make<ui::NavigationController>(root);
  navigation->pushViewController(page, false);
  EXPECT_EQ(NavigationControllerZuraDuzav::previousViewController(*navigation, page.get()), root.get());
  // The root has nothing before it, and a controller outside the stack or a null one has no place
  // in it. All three give null, so callers must check the result.
  EXPECT_EQ(NavigationControllerZuraDuzav::previousViewController(*navigation, root.get()), nullptr);
  EXPECT_EQ(NavigationControllerZuraDuzav::previousViewController(*navigation, stranger.get()), nullptr);
  EXPECT_EQ(NavigationControllerZuraDuzav::previousViewController(*navigation, nullptr), nullptr);
  // The page does sit in a navigation controller, but a plain one does not count as a web
  // navigation controller.
  EXPECT_EQ(ViewControllerZuraDuzav::webNavController(*page), nullptr);
}

TEST_F(OnSystemVersion, DistanceBetweenLocationsIsTheSameOnEverySystem) {
  // The distance is in metres, about 343.5 km, and the tolerance of 1 km leaves room for different
  // earth models. The versions lie on both sides of 3.2, so a version switch in the helper would
  // have to give the same answer on each side.
  const plat::Location london(51.5074, -0.1278), paris(48.8566, 2.3522);
  for (const char* version : {"3.1.3", "3.2", "4.1"}) {
    useVersion(version);
    EXPECT_NEAR(LocationZuraDuzav::ZDdistanceFromLocation(london, paris), 343.5e3, 1e3) << version;
  }
}

}  // namespace
