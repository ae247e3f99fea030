// The notice framework's companions: the one-line strip's frames for a text and an arrow, and the
// tap responses that push or present a page by name and call a method of a target that may be gone.
#include <gtest/gtest.h>

#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/views/NavigationController.h"
#include "social/dashboard/banners/ZDDashboardNotificationView.h"
#include "social/dashboard/navigation/ZDInputResponsePerformSelector.h"
#include "social/dashboard/navigation/ZDInputResponsePushController.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "tests/social/dashboard/ZDBannerFixture.h"

namespace {

TEST(ZDDashboardNotificationView, TheTextAndArrowAreCentredTogether) {
  struct Case {
    double stripWidth;
    ui::Size text;
    ui::Size arrow;
    ZDDashboardNotificationView::Frames frames;
  };
  const Case cases[] = {
      // Block 100 + 8 + 2 = 110 wide, starting at (320 - 110) / 2.
      {320, {100, 14}, {8, 13}, {ui::Rect::make(105, 2, 320, 21), ui::Rect::make(207, 6, 8, 13)}},
      // An odd remainder rounds the start down.
      {320, {101, 14}, {8, 13}, {ui::Rect::make(104, 2, 320, 21), ui::Rect::make(207, 6, 8, 13)}},
      // Text wider than the strip: the block is the strip.
      {480, {600, 14}, {10, 9}, {ui::Rect::make(0, 2, 480, 21), ui::Rect::make(470, 8, 10, 9)}},
  };
  for (const Case& c : cases) {
    const ZDDashboardNotificationView::Frames frames =
        ZDDashboardNotificationView::framesFor(c.stripWidth, c.text, c.arrow);
    EXPECT_EQ(frames.label, c.frames.label) << c.text.width;
    EXPECT_EQ(frames.arrow, c.frames.arrow) << c.text.width;
  }
}

class NoticeCompanions : public banner_test::BannerFixture {};

TEST_F(NoticeCompanions, TheStripIsAsWideAsThePortraitScreenWithItsPackagedPictures) {
  ns::Ref<ZDDashboardNotificationView> strip =
      ZDDashboardNotificationView::notificationWithText("2 new messages");
  EXPECT_EQ(strip->frame(), ui::Rect::make(0, 0, 320, ZDDashboardNotificationView::kHeight));
  EXPECT_EQ(strip->autoresizingMask(), static_cast<unsigned>(ui::kAutoresizingFlexibleTopMargin));
  ASSERT_EQ(strip->subviews().size(), 3u);
  auto* arrow = dynamic_cast<ui::ImageView*>(strip->subviews()[2].get());
  ASSERT_NE(arrow, nullptr);
  const double arrowSide = side(ZDDashboardNotificationView::kArrowImage);
  EXPECT_EQ(arrow->frame().size, (ui::Size{arrowSide, arrowSide}));
  EXPECT_EQ(arrow->frame().origin.y, 12.5 - arrowSide / 2);
  const ui::Rect label = strip->subviews()[1]->frame();
  // The arrow ends the block that starts at the label; the two are centred on the strip.
  EXPECT_DOUBLE_EQ(std::floor((320 - (arrow->frame().maxX() - label.origin.x)) / 2), label.origin.x);
}

class Target final : public ns::Object {
 public:
  explicit Target(int* calls) : calls_(calls) {}
  void tapped() { ++*calls_; }

 private:
  int* calls_;
};

TEST(ZDInputResponsePerformSelector, CallsTheTargetsMethodWhileTheTargetLives) {
  int calls = 0;
  ns::Ref<Target> target = ns::make<Target>(&calls);
  ns::Ref<ZDInputResponsePerformSelector> response =
      ZDInputResponsePerformSelector::responseWithSelector(&Target::tapped, target.get());
  response->respondToInput();
  EXPECT_EQ(calls, 1);
  target = nullptr;
  response->respondToInput();
  EXPECT_EQ(calls, 1) << "the response does not keep its target";
}

TEST_F(NoticeCompanions, PushOrPresentAPageByName) {
  ZDControllerLoader::registerController(ZDControllerLoader::classNamePrefix() + "TappedController",
                                         [] { return ns::make<ui::ViewController>(); });
  for (bool modal : {false, true}) {
    SCOPED_TRACE(modal ? "modal" : "pushed");
    auto root = ns::make<ui::ViewController>();
    auto navigation = ns::make<ui::NavigationController>(root);
    ZDInputResponsePushController::responseWithControllerName("Tapped", navigation.get(), modal)
        ->respondToInput();
    EXPECT_EQ(navigation->topViewController() != root.get(), !modal);
    EXPECT_EQ(navigation->modalViewController() != nullptr, modal);

    // A name the loader does not know, and a navigation controller that is gone: nothing.
    ZDInputResponsePushController::responseWithControllerName("Unknown", navigation.get(), modal)
        ->respondToInput();
    EXPECT_EQ(navigation->topViewController() != root.get(), !modal);
    ns::Ref<ZDInputResponsePushController> orphan =
        ZDInputResponsePushController::responseWithControllerName("Tapped", navigation.get(), modal);
    navigation = nullptr;
    orphan->respondToInput();
    advance(1.0);
  }
  ZDControllerLoader::unregisterController(ZDControllerLoader::classNamePrefix() + "TappedController");
}

}  // namespace
