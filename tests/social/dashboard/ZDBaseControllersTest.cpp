// The pages' and page stacks' shared behaviour: one loading indicator at a time, the form's return
// keys, the scroll view sized to its content, loading calls outside a stack, the stack's background
// and bar, and the resource view's missing override.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/time/ManualClock.h"
#include "platform/ui/controls/Switch.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/NavigationItem.h"
#include "platform/ui/views/Window.h"
#include "social/dashboard/core/ZDColors.h"
#include "social/dashboard/core/ZDResourceViewHelper.h"
#include "social/dashboard/core/ZDViewController.h"
#include "social/dashboard/core/ZDViewHelper.h"
#include "social/dashboard/images/ZDPatternedGradientView.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/dashboard/pages/ZDLoadingView.h"
#include "social/foundation/common/ZDAssert.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/social/dashboard/ZDDashboardInterface.h"
#include "tests/social/services/ZDTestResources.h"

namespace {

// Drives bare page subclasses through the page stack and the loading overlays, and small hand-made
// trees through the view helpers, then reads the resulting view trees back. Overlay and bar timing
// runs on a manual clock set into the main run loop, which the tests share, so a test that
// installs a clock also removes it. The assertion handler in the resource test is likewise swapped
// in and put back. Pages load their view when it is first asked for, so tests call view() before
// reading what loading creates.
class PlainPage : public ZDViewController {};

// A page whose view holds a scroll view with one subview at (10, 20) sized 100 by 50.
class ScrollingPage : public ZDViewController {
 public:
  // Not an owner: null until loadView runs, and after that valid for as long as the page's view
  // tree holds the scroll view.
  ui::ScrollView* scroll = nullptr;

 protected:
  void loadView() override {
    auto root = ns::make<ui::View>(ui::Rect{{0, 0}, {320, 480}});
    auto scrollView = ns::make<ui::ScrollView>(ui::Rect{{0, 0}, {320, 480}});
    // The subview ends at 10 + 100 = 110 across and 20 + 50 = 70 down, well inside the 320 by 480
    // scroll view, so a measured 110 by 70 can come only from the content and not from the scroll
    // view's own frame.
    scrollView->addSubview(ns::make<ui::View>(ui::Rect{{10, 20}, {100, 50}}));
    scroll = scrollView.get();
    root->addSubview(scrollView);
    setView(root);
  }
};

// Loading overlays in the view, those on their way out included.
size_t coversIn(const ui::View& parent) {
  size_t count = 0;
  for (const ns::Ref<ui::View>& subview : parent.subviews()) {
    // Overlays are told apart by type, so other subviews do not count. Only direct children are
    // looked at, so the caller must pass the very view the overlay was added to.
    if (dynamic_cast<const ZDLoadingView*>(subview.get()) != nullptr) ++count;
  }
  return count;
}

// The loading overlay comes from the page loader; its animations run on a manual clock.
class ZDLoadingOverlayTest : public ::testing::Test {
 protected:
  // The clock is a member with an initialiser, so it exists before this runs. It must be in place
  // before a test shows an overlay, or the animations would follow another clock and advanceClock
  // could not finish them.
  void SetUp() override { ns::RunLoop::main().setClock(clock_); }
  // The order matters: time moves on a second and the loop drains while the manual clock is still
  // set, so work a test left pending runs here and not in the next test. Only then is the clock
  // taken out.
  void TearDown() override {
    clock_->advance(1.0);
    ns::RunLoop::main().runUntilIdle();
    ns::RunLoop::main().setClock(nullptr);
  }
  // Lets the overlay's appearance and then its disappearance run out.
  static void finishDisappearing() {
    // Both durations are added because an overlay may still be appearing when it is told to go.
    // The extra 0.01 steps past the end of the animation instead of landing exactly on it.
    ns::RunLoop::main().advanceClock(ZDLoadingView::kAppearSeconds + ZDLoadingView::kDisappearSeconds + 0.01);
  }

