// Buttons, badges, button panels and the two-image toggle: sizes, styles and grids by the numbers,
// and one golden picture of badges and buttons side by side.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/ui/interface/InterfaceFiles.h"
#include "platform/ui/text/TextDrawing.h"
#include "platform/ui/views/Touch.h"
#include "social/dashboard/controls/ZDBadgeButton.h"
#include "social/dashboard/controls/ZDBadgeView.h"
#include "social/dashboard/controls/ZDButtonPanel.h"
#include "social/dashboard/controls/ZDDefaultButtonStyles.h"
#include "social/dashboard/controls/ZDToggleControl.h"
#include "social/dashboard/core/ZDUserInterfaceRegistration.h"
#include "social/dashboard/images/ZDUserRelationshipIndicator.h"
#include "social/services/common/ZDUser.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/social/dashboard/ZDBundleImages.h"

namespace {

using Rgba = std::array<std::uint8_t, 4>;

// Builds badges, buttons, panels, a toggle and an indicator, changes a frame, value or decoded
// property, and reads back the geometry and state. The fixture draws its own images first, because
// their sizes feed the expected numbers: badge caps 11 by 22, bordered buttons 40 high and small
// ones 30 high. Controls are made either directly or by class name through decodeOne, which relies
// on the registration done in SetUp. The last test swaps in the game's own art and compares a
// whole picture.
class ZDButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before any decoding, since decodeOne names its classes only by strings. The bundle
    // folder already exists by now, because it is a member built with the fixture.
    ZDRegisterUserInterface();
    bundle_.badges();
    // Bordered buttons 40 high with a darker rim; the hit images darker still.
    auto bordered = [](Rgba fill) {
      // The fill is captured by value because the returned painter outlives this call and its
      // parameter.
      return [fill](int x, int y) {
        // The rim is two pixels wide on each side of a 60 by 40 image: columns 0, 1, 58 and 59,
        // rows 0, 1, 38 and 39. Halving turns the fill 50, 160, 60 into 25, 80, 30 there.
        const bool rim = x < 2 || y < 2 || x > 57 || y > 37;
        return rim ? Rgba{static_cast<std::uint8_t>(fill[0] / 2), static_cast<std::uint8_t>(fill[1] / 2),
                          static_cast<std::uint8_t>(fill[2] / 2), 255}
                   : fill;
      };
    };
    bundle_.write("ZDButtonGreen.png", 60, 40, bordered(Rgba{50, 160, 60, 255}));
    bundle_.write("ZDButtonGreenHit.png", 60, 40, bordered(Rgba{30, 100, 40, 255}));
    bundle_.write("ZDButtonRed.png", 60, 40, bordered(Rgba{190, 40, 35, 255}));
    bundle_.write("ZDButtonRedHit.png", 60, 40, bordered(Rgba{120, 25, 20, 255}));
    bundle_.solid("ZDButtonSmallGreen.png", 40, 30, Rgba{60, 170, 70, 255});
    bundle_.solid("ZDButtonSmallGreenHit.png", 40, 30, Rgba{30, 110, 40, 255});
    bundle_.solid("ZDFriendshipIndicatorFollowedByLocalUser.png", 16, 16, Rgba{40, 90, 200, 255});
  }

  // Built anew for each test: its constructor empties the folder and sets the bundle root, and its
  // destructor clears both, so no image carries over from one test to the next.
  zd_test::BundleImages bundle_{"buttons_bundle"};
};

// Wraps one object description in a layout of its own and builds it with no owner. Anything but
// exactly one result becomes null, so callers must check the cast that follows before using the
// object.
ns::Ref<ns::Object> decodeOne(const std::string& className,
                              std::vector<std::pair<std::string, ns::Value>> properties) {
  ui::InterfaceObjectLayout object{"", className, std::move(properties), {}};
  auto objects = ui::InterfaceFiles::build(ui::InterfaceLayout{{object}, {}, {}}, nullptr);
  return objects.size() == 1 ? objects[0] : nullptr;
}

TEST_F(ZDButtonsTest, BadgeWidensAboutItsTextAndHidesForZero) {
  auto badge = ZDBadgeView::redBadge();
  EXPECT_EQ(badge->frame().size, ZDBadgeView::minimumSize()) << "made with a zero frame";
  EXPECT_TRUE(badge->isHidden());
  EXPECT_EQ(badge->label()->text(), "0");
  // N = floor(0.75 * 11) = 8: the label is 29 - 16 wide, as tall as the middle image, one point up.
  EXPECT_EQ(badge->label()->frame(), ui::Rect::make(8, -1, 13, 22));
  // The right cap is 11 wide and ends flush with the badge, so it starts at 29 - 11 = 18.
  EXPECT_EQ(badge->rightCap()->frame().origin.x, 29 - 11);

  badge->setFrame(ui::Rect::make(100, 10, 29, 29));
  const double twelve = ui::sizeWithFont("12", ui::Font::boldSystemFont(14)).width;
  // Guards the sums below: the badge grows only by what the text needs beyond the label's 13, so a
  // narrower text would make the growth negative and the expected frame meaningless.
  ASSERT_GT(twelve, 13) << "the text is wider than the label";
  badge->setValueText("12");
  const double grown = twelve - 13;
  EXPECT_FALSE(badge->isHidden());
  EXPECT_DOUBLE_EQ(badge->frame().size.width, 29 + grown);
  // The badge grows about its middle, with the left shift rounded up to whole points. If the text
  // needed 3 more, the width would become 32 and x would go from 100 to 98.
  EXPECT_DOUBLE_EQ(badge->frame().origin.x, 100 - std::ceil(grown / 2));
  EXPECT_EQ(badge->frame().size.height, 29);
  EXPECT_EQ(badge->value(), 12);
  // The label followed the badge's width, so the next text measures against the wider label.
  EXPECT_DOUBLE_EQ(badge->label()->frame().size.width, twelve);

  badge->setValue(0);
  EXPECT_TRUE(badge->isHidden());
  EXPECT_GE(badge->frame().size.width, 29) << "never below the minimum";

  // The minimum holds for frames set from outside too, not just at creation: 5 by 5 is raised in
  // both directions.
  badge->setFrame(ui::Rect::make(0, 0, 5, 5));
  EXPECT_EQ(badge->frame().size, ZDBadgeView::minimumSize());
}

TEST_F(ZDButtonsTest, GreenBadgeDecodedFromAFileBuildsItsPieces) {
  auto object = decodeOne("ZDGreenBadgeView", {{"frame", ns::Value(std::vector<ns::Value>{10, 10, 40, 20})}});
  auto* badge = dynamic_cast<ZDBadgeView*>(object.get());
  ASSERT_NE(badge, nullptr);
  // Each direction is raised on its own: the width of 40 is above the minimum and stays, while the
  // height of 20 goes up to 29.
  EXPECT_EQ(badge->frame(), ui::Rect::make(10, 10, 40, 29));
  ASSERT_NE(badge->centerView(), nullptr);
  ASSERT_NE(badge->centerView()->image(), nullptr);
  // The middle fills what the two caps leave, 40 - 11 - 11 = 18, starting at 11. Down, the 22 high
  // image is centred in 29, and (29 - 22) / 2 = 3.5 is cut to 3.
  EXPECT_EQ(badge->centerView()->frame(), ui::Rect::make(11, 3, 18, 22));
  EXPECT_TRUE(badge->isHidden());
}