  ScopedDashboardInterface interface_;
  std::shared_ptr<plat::ManualClock> clock_ = std::make_shared<plat::ManualClock>();
};

TEST_F(ZDLoadingOverlayTest, TwoShowsLeaveOneIndicatorAndHideTakesItAway) {
  auto stack = ZDNavigationController::navigationControllerWithRoot(ns::make<PlainPage>());
  auto otherParent = ns::make<ui::View>(ui::Rect{{0, 0}, {320, 480}});
  // Both passes use the same stack. The null entry leaves the loading parent at its default, and
  // the second pass moves it to a separate view, so the first pass must end with no indicator left
  // over.
  for (ui::View* parent : {static_cast<ui::View*>(nullptr), otherParent.get()}) {
    SCOPED_TRACE(parent == nullptr ? "own view" : "other parent");
    if (parent != nullptr) stack->setLoadingViewParent(ns::Ref<ui::View>(parent));
    ui::View& where = *stack->loadingViewParent();
    // The parent may already hold other subviews, so the checks compare with this count: two shows
    // must give one more than before, not two.
    const size_t before = where.subviews().size();
    stack->showLoadingIndicator();
    stack->showLoadingIndicator();
    EXPECT_EQ(where.subviews().size(), before + 1);
    EXPECT_EQ(coversIn(where), 1u);
    ASSERT_NE(stack->loadingController(), nullptr);
    stack->hideLoadingIndicator();
    // The controller is dropped at once, but its view stays in the parent until the disappearance
    // has run out. That is why the subview count is checked only after the clock has moved.
    EXPECT_EQ(stack->loadingController(), nullptr);
    finishDisappearing();
    EXPECT_EQ(where.subviews().size(), before);
  }
}

TEST_F(ZDLoadingOverlayTest, IndicatorGoesBelowTheBar) {
  auto stack = ZDNavigationController::navigationControllerWithRoot(ns::make<PlainPage>());
  stack->showLoadingIndicator();
  const auto& subviews = stack->view().subviews();
  ASSERT_GE(subviews.size(), 2u);
  const auto bar = std::find_if(subviews.begin(), subviews.end(),
                                [&](const ns::Ref<ui::View>& view) { return view.get() == &stack->navigationBar(); });
  ASSERT_NE(bar, subviews.end());
  // The bar must exist and must not be the first subview, otherwise stepping back one place below
  // would leave the list.
  ASSERT_NE(bar, subviews.begin());
  // Subviews run from back to front, so the entry just before the bar is the view directly beneath
  // it. The overlay covers the pages while the bar stays on top.
  EXPECT_EQ((bar - 1)->get(), &stack->loadingController()->view());
}

TEST(ZDNavigationControllerTest, PatternedBackgroundBehindThePagesUntilHidden) {
  auto stack = ZDNavigationController::navigationControllerWithRoot(ns::make<PlainPage>());
  // Asking for the view loads it, which comes before the background is looked up.
  ui::View& view = stack->view();
  ASSERT_NE(stack->backgroundView(), nullptr);
  EXPECT_EQ(view.subviews().front().get(), stack->backgroundView());
  EXPECT_NE(dynamic_cast<ZDPatternedGradientView*>(stack->backgroundView()), nullptr);
  stack->hideBackground();
  // Hiding takes the view out of the tree and does not merely set a hidden flag. The stack still
  // holds the object, so the pointer can be read here.
  EXPECT_EQ(stack->backgroundView()->superview(), nullptr);
}

TEST(ZDNavigationControllerTest, BarOverlayGoesBackBehindTheItemsAfterAPush) {
  auto clock = std::make_shared<plat::ManualClock>();
  ns::RunLoop::main().setClock(clock);
  auto stack = ZDNavigationController::navigationControllerWithRoot(ns::make<PlainPage>());
  stack->view();
  // The stack is made to appear by hand, without animation, since no window does it here. Begin
  // and end must come as a pair, before the push whose delayed work is tested.
  stack->beginAppearanceTransition(true, false);
  stack->endAppearanceTransition();
  ui::NavigationBar& bar = stack->navigationBar();
  ASSERT_FALSE(bar.subviews().empty());
  ui::View* overlay = bar.subviews().front().get();
  stack->pushViewController(ns::make<PlainPage>(), false);
  // Puts the overlay above the items by hand, so that its later return to the back can come only
  // from the work the push scheduled.
  bar.bringSubviewToFront(overlay);
  // The two steps bracket the delay: after 0.04 seconds the overlay is still in front, and after
  // 0.04 + 0.02 = 0.06 it is at the back. Changing the delay to a value outside that range breaks
  // one of the two checks.
  ns::RunLoop::main().advanceClock(0.04);
  EXPECT_EQ(bar.subviews().back().get(), overlay);
  ns::RunLoop::main().advanceClock(0.02);
  EXPECT_EQ(bar.subviews().front().get(), overlay);
  // A stack gone before the delay leaves nothing behind to run.
  stack->pushViewController(ns::make<PlainPage>(), false);
  // Drops the test's reference while the second push still has work waiting, then moves the clock
  // beyond the delay. The waiting work must cope with the stack being gone.
  stack = nullptr;
  ns::RunLoop::main().advanceClock(0.1);
  ns::RunLoop::main().setClock(nullptr);
}

TEST(ZDNavigationControllerTest, CloseButtonGoesOnTheSideAsked) {
  auto page = ns::make<PlainPage>();
  int closed = 0;
  // With no side or item given, the button goes on the right as Cancel. The handler only counts,
  // so sendAction proves that the button carries it.
  ZDNavigationController::addCloseButtonToViewController(*page, [&closed](ui::BarButtonItem&) { ++closed; });
  ui::BarButtonItem* right = page->navigationItem().rightBarButtonItem();
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->systemItem(), ui::BarButtonSystemItem::Cancel);
  right->sendAction();
  EXPECT_EQ(closed, 1);
  // The fourth argument picks the left side and the last one replaces Cancel.
  ZDNavigationController::addCloseButtonToViewController(*page, [](ui::BarButtonItem&) {}, true,
                                                         ui::BarButtonSystemItem::Done);
  ASSERT_NE(page->navigationItem().leftBarButtonItem(), nullptr);
  EXPECT_EQ(page->navigationItem().leftBarButtonItem()->systemItem(), ui::BarButtonSystemItem::Done);
}