TEST_F(ZDButtonsTest, DefaultTitleColoursTurnWhiteOverDarkGreyAndAChosenColourStays) {
  const ui::Colour darkGrey = ui::Colour::grey(1.0 / 3.0, 1.0);
  struct Case {
    const char* name;
    // Empty means the property is absent from the layout, which is not the same as being given a
    // colour.
    std::optional<std::vector<ns::Value>> titleColour;
    std::optional<ui::Colour> expectedTitle;
  };
  // Black and the blue-grey count as untouched defaults and turn white, as does a missing colour.
  // Alpha is part of the comparison: black at 0.5 is a chosen colour and stays.
  const Case cases[] = {
      {"unset", std::nullopt, ui::Colour::white()},
      {"black", std::vector<ns::Value>{0, 0, 0, 1}, ui::Colour::white()},
      {"blue-grey", std::vector<ns::Value>{50.0 / 255.0, 79.0 / 255.0, 133.0 / 255.0, 1},
       ui::Colour::white()},
      {"translucent black", std::vector<ns::Value>{0, 0, 0, 0.5}, ui::Colour(0, 0, 0, 0.5)},
      {"orange", std::vector<ns::Value>{1, 0.5, 0, 1}, ui::Colour(1, 0.5, 0, 1)},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::vector<std::pair<std::string, ns::Value>> properties = {
        {"frame", ns::Value(std::vector<ns::Value>{0, 0, 120, 30})}, {"title", ns::Value("Play")}};
    if (test.titleColour) properties.emplace_back("titleColor", ns::Value(*test.titleColour));
    auto object = decodeOne("ZDGreenBorderedButton", properties);
    auto* button = dynamic_cast<ZDDefaultButton*>(object.get());
    ASSERT_NE(button, nullptr);
    // Read for the highlighted state, to show that the colour holds there as well and not only for
    // the normal state.
    EXPECT_EQ(button->titleColourForState(ui::ControlState::Highlighted), test.expectedTitle);
    // No case starts out white, so a white result means the colour was replaced. Only then is the
    // grey shadow expected; a chosen colour gets none.
    const bool turned = test.expectedTitle == ui::Colour::white();
    EXPECT_EQ(button->titleShadowColourForState(ui::ControlState::Normal),
              turned ? std::optional<ui::Colour>(darkGrey) : std::nullopt);
    // The bordered image sets the height, keeps the width.
    EXPECT_EQ(button->frame(), ui::Rect::make(0, 0, 120, 40));
  }
}

TEST_F(ZDButtonsTest, GreyTitleBlackCountsAsDefaultButABevelButtonShadowsInHalfBlack) {
  auto button = ns::make<ZDDefaultButton>(ui::Rect::make(0, 0, 80, 30));
  // This black is made as a grey, not from red, green and blue as in the decoded cases, so the
  // comparison with the defaults must accept both forms.
  button->setTitleColour(ui::Colour::grey(0, 1), ui::ControlState::Normal);
  // The button was not built from a layout, so the step that follows decoding is called by hand;
  // it is what replaces the default title colour.
  button->decoded();
  EXPECT_EQ(button->titleColourForState(ui::ControlState::Normal), ui::Colour::white());
  auto bevel = decodeOne("ZDBevelButton", {{"frame", ns::Value(std::vector<ns::Value>{0, 0, 80, 30})}});
  auto* bevelButton = dynamic_cast<ui::Button*>(bevel.get());
  ASSERT_NE(bevelButton, nullptr);
  EXPECT_EQ(bevelButton->titleShadowColourForState(ui::ControlState::Normal), ui::Colour(0, 0, 0, 0.5));
}

TEST_F(ZDButtonsTest, WithoutAHitImageTheHighlightedStateShowsTheNormalImage) {
  auto button =
      ns::make<ZDDefaultButton>(ui::Rect::make(5, 5, 100, 20), "ZDButtonSmallGreen.png", std::nullopt);
  ASSERT_NE(button->backgroundImageForState(ui::ControlState::Normal), nullptr);
  EXPECT_EQ(button->backgroundImageForState(ui::ControlState::Highlighted),
            button->backgroundImageForState(ui::ControlState::Normal));
  // Position and width stay as given, while the height goes from 20 to the 30 of the image.
  EXPECT_EQ(button->frame(), ui::Rect::make(5, 5, 100, 30));
  auto green = ZDDefaultButton::greenButton(ui::Rect::make(0, 0, 100, 20));
  EXPECT_NE(green->backgroundImageForState(ui::ControlState::Highlighted),
            green->backgroundImageForState(ui::ControlState::Normal));
  // A text button has no normal image to fall back on, so its highlighted state has none either.
  EXPECT_EQ(ZDDefaultButton::textButton(ui::Rect{})->backgroundImageForState(ui::ControlState::Highlighted),
            nullptr);
}

TEST_F(ZDButtonsTest, TheIconSitsAtTheLeftEdgeAndMovesTheTitleAndHidesWithTheButton) {
  auto parent = ns::make<ui::View>(ui::Rect::make(0, 0, 320, 100));
  auto icon = ns::make<ui::ImageView>(ui::Rect::make(0, 0, 16, 16));
  icon->setImage(ui_test::paintedImage(16, 16, [](int, int) { return Rgba{255, 255, 255, 255}; }));
  auto button = ZDDefaultButton::textButton(ui::Rect::make(40, 20, 150, 30));
  parent->addSubview(icon);
  parent->addSubview(button);
  button->setIconImageView(icon);
  button->layoutSubviews();
  // The icon is a sibling of the button, so its centre is in the parent's coordinates: the
  // button's left 40, a margin of 10 and half the icon's 16 give 58, and 20 plus half of 30 gives
  // 35.
  EXPECT_EQ(icon->center(), (ui::Point{40 + 10 + 8, 20 + 15}));
  // The title moves right by the icon's width plus a gap of 4, so 20 in all.
  EXPECT_EQ(button->contentEdgeInsets().left, 16 + 4);
  button->setHidden(true);
  // Hiding a button does not reach its siblings by itself, so the button must pass the change on,
  // or the icon would stay behind alone.
  EXPECT_TRUE(icon->isHidden());
}

// Slots are 90 by 40 with gaps of 10, so columns repeat every 100 and rows every 50. No
// placeholder image is given.
ns::Ref<ZDButtonPanel> panel(double width, double height, int slots) {
  return ZDButtonPanel::panelWithFrame(ui::Rect::make(0, 0, width, height), slots, ui::Size{90, 40},
                                       ui::Size{10, 10}, nullptr);
}

TEST_F(ZDButtonsTest, PanelFitsItsColumnsCentredAcrossAndHidesSlotsBeyondTheGrid) {
  // 300 wide: floor(310 / 100) = 3 columns from x 5; 95 high: floor(105 / 50) = 2 rows.
  auto grid = panel(300, 95, 7);
  grid->layoutSubviews();
  ASSERT_EQ(grid->buttons().size(), 7u);
  const double xs[] = {5, 105, 205, 5, 105, 205};
  const double ys[] = {0, 0, 0, 50, 50, 50};
  for (int slot = 0; slot < 6; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(grid->buttons()[slot]->frame(), ui::Rect::make(xs[slot], ys[slot], 90, 40));
    EXPECT_FALSE(grid->buttons()[slot]->isHidden());
  }
  // Three columns by two rows hold six, so the seventh slot has no place and is hidden, not drawn
  // past the edge.
  EXPECT_TRUE(grid->buttons()[6]->isHidden());

  // Two columns need four rows for seven slots, and a height of 200 just allows them: floor(210 /
  // 50) = 4.
  grid->setFixedNumColumns(2);
  grid->setCenteredVertically(true);
  grid->setFrame(ui::Rect::make(0, 0, 300, 200));
  grid->layoutSubviews();
  // Two columns of 190 from x 55; four rows of 190 from y 5.
  EXPECT_EQ(grid->buttons()[1]->frame().origin, (ui::Point{155, 5}));
  EXPECT_EQ(grid->buttons()[2]->frame().origin, (ui::Point{55, 55}));
  EXPECT_EQ(grid->buttons()[6]->frame().origin, (ui::Point{55, 155}));
  // Layout must also show slots again: this one was hidden by the earlier, smaller grid and now
  // has a place in the fourth row.
  EXPECT_FALSE(grid->buttons()[6]->isHidden());
}

TEST_F(ZDButtonsTest, UnderANavigationBarOnlyAPanelOfMoreThanThreeSlotsLiftsItsFirstRow) {
  struct Case {
    int slots;
    double firstRowY;
  };
  // Three slots fill one row and stay at 0. A fourth starts a second row, and then the first row
  // moves up by 15 while the second keeps its y of 50.
  for (const Case test : {Case{3, 0}, Case{4, -15}}) {
    SCOPED_TRACE(test.slots);
    auto grid = panel(300, 95, test.slots);
    grid->setWithNavBar(true);
    grid->layoutSubviews();
    EXPECT_EQ(grid->buttons()[0]->frame().origin.y, test.firstRowY);
    if (test.slots > 3) {
      EXPECT_EQ(grid->buttons()[3]->frame().origin.y, 50) << "later rows stay";
    }
  }
}