TEST_F(ZDLoadingOverlayTest, LoadingCallsReachTheStackAndNothingOutsideOne) {
  auto alone = ns::make<PlainPage>();
  const size_t before = alone->view().subviews().size();
  // A page outside a stack has nowhere to show the indicator, so the call must change nothing in
  // its view, and the hide that follows must cope with nothing being shown.
  alone->showLoadingScreen();
  EXPECT_EQ(alone->view().subviews().size(), before);
  alone->hideLoadingScreen();

  auto page = ns::make<PlainPage>();
  auto stack = ZDNavigationController::navigationControllerWithRoot(page);
  page->showLoadingScreen();
  EXPECT_NE(stack->loadingController(), nullptr);
  // Called directly to act out the page leaving. The page must then clear the indicator it put on
  // the stack, or it would stay over the next page.
  page->viewWillDisappear(false);
  EXPECT_EQ(stack->loadingController(), nullptr);
}

TEST_F(ZDLoadingOverlayTest, LoadingMessageReplacesTheEarlierOne) {
  auto page = ns::make<PlainPage>();
  // Unlike showLoadingScreen, the version with a message works on a page without a stack: the page
  // keeps the overlay itself and shows it in its own view.
  page->showLoadingScreenWithMessage("Sending");
  ZDLoadingController* first = page->loadingScreen();
  page->showLoadingScreenWithMessage("Saving");
  ASSERT_NE(page->loadingScreen(), nullptr);
  EXPECT_NE(page->loadingScreen(), first);
  // The replaced overlay is still fading out in the view, so the count of one holds only after its
  // disappearance has run out.
  finishDisappearing();
  EXPECT_EQ(coversIn(page->view()), 1u);
  // The page's own loading text stays as it was; the messages passed in, "Sending" and "Saving",
  // do not change it.
  EXPECT_EQ(page->getLoadingScreenText(), "Downloading");
}

TEST(ZDViewControllerTest, ScrollViewContentIsItsTightSizePlusTen) {
  auto page = ns::make<ScrollingPage>();
  page->view();
  ASSERT_NE(page->scroll, nullptr);
  EXPECT_EQ(ZDViewHelper::sizeThatFitsTight(page->scroll), (ui::Size{110, 70}));
  // The ten is added to the height only: the tight size 110 by 70 becomes 110 by 80. The size is
  // set while the view loads, without a separate layout call. A null view measures as zero by
  // zero.
  EXPECT_EQ(page->scroll->contentSize(), (ui::Size{110, 80}));
  EXPECT_EQ(ZDViewHelper::sizeThatFitsTight(nullptr), (ui::Size{0, 0}));
}