TEST_F(ZDButtonsTest, PanelHeaderIsCentredOnTopAndAnUncentredGridStartsBelowIt) {
  auto grid = panel(300, 150, 3);
  grid->setHeaderView(ns::make<ui::View>(ui::Rect::make(0, 0, 101, 30)));
  grid->layoutSubviews();
  // The header is 101 wide on purpose: (300 - 101) / 2 = 99.5 is rounded up to 100.
  EXPECT_EQ(grid->headerView()->frame(), ui::Rect::make(100, 0, 101, 30));
  EXPECT_EQ(grid->buttons()[0]->frame().origin, (ui::Point{5, 30}));
  // Centring counts the rows that fit, not the rows in use: three slots fill only one row here,
  // yet the offset is worked out for two.
  grid->setCenteredVertically(true);
  grid->layoutSubviews();
  // 120 left under the header: two rows of 90, centred from 30 + 15.
  EXPECT_EQ(grid->buttons()[0]->frame().origin.y, 45);
}

TEST_F(ZDButtonsTest, PanelSlotsTakeEntriesAndDisablingDecoratesEveryEntryOfThatButton) {
  auto empty = ui_test::paintedImage(8, 8, [](int, int) { return Rgba{0, 0, 0, 255}; });
  auto grid = ZDButtonPanel::panelWithFrame(ui::Rect::make(0, 0, 300, 100), 3, ui::Size{90, 40},
                                            ui::Size{10, 10}, empty);
  // Holding a reference keeps the placeholder alive after its slot is taken, so that its superview
  // can still be read. The same goes for the slot reference below, once all buttons are removed.
  ns::Ref<ui::View> placeholder = grid->buttons()[1];
  ASSERT_NE(dynamic_cast<ui::ImageView*>(placeholder.get()), nullptr);
  EXPECT_EQ(placeholder->frame(), ui::Rect::make(0, 0, 90, 40));
  auto button = ZDDefaultButton::textButton(ui::Rect::make(7, 7, 90, 40));
  // Disabled and hidden beforehand, to show that putting a button into a slot turns it back on and
  // makes it visible.
  button->setEnabled(false);
  button->setHidden(true);
  grid->setButton(button, 1);
  ns::Ref<ui::View> slot = grid->buttons()[1];
  auto* entry = dynamic_cast<ZDButtonPanelEntry*>(slot.get());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(placeholder->superview(), nullptr);
  // The entry takes over the button's frame, and the button moves to the origin inside it. Layout
  // then moves entries, not the buttons themselves.
  EXPECT_EQ(entry->frame(), ui::Rect::make(7, 7, 90, 40));
  EXPECT_EQ(button->frame(), ui::Rect::make(0, 0, 90, 40));
  EXPECT_TRUE(button->isEnabled());
  EXPECT_FALSE(button->isHidden());

  grid->disableButton(button.get(), empty);
  EXPECT_FALSE(button->isEnabled());
  ASSERT_NE(entry->decoration(), nullptr);
  EXPECT_EQ(entry->subviews().back().get(), entry->decoration());
  // A null image removes the decoration that is there instead of adding an empty one.
  grid->disableButton(button.get(), nullptr);
  EXPECT_EQ(entry->decoration(), nullptr);

  grid->setMaxButtons(5);
  EXPECT_EQ(grid->buttons().size(), 5u);
  // Takes the entry out of the panel but keeps the number of slots, so the panel still has all
  // five to fill.
  grid->removeAllButtons();
  EXPECT_EQ(entry->superview(), nullptr);
  EXPECT_EQ(grid->buttons().size(), 5u);
}

TEST_F(ZDButtonsTest, BadgeButtonKeepsItsBadgeAtTheMeasuredOffsetJustAboveIt) {
  auto parent = ns::make<ui::View>(ui::Rect::make(0, 0, 320, 100));
  auto other = ns::make<ui::View>(ui::Rect::make(0, 0, 10, 10));
  auto button = ns::make<ZDBadgeButton>(ui::Rect::make(50, 20, 80, 40));
  auto badge = ZDBadgeView::greenBadge();
  badge->setFrame(ui::Rect::make(115, 10, 29, 29));
  // Set while neither view has a parent. Adding the button to one must bring the badge along,
  // which is why the parent ends up with three subviews after two calls.
  button->setBadgeView(badge);
  parent->addSubview(button);
  parent->addSubview(other);
  ASSERT_EQ(parent->subviews().size(), 3u);
  EXPECT_EQ(parent->subviews()[1].get(), badge.get()) << "inserted just above the button";
  button->setFrame(ui::Rect::make(0, 0, 80, 40));
  EXPECT_EQ(badge->frame().origin, (ui::Point{115, 10})) << "not measured before the file is awake";
  // Back to the starting place before waking, because the offset is measured at that moment: 115 -
  // 50 = 65 across and 10 - 20 = -10 down.
  button->setFrame(ui::Rect::make(50, 20, 80, 40));
  button->awakeFromNib();
  EXPECT_EQ(button->badgeOffset(), (ui::Point{65, -10}));
  // Moving by the centre must carry the badge just as setting the frame does. The centre 200, 60
  // of an 80 by 40 button puts its origin at 160, 40, so the badge goes to 225, 30.
  button->setCenter(ui::Point{200, 60});
  EXPECT_EQ(badge->frame().origin, (ui::Point{160 + 65, 40 - 10}));
  button->setBadgeNumber(4);
  EXPECT_EQ(button->badgeNumber(), 4);
}

TEST_F(ZDButtonsTest, ToggleFlipsOnASingleTapAndSendsValueChanged) {
  auto toggle = ns::make<ZDToggleControl>(ui::Rect::make(0, 0, 60, 30));
  int changes = 0;
  toggle->addAction([&](ui::Control&, unsigned) { ++changes; }, ui::kControlEventValueChanged);
  EXPECT_TRUE(toggle->isLeftSelected());
  ui::Touch touch;
  touch.phase = ui::TouchPhase::Ended;
  // The end of a double tap must neither flip the control nor send an event.
  touch.tapCount = 2;
  toggle->touchesEnded({touch});
  EXPECT_TRUE(toggle->isLeftSelected());
  EXPECT_EQ(changes, 0);
  touch.tapCount = 1;
  toggle->touchesEnded({touch});
  EXPECT_FALSE(toggle->isLeftSelected());
  EXPECT_EQ(changes, 1);
  // Setting the side from code sends the event as well, not just a tap. A handler that sets the
  // side itself would therefore be called again.
  toggle->setLeftSelected(true);
  EXPECT_TRUE(toggle->isLeftSelected());
  EXPECT_EQ(changes, 2);
}

TEST_F(ZDButtonsTest, RelationshipIndicatorShowsOnlyForAFollowedUser) {
  auto indicator = ns::make<ZDUserRelationshipIndicator>(ui::Rect::make(0, 0, 16, 16));
  auto user = ns::make<ZDUser>();
  user->setFollowedByLocalUser(true);
  indicator->setUser(*user);
  EXPECT_FALSE(indicator->isHidden());
  EXPECT_NE(indicator->image(), nullptr);
  user->setFollowedByLocalUser(false);
  // The same user object is handed over again, so setUser must read the flag afresh and not skip a
  // user it already has. The image goes too, not only the visibility.
  indicator->setUser(*user);
  EXPECT_TRUE(indicator->isHidden());
  EXPECT_EQ(indicator->image(), nullptr);
}

TEST_F(ZDButtonsTest, BadgesAndButtonsLookRight) {
  // Comes before the first control is made, so that the badges and buttons pick up this art and
  // not the images drawn in SetUp.
  bundle_.gameArt();
  auto root = ns::make<ui::View>(ui::Rect::make(0, 0, 300, 110));
  root->setBackgroundColour(ui::Colour{0.2, 0.22, 0.25, 1});
  double x = 10;
  for (const char* text : {"3", "12", "1234"}) {
    auto badge = ZDBadgeView::redBadge();
    badge->setFrame(ui::Rect::make(x, 10, 29, 29));
    badge->setValueText(text);
    root->addSubview(badge);
    // Read from the frame after the text is set, since a longer text widens the badge and moves
    // its left edge. The next badge then widens to the left as well, which uses up part of the gap
    // of 12.
    x = badge->frame().origin.x + badge->frame().size.width + 12;
  }
  auto green = ZDBadgeView::greenBadge();
  green->setFrame(ui::Rect::make(x, 10, 29, 29));
  green->setValue(5);
  root->addSubview(green);
  auto play = ZDDefaultButton::greenBoderedButton(ui::Rect::make(10, 55, 130, 30));
  play->setTitleForAllStates("Play");
  auto quit = ZDDefaultButton::redBorderedButton(ui::Rect::make(160, 55, 130, 30));
  quit->setTitleForAllStates("Quit");
  root->addSubview(play);
  root->addSubview(quit);
  ui_test::expectGolden(*root, "zd_buttons_and_badges");
}

}  // namespace