class ZDViewHelperTest : public ::testing::Test {
 protected:
  void TearDown() override { ui_test::settleKeyboard(); }
};

// The helper walks the tags upwards from 1 and stops at the first one missing. A field gets Next
// when the following tag exists, otherwise the key passed in. With a switch at 3, field 2 gets
// Next and no field gets Done; without it, 2 is the last and gets Done.
TEST_F(ZDViewHelperTest, ReturnKeysOfAForm) {
  struct FormCase {
    const char* label;
    bool thirdIsSwitch;
    ui::ReturnKeyType second;
  };
  for (const FormCase& test : {FormCase{"switch last", true, ui::ReturnKeyType::Next},
                               FormCase{"field last", false, ui::ReturnKeyType::Done}}) {
    SCOPED_TRACE(test.label);
    auto root = ns::make<ui::View>();
    auto first = ns::make<ui::TextField>();
    auto second = ns::make<ui::TextField>();
    first->setTag(1);
    second->setTag(2);
    root->addSubview(first);
    root->addSubview(second);
    if (test.thirdIsSwitch) {
      auto toggle = ns::make<ui::Switch>();
      // A switch has no return key, yet it takes a place in the sequence, so the field before it
      // still leads on to something.
      toggle->setTag(3);
      root->addSubview(toggle);
    }
    // Tag 5 is past the gap at 4: never reached.
    auto unreached = ns::make<ui::TextField>();
    unreached->setTag(5);
    root->addSubview(unreached);

    ZDViewHelper::setReturnKeyForAllTextFields(ui::ReturnKeyType::Done, *root);

    EXPECT_EQ(first->returnKeyType(), ui::ReturnKeyType::Next);
    EXPECT_EQ(second->returnKeyType(), test.second);
    EXPECT_EQ(unreached->returnKeyType(), ui::ReturnKeyType::Default);
  }
}

TEST_F(ZDViewHelperTest, SearchesOverTheTree) {
  auto root = ns::make<ui::View>();
  auto branch = ns::make<ui::View>();
  auto scroll = ns::make<ui::ScrollView>();
  auto leaf = ns::make<ui::View>();
  leaf->setTag(7);
  branch->addSubview(leaf);
  root->addSubview(branch);
  root->addSubview(scroll);
  EXPECT_EQ(ZDViewHelper::findViewByTag(root.get(), 7), leaf.get());
  EXPECT_EQ(ZDViewHelper::findViewByTag(root.get(), 8), nullptr);
  EXPECT_EQ(ZDViewHelper::findFirstScrollView(root.get()), scroll.get());
  // The leaf sits in the branch beside the scroll view, not inside it, so no ancestor matches. The
  // next check shows that the search begins with the view itself: a leaf that is already of the
  // class is its own answer.
  EXPECT_EQ(ZDViewHelper::findSuperviewByClass<ui::ScrollView>(leaf.get()), nullptr);
  EXPECT_EQ(ZDViewHelper::findSuperviewByClass<ui::View>(leaf.get()), leaf.get());
}

// Overrides nothing, as the tests only compare its address. One object can fill both delegate
// roles.
class FormDelegate : public ui::TextFieldDelegate, public ui::TextViewDelegate {};

TEST_F(ZDViewHelperTest, FieldsBelowTheRootWithoutADelegateGetOneAndTheFocusedOneResigns) {
  // Declared before the views, so they are destroyed after them and the delegate pointers never
  // outlive their targets.
  FormDelegate form, own;
  auto window = ns::make<ui::Window>(ui::Rect::make(0, 0, 320, 480));
  // The root is a text field on purpose: only then can the test tell that the helper starts with
  // the children and skips the view it was given.
  auto root = ns::make<ui::TextField>(ui::Rect::make(0, 0, 320, 480));
  auto kept = ns::make<ui::TextField>(ui::Rect::make(0, 0, 100, 30));
  kept->setDelegate(&own);
  auto branch = ns::make<ui::View>(ui::Rect::make(0, 40, 320, 200));
  auto field = ns::make<ui::TextField>(ui::Rect::make(0, 0, 100, 30));
  auto text = ns::make<ui::TextView>(ui::Rect::make(0, 40, 100, 60));
  branch->addSubview(field);
  branch->addSubview(text);
  root->addSubview(kept);
  root->addSubview(branch);
  window->addSubview(root);

  ZDViewHelper::setAsDelegateForAllTextFields(&form, &form, *root);
  EXPECT_EQ(root->delegate(), nullptr) << "the root itself is left alone";
  EXPECT_EQ(kept->delegate(), &own);
  EXPECT_EQ(field->delegate(), &form);
  EXPECT_EQ(text->delegate(), &form);

  EXPECT_FALSE(ZDViewHelper::resignFirstResponder(root.get())) << "nothing focused";
  ASSERT_TRUE(field->becomeFirstResponder());
  // The return value tells whether something gave up the focus: false with nothing focused, true
  // here although the focused field sits two levels below the root.
  EXPECT_TRUE(ZDViewHelper::resignFirstResponder(root.get()));
  EXPECT_FALSE(field->isFirstResponder());
}

TEST(ZDNavigationControllerTest, TheTitleLabelIsTheTitleInBoldGreenOnOneLine) {
  auto page = ns::make<PlainPage>();
  page->setTitle("A rather long page title that cannot fit in the bar at all");
  ZDNavigationController::addTitleLabelToViewController(*page);
  // The cast also yields null when no title view was set, so the one check below covers both a
  // missing view and one of the wrong type.
  auto* label = dynamic_cast<ui::Label*>(page->navigationItem().titleView());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), page->title());
  EXPECT_EQ(label->font(), ui::Font::boldSystemFont(18));
  EXPECT_EQ(label->textColour(), ZDColors::darkGreen());
  EXPECT_EQ(label->shadowColour(), ZDColors::brightGreen());
  EXPECT_EQ(label->shadowOffset(), (ui::Size{-2, 2}));
  EXPECT_EQ(label->lineBreakMode(), ui::LineBreakMode::MiddleTruncation);
  // The width is capped at 250 and the long title is cut in the middle, not wrapped; a second line
  // of 18 point text would push the height past 30.
  EXPECT_LE(label->frame().size.width, 250);
  EXPECT_GT(label->frame().size.height, 0);
  EXPECT_LE(label->frame().size.height, 30) << "one line";
}

// Leaves out onResourceChanged and still compiles, so the omission can show only at run time,
// through the assertion handler.
class ForgetfulResourceView : public ZDResourceViewHelper {};

class ResourceView : public ZDResourceViewHelper {
 public:
  // Plain pointers in the order received, not owners; the test keeps its own reference to the user
  // while it compares them.
  std::vector<ZDResource*> shown;

 protected:
  void onResourceChanged(ZDResource* resource) override { shown.push_back(resource); }
};

TEST(ZDResourceViewHelperTest, ChangedResourceReachesTheSubclassOrTheOmissionIsReported) {
  std::vector<std::string> reports;
  ZDAssertionHandler previous =
      ZDSetAssertionHandler([&reports](const std::string& description) { reports.push_back(description); });
  auto user = ns::make<test_resources::TestUser>();
  auto view = ns::make<ResourceView>();
  view->changeResource(user);
  EXPECT_EQ(view->shown, (std::vector<ZDResource*>{user.get()}));
  EXPECT_TRUE(reports.empty());

  auto forgetful = ns::make<ForgetfulResourceView>();
  forgetful->changeResource(user);
  // The resource is stored even though the subclass never hears of it; a missing override loses
  // the notification, not the resource.
  EXPECT_EQ(forgetful->resource(), user.get());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("forgot to override 'onResourceChanged:'"), std::string::npos) << reports[0];
  // The report must name the concrete subclass, since the base class name alone would not say
  // where the override is missing.
  EXPECT_NE(reports[0].find("ForgetfulResourceView"), std::string::npos) << reports[0];
  ZDSetAssertionHandler(previous);
}

}  // namespace
