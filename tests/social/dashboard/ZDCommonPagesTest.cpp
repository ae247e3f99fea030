// The common pages: the three error pages, the loading overlay's transitions and edge tiling, the
// message page's continue, the plain table header, and goldens of the dead-end page and the overlay.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/net/Reachability.h"
#include "platform/plat/time/ManualClock.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/views/Animations.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/core/requests/ZDReachability.h"
#include "social/core/serialization/ZDXmlDocument.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/dashboard/pages/ZDDeadEndErrorController.h"
#include "social/dashboard/pages/ZDLoadingController.h"
#include "social/dashboard/pages/ZDServerMaintenanceNoticeController.h"
#include "social/dashboard/pages/ZDShowMessageAndReturnController.h"
#include "social/dashboard/tables/ZDDefaultLeadingCell.h"
#include "social/dashboard/tables/ZDPlainTableHeaderController.h"
#include "social/dashboard/tables/ZDTrailingCells.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/social/dashboard/ZDBundleImages.h"
#include "tests/social/dashboard/ZDDashboardInterface.h"

namespace {

using Rgba = std::array<std::uint8_t, 4>;

// Width of the edge pattern image that SetUp writes. The tiling case computes its expected widths
// from the same constant, so changing it keeps image and expectations in step.
constexpr int kEdgeWidth = 24;

// Time stands still in these cases unless a case moves it: the main run loop gets a manual clock,
// so a transition can be stopped partway and looked at. SetUp also draws the images afresh.
// TearDown finishes pending work before it takes the clock away again.
class ZDCommonPages : public ::testing::Test {
 protected:
  void SetUp() override {
    ns::RunLoop::main().setClock(clock_);
    // The animation list is shared by the whole process. The overlay case compares the complete
    // list of block durations, so blocks left by an earlier case would make it fail.
    ui::Animations::shared().clear();
    // Columns 0 to 11 get one colour and 12 to 23 the other, so the pattern repeats only after the
    // full image width.
    bundle_.write(ZDLoadingController::kEdgePatternImage, kEdgeWidth, 80, [](int x, int) {
      return x < kEdgeWidth / 2 ? Rgba{30, 70, 50, 255} : Rgba{40, 90, 60, 255};
    });
    // A light border four pixels wide at the left, the right and the top: columns 0 to 3 and 116
    // to 119, rows 0 to 3. The bottom edge has none.
    bundle_.write("ZDLoadingScreenCenter.png", 120, 80, [](int x, int y) {
      return (x < 4 || x >= 116 || y < 4) ? Rgba{230, 230, 230, 255} : Rgba{30, 90, 60, 255};
    });
    bundle_.solid("ZDPlainTableHeaderBackground.png", 64, 60, Rgba{40, 80, 120, 255});
    // The offline button's images: a darker rim, darker still when hit.
    for (const auto& [name, fill] : {std::pair{"ZDButtonGreen.png", Rgba{50, 160, 60, 255}},
                                     std::pair{"ZDButtonGreenHit.png", Rgba{30, 100, 40, 255}}}) {
      // The init capture copies fill into the lambda, because before C++20 a structured binding
      // cannot be captured directly.
      bundle_.write(name, 60, 40, [fill = fill](int x, int y) {
        // The rim is two pixels on each side of the 60 by 40 image: columns 0, 1, 58 and 59, rows
        // 0, 1, 38 and 39.
        const bool rim = x < 2 || y < 2 || x > 57 || y > 37;
        // The rim halves each colour channel, so 50, 160, 60 becomes 25, 80, 30. The division
        // yields an int, and the braces refuse to narrow it without the casts.
        return rim ? Rgba{static_cast<std::uint8_t>(fill[0] / 2), static_cast<std::uint8_t>(fill[1] / 2),
                          static_cast<std::uint8_t>(fill[2] / 2), 255}
                   : fill;
      });
    }
  }
  void TearDown() override {
    // Two seconds and a drained loop let work that a case left pending finish here, while the
    // manual clock is still in place, and not in the middle of the next case.
    clock_->advance(2.0);
    ns::RunLoop::main().runUntilIdle();
    ns::RunLoop::main().setClock(nullptr);
    // This runs after every case, though only the offline page's case calls Initialize. It ends
    // the life of the scripted reachability that case installs.
    ZDReachability::Shutdown();
  }
  // Moves time through the run loop, unlike TearDown, which steps the clock and then drains the
  // loop itself.
  static void advance(double seconds) { ns::RunLoop::main().advanceClock(seconds); }

  // Members are destroyed in reverse order, so the images go first, then this fixture's share of
  // the clock, and the interface last.
  ScopedDashboardInterface interface_;
  std::shared_ptr<plat::ManualClock> clock_ = std::make_shared<plat::ManualClock>();
  zd_test::BundleImages bundle_{"common_pages_bundle"};
};

// ---- Error pages ----

TEST_F(ZDCommonPages, DeadEndPageCoversFourTenthsTitledErrorWithACloseButtonOnlyInAStackThatPresents) {
  // Both rounds make the same checks. Only the close button's presence may differ, so it is
  // compared with stackPresents itself.
  for (bool stackPresents : {false, true}) {
    SCOPED_TRACE(stackPresents ? "stack presents a modal page" : "plain stack");
    ns::Ref<ZDDeadEndErrorController> page = ZDDeadEndErrorController::deadEndErrorWithMessage("It broke");
    ASSERT_TRUE(page);
    auto stack = ZDNavigationController::navigationControllerWithRoot(ns::make<ui::ViewController>());
    if (stackPresents) {
      // The stack itself is the presenter here, and it presents before the page is pushed, so the
      // page finds the modal state already in place.
      ASSERT_TRUE(stack->presentModalViewController(ns::make<ui::ViewController>(), false));
    }
    stack->pushViewController(page, false);
    // Loading the view and calling viewWillAppear directly means the checks below do not depend on
    // the stack having put the page on show.
    page->view();
    page->viewWillAppear(false);
    const ui::Rect screen = ui::Screen::mainScreen().bounds();
    // The page takes the full width and four tenths of the height: on a 320 by 480 screen that is
    // 320 by 192.
    EXPECT_EQ(page->view().frame(), ui::Rect::make(0, 0, screen.size.width, 0.4 * screen.size.height));
    EXPECT_EQ(page->title(), "Error");
    ASSERT_NE(page->messageView(), nullptr);
    EXPECT_EQ(page->messageView()->text(), "It broke");
    ASSERT_NE(page->offlineButton(), nullptr);
    EXPECT_TRUE(page->offlineButton()->isHidden());
    ui::BarButtonItem* close = page->navigationItem().rightBarButtonItem();
    EXPECT_EQ(close != nullptr, stackPresents);
    if (close != nullptr) {
      EXPECT_EQ(close->systemItem(), ui::BarButtonSystemItem::Done);
    }
  }
}

TEST_F(ZDCommonPages, OfflineButtonShowsOnlyWhenAskedForBeforeOrAfterTheViewLoads) {
  ns::Ref<ZDDeadEndErrorController> page =
      ZDDeadEndErrorController::deadEndErrorWithMessageAndOfflineButton("No network");
  ASSERT_TRUE(page);
  // The request is known before there is a view. The page has to hold it as a flag and apply it to
  // the button once view() has loaded one.
  EXPECT_TRUE(page->showsOfflineButton());
  page->view();
  ASSERT_NE(page->offlineButton(), nullptr);
  EXPECT_FALSE(page->offlineButton()->isHidden());
}

TEST_F(ZDCommonPages, OfflinePagePopsWhenTheServerIsReachableAgainAndStaysOnZero) {
  auto reachability = std::make_unique<plat::ScriptedReachability>();
  // Ownership moves into ZDReachability on the next line. This plain pointer is kept to script
  // further flags and must not be used after Shutdown in TearDown.
  plat::ScriptedReachability* flags = reachability.get();
  ZDReachability::Initialize(std::move(reachability));
  ns::Ref<ZDDeadEndErrorController> page = ZDDeadEndErrorController::mustBeOnlineErrorWithMessage("Go online");
  ASSERT_TRUE(page);
  auto stack = ZDNavigationController::navigationControllerWithRoot(ns::make<ui::ViewController>());
  stack->pushViewController(page, false);
  page->view();
  page->viewWillAppear(false);
  EXPECT_EQ(page->title(), "You're Offline");
  EXPECT_TRUE(page->navigationItem().hidesBackButton());
  EXPECT_EQ(page->messageView()->text(), "Go online");

  // Zero means that no flag is set, kReachable included, so the server still counts as out of
  // reach.
  flags->push(0);
  ZDReachability::Instance()->updateNetworkReachabilityNow();
  // Anything the report set off has to be delivered before the check. Without the drain, finding
  // the page still on top would prove little.
  ns::RunLoop::main().runUntilIdle();
  EXPECT_EQ(stack->topViewController(), page.get()) << "a report of 0 keeps the page";

  flags->push(plat::Reachability::kReachable);
  // The queue keeps its last entry: the first read takes the 0, the second the new flags.
  ZDReachability::Instance()->updateNetworkReachabilityNow();
  ZDReachability::Instance()->updateNetworkReachabilityNow();
  ns::RunLoop::main().runUntilIdle();
  // Gives an animated pop time to finish before the stack is counted.
  advance(1.0);
  // The stack held the root and the page, so a size of 1 means that just the page has gone.
  EXPECT_EQ(stack->viewControllers().size(), 1u);
}

TEST_F(ZDCommonPages, MaintenancePageShowsTheNoticeOfTheReplyInFourteenPoints) {
  // The notice is the text of the reply's server_interruption_notice element. message() holds it
  // before any view is loaded, and the label shows the same text afterwards.
  ns::Ref<ZDServerMaintenanceNoticeController> page = ZDServerMaintenanceNoticeController::maintenanceControllerWithHtmlData(
      *ZDXmlDocument::xmlDocumentWithString("<server_interruption_notice>Back at noon</server_interruption_notice>"));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->message(), "Back at noon");
  page->view();
  page->viewWillAppear(false);
  EXPECT_EQ(page->title(), "Maintenance");
  EXPECT_TRUE(page->navigationItem().hidesBackButton());
  EXPECT_EQ(page->messageView()->text(), "Back at noon");
  EXPECT_EQ(page->messageView()->font().pointSize, ZDServerMaintenanceNoticeController::kMessageFontSize);
}

TEST_F(ZDCommonPages, TheFacadesHooksMakeTheErrorPagesAndKnowThem) {
  ZDUserInterfaceHooks* hooks = ZDUserInterfaceHooks::installed();
  ASSERT_NE(hooks, nullptr);
  ns::Ref<ui::ViewController> deadEnd = hooks->deadEndError("Stuck", true);
  // A reply without a notice element must still give a maintenance page, which the next assertion
  // confirms.
  ns::Ref<ui::ViewController> maintenance = hooks->maintenanceController(*ZDXmlDocument::xmlDocumentWithString("<x/>"));
  ASSERT_TRUE(deadEnd && maintenance);
  EXPECT_TRUE(hooks->isErrorPage(*deadEnd));
  EXPECT_TRUE(hooks->isErrorPage(*maintenance));
  // The counterexample: a plain controller is no error page, so isErrorPage cannot pass by
  // answering true to everything.
  EXPECT_FALSE(hooks->isErrorPage(*ns::make<ui::ViewController>()));
  hooks->hideBackButton(*deadEnd);
  EXPECT_TRUE(deadEnd->navigationItem().hidesBackButton());
}

// ---- Loading overlay ----

// Counts the calls a delegate makes.
class CallCounter final : public ns::Object, public ZDCallbackable {
 public:
  // The counter accepts calls at all times, so a count of 0 cannot be put down to a receiver that
  // declined.
  bool canReceiveCallbacksNow() override { return true; }
  void called(const ns::Value&, const ns::Value&) { ++calls; }
  int calls = 0;
};

// An overlay shown in a dashboard-sized parent.
struct ShownOverlay {
  ns::Ref<ui::View> parent = ns::make<ui::View>(ui::Rect::make(0, 0, 320, 480));
  ns::Ref<ZDLoadingController> controller = ZDLoadingController::loadingControllerWithText("Downloading");
  ZDLoadingView* view = nullptr;

  ShownOverlay() {
    // If loading fails, view stays null. Each case that uses this struct asserts on view before
    // touching it.
    if (!controller) return;
    view = controller->loadingView();
    // The overlay needs a superview before it is shown, because the cases observe its departure by
    // superview() turning null.
    if (view != nullptr) parent->addSubview(ns::Ref<ui::View>(view));
  }
};

TEST_F(ZDCommonPages, OverlayRisesInAQuarterSecondAndFallsInHalfASecondThenLeaves) {
  ShownOverlay overlay;
  ASSERT_NE(overlay.view, nullptr);
  ZDLoadingView& view = *overlay.view;
  ASSERT_NE(view.contentContainer(), nullptr);
  ASSERT_NE(view.backgroundView(), nullptr);
  // The content strip rests on the bottom edge. With height h and strip height s its y travels
  // from h, just out of sight, up to h - s.
  const double height = view.bounds().size.height;
  const double strip = view.contentContainer()->frame().size.height;
  overlay.controller->showLoadingScreen();
  EXPECT_TRUE(view.appearingAnimationInProgress());
  EXPECT_EQ(view.contentContainer()->frame().origin.y, height - strip) << "model value: the end frame";
  EXPECT_NEAR(view.contentContainer()->presentationFrame().origin.y, height, 0.5) << "starts below";
  EXPECT_NEAR(view.backgroundView()->presentationAlpha(), 0.0, 0.01);
  // The extra hundredth carries the clock clearly past the end, so rounding cannot leave the
  // animation a hair short of finished.
  advance(ZDLoadingView::kAppearSeconds + 0.01);
  EXPECT_FALSE(view.appearingAnimationInProgress());
  EXPECT_NEAR(view.backgroundView()->presentationAlpha(), ZDLoadingView::kShadeAlpha, 0.01);

  overlay.controller->hide();
  EXPECT_TRUE(view.disappearingAnimationInProgress());
  // Stops 0.05 seconds before the end, when the overlay must still be attached. The 0.06 that
  // follows ends 0.01 past it, so removal is pinned to the end of the fall.
  advance(ZDLoadingView::kDisappearSeconds - 0.05);
  EXPECT_EQ(view.superview(), overlay.parent.get());
  advance(0.06);
  EXPECT_EQ(view.superview(), nullptr);
  // Comparing the full list also proves that showing and hiding started one block each, in that
  // order.
  std::vector<double> durations;
  for (const ui::Animations::Block& block : ui::Animations::shared().blocks()) durations.push_back(block.duration);
  EXPECT_EQ(durations, (std::vector<double>{ZDLoadingView::kAppearSeconds, ZDLoadingView::kDisappearSeconds}));
}

TEST_F(ZDCommonPages, AHideWhileAppearingWaitsForTheAppearanceAndASecondHideDoesNothing) {
  ShownOverlay overlay;
  ASSERT_NE(overlay.view, nullptr);
  ZDLoadingView& view = *overlay.view;
  // The delegates are given plain pointers, so these references keep the counters alive until the
  // last callback could arrive.
  auto first = ns::make<CallCounter>();
  auto second = ns::make<CallCounter>();
  view.playAppearTransition(true);
  advance(0.1);
  view.playDisappearTransition(ZDDelegate(first.get(), &CallCounter::called));
  EXPECT_TRUE(view.disappearIsQueued());
  EXPECT_FALSE(view.disappearingAnimationInProgress());
  // A hide is already queued, so this one is dropped together with its delegate. It neither
  // replaces the first nor joins it.
  view.playDisappearTransition(ZDDelegate(second.get(), &CallCounter::called));
  // With an appearance of 0.25 seconds, 0.1 have passed and this adds 0.16. At 0.26 the appearance
  // has just ended and the queued hide is under way.
  advance(ZDLoadingView::kAppearSeconds - 0.1 + 0.01);
  EXPECT_FALSE(view.disappearIsQueued());
  EXPECT_TRUE(view.disappearingAnimationInProgress()) << "the queued hide starts when the appearance ends";
  // The second counter is offered again, now during the fall itself. Its final count of 0
  // therefore covers both refusals, while queued and while running.
  view.playDisappearTransition(ZDDelegate(second.get(), &CallCounter::called));
  view.playAppearTransition(true);
  EXPECT_FALSE(view.appearingAnimationInProgress()) << "no appearance while disappearing";
  advance(ZDLoadingView::kDisappearSeconds + 0.01);
  EXPECT_EQ(first->calls, 1);
  EXPECT_EQ(second->calls, 0);
  EXPECT_EQ(view.superview(), nullptr);
}

TEST_F(ZDCommonPages, EdgeViewsTileWholePatternWidthsBesideTheCentre) {
  ShownOverlay overlay;
  ASSERT_NE(overlay.view, nullptr);
  ZDLoadingView& view = *overlay.view;
  ASSERT_TRUE(view.leftView() && view.rightView() && view.centerImage());
  // One view goes through all the widths, so each layout starts from the one before. The last step
  // shrinks from 640 to 333, and tiles that were too wide must come back in.
  for (double width : {320.0, 480.0, 640.0, 333.0}) {
    SCOPED_TRACE(width);
    view.setFrame(ui::Rect::make(0, 0, width, 300));
    const ui::Rect centre = view.centerImage()->frame();
    const ui::Rect left = view.leftView()->frame();
    const ui::Rect right = view.rightView()->frame();
    // The tiles are anchored at the seam and run over at the outer side. With the centre at x =
    // 100, ceil(100 / 24) is 5, so the left view is 120 wide and starts at -20.
    EXPECT_DOUBLE_EQ(left.maxX(), centre.origin.x);
    EXPECT_DOUBLE_EQ(left.size.width, kEdgeWidth * std::ceil(centre.origin.x / kEdgeWidth));
    EXPECT_LE(left.origin.x, 0.0);
    EXPECT_DOUBLE_EQ(right.origin.x, centre.maxX());
    EXPECT_DOUBLE_EQ(right.size.width, kEdgeWidth * std::ceil((width - centre.maxX()) / kEdgeWidth));
    EXPECT_GE(right.maxX(), width);
    EXPECT_EQ(left.origin.y, 0.0);
    EXPECT_EQ(right.origin.y, 0.0);
  }
}

// ---- Message page ----

TEST_F(ZDCommonPages, ContinueOnTheMessagePage) {
  // What the page has to go on when Continue is tapped. The first two are set on the page itself;
  // for the last two it must judge by the stack it sits in.
  enum class Given { PageToPopTo, Invocation, PlainStack, ModalFlow };
  struct Case {
    const char* label;
    Given given;
  };
  for (const Case& c : {Case{"page to pop to", Given::PageToPopTo}, Case{"invocation", Given::Invocation},
                        Case{"root of a plain stack", Given::PlainStack},
                        Case{"dismissal of a modal flow", Given::ModalFlow}}) {
    SCOPED_TRACE(c.label);
    ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("ShowMessageAndReturn");
    // The second reference shares the object with loaded. If the layout gave another class, the
    // cast yields null and the assertion below stops the case.
    ns::Ref<ZDShowMessageAndReturnController> page(dynamic_cast<ZDShowMessageAndReturnController*>(loaded.get()));
    ASSERT_TRUE(page);
    auto root = ns::make<ui::ViewController>();
    auto middle = ns::make<ui::ViewController>();
    // Three pages deep, so the outcomes can be told apart: popping to a page leaves two, popping
    // to the root leaves one, and a dismissal leaves all three.
    auto stack = ZDNavigationController::navigationControllerWithRoot(root);
    stack->pushViewController(middle, false);
    stack->pushViewController(page, false);
    auto presenter = ns::make<ui::ViewController>();
    if (c.given == Given::ModalFlow) {
      ASSERT_TRUE(presenter->presentModalViewController(stack, false));
    }
    int invoked = 0;
    if (c.given == Given::PageToPopTo) page->setControllerToPopTo(middle);
    if (c.given == Given::Invocation) page->setContinueInvocation([&invoked] { ++invoked; });
    page->view();
    ASSERT_NE(page->continueButton(), nullptr);
    page->continueButton()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    // Long enough for an animated pop or dismissal to end before the outcome is read.
    advance(1.0);
    switch (c.given) {
      case Given::PageToPopTo:
        EXPECT_EQ(stack->topViewController(), middle.get());
        // The target is given up once it has been used.
        EXPECT_EQ(page->controllerToPopTo(), nullptr);
        break;
      case Given::Invocation:
        EXPECT_EQ(invoked, 1);
        // An invocation takes the place of navigation, so the page stays where it is.
        EXPECT_EQ(stack->topViewController(), page.get());
        break;
      case Given::PlainStack:
        // With nothing set and nothing presenting the stack, Continue goes past the middle page
        // down to the root.
        EXPECT_EQ(stack->viewControllers().size(), 1u);
        break;
      case Given::ModalFlow:
        EXPECT_EQ(presenter->modalViewController(), nullptr);
        EXPECT_EQ(stack->viewControllers().size(), 3u) << "the flow closes whole";
        break;
    }
  }
}

// ---- Plain table header ----

TEST_F(ZDCommonPages, PlainHeaderIsSixtyHighAcrossTheGivenViewOverAStretchedBackground) {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("PlainTableHeader");
  auto* header = dynamic_cast<ZDPlainTableHeaderController*>(loaded.get());
  ASSERT_NE(header, nullptr);
  header->view();
  ASSERT_NE(header->headerLabel(), nullptr);
  ASSERT_TRUE(header->bgView() && header->bgView()->image());
  EXPECT_EQ(header->bgView()->image()->leftCapWidth(), ZDPlainTableHeaderController::kBackgroundLeftCap);
  EXPECT_EQ(header->bgView()->image()->topCapHeight(), ZDPlainTableHeaderController::kBackgroundTopCap);
  // The origin is deliberately not zero, to show that it is copied along with the width. The
  // height of 400 is not taken over; kHeight replaces it.
  auto page = ns::make<ui::View>(ui::Rect::make(4, 8, 300, 400));
  header->resizeView(*page);
  EXPECT_EQ(header->view().frame(), ui::Rect::make(4, 8, 300, ZDPlainTableHeaderController::kHeight));
}

// ---- Trailing cells ----

TEST_F(ZDCommonPages, TrailingCellsLoadByNameWithTheirLabels) {
  ns::Ref<ui::TableViewCell> message = ZDControllerLoader::loadCell("PlainMessageTrailing");
  // A borrowed pointer into message, which must stay in scope for as long as the cell is used.
  auto* messageCell = dynamic_cast<ZDPlainMessageTrailingCell*>(message.get());
  ASSERT_NE(messageCell, nullptr);
  ASSERT_NE(messageCell->messageLabel(), nullptr);
  EXPECT_EQ(messageCell->messageLabel()->superview(), messageCell);
  ns::Ref<ui::TableViewCell> viewAll = ZDControllerLoader::loadCell("TrailingViewAll");
  auto* viewAllCell = dynamic_cast<ZDTrailingViewAllCell*>(viewAll.get());
  ASSERT_NE(viewAllCell, nullptr);
  ASSERT_NE(viewAllCell->viewAllLabel(), nullptr);
  EXPECT_NE(viewAllCell->viewAllLabel(), &viewAllCell->textLabel()) << "the layout's own label";
}

// ---- Leading cell ----

TEST_F(ZDCommonPages, LeadingCellsHeaderMakesRoomForTheIconsAndTakesItBack) {
  ns::Ref<ui::TableViewCell> loaded = ZDControllerLoader::loadCell("DefaultLeading");
  auto* cell = dynamic_cast<ZDDefaultLeadingCell*>(loaded.get());
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(cell->headerContainerView() && cell->leftIconView() && cell->rightIconView() &&
              cell->secondFromRightIconView() && cell->headerLabel());
  // The layout: a 320-wide cell, the container from 10 to 310, 30-point icons at 10, 240 and 280.
  enum class Step { None, Left, Right, Second, Both, NoRight, NoSecond, NoneRight };
  // One step on the cell and the state expected after it: x and width are those of the header's
  // container, and the two flags say which right-hand icons are visible.
  struct Case {
    const char* label;
    Step step;
    double x;
    double width;
    bool rightShown;
    bool secondShown;
  };
  // The steps act on one cell in turn, so their order matters. The left icon ends at 40, which
  // puts the container at 50. Ending at 310 it is 260 wide, at 270, before the right icon, 220,
  // and at 230, before the second, 180. The last row is 320 - 2 * 50 = 220, where switching the
  // icons off one by one gave 260.
  const Case cases[] = {
      {"as laid out", Step::None, 10, 300, false, false},
      {"left icon: 10 clear of its right edge", Step::Left, 50, 260, false, false},
      {"right icon: ends 10 before it", Step::Right, 50, 220, true, false},
      {"second icon: ends 10 before it", Step::Second, 50, 180, true, true},
      {"right off while the second shows: no growing over it", Step::NoRight, 50, 180, false, true},
      {"second off too: up to the right icon's edge", Step::NoSecond, 50, 260, false, false},
      {"both on", Step::Both, 50, 180, true, true},
      {"second off, right on: up to the second's edge", Step::NoSecond, 50, 220, true, false},
      {"both off: the cell less twice the inset", Step::NoneRight, 50, 220, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    switch (c.step) {
      case Step::None: break;
      case Step::Left: cell->enableLeftIconView(); break;
      case Step::Right: cell->enableRightIconView(); break;
      case Step::Second: cell->enableSecondFromRightIconView(); break;
      case Step::Both: cell->enableBothRightIconViews(); break;
      case Step::NoRight: cell->disableRightIconView(); break;
      case Step::NoSecond: cell->disableSecondFromRightIconView(); break;
      case Step::NoneRight: cell->disableBothRightIconViews(); break;
    }
    const ui::Rect container = cell->headerContainerView()->frame();
    EXPECT_EQ(container.origin.x, c.x);
    EXPECT_EQ(container.size.width, c.width);
    EXPECT_EQ(!cell->rightIconView()->isHidden(), c.rightShown);
    EXPECT_EQ(!cell->secondFromRightIconView()->isHidden(), c.secondShown);
  }
}

TEST_F(ZDCommonPages, LeadingCellsLeftIconRunsTheTargetsSelectorOnlyWithBoth) {
  ns::Ref<ui::TableViewCell> loaded = ZDControllerLoader::loadCell("DefaultLeading");
  auto* cell = dynamic_cast<ZDDefaultLeadingCell*>(loaded.get());
  ASSERT_NE(cell, nullptr);
  cell->enableLeftIconView();
  auto target = ns::make<ns::Object>();
  // Records the object each run was handed. The pointers are only compared, which is enough to
  // show that the selector received the target itself.
  std::vector<ns::Object*> ran;
  // Three taps: with neither part set, with a target alone, then with both. The single entry
  // expected below shows that the first two ran nothing.
  cell->leftIconView()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  cell->setCallbackTarget(target.get());
  cell->leftIconView()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  cell->setLeftIconSelector([&ran](ns::Object& on) { ran.push_back(&on); });
  cell->leftIconView()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_EQ(ran, std::vector<ns::Object*>{target.get()});
  // Drops this test's reference. Had the cell held one of its own, the next tap would run the
  // selector again and the count would reach 2.
  target = nullptr;
  cell->leftIconView()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_EQ(ran.size(), 1u) << "the target is not kept";
}

// ---- Goldens ----

TEST_F(ZDCommonPages, DeadEndPageLooksRight) {
  bundle_.gameArt();
  ns::Ref<ZDDeadEndErrorController> page = ZDDeadEndErrorController::deadEndErrorWithMessageAndOfflineButton(
      "The server could not be reached. Check your connection and try again.");
  ASSERT_TRUE(page);
  page->view();
  page->viewWillAppear(false);
  auto root = ns::make<ui::View>(page->view().frame());
  // An opaque backdrop gives the see-through parts of the page a fixed colour in the golden.
  root->setBackgroundColour(ui::Colour{0.12, 0.2, 0.16, 1});
  root->addSubview(ns::Ref<ui::View>(&page->view()));
  ui_test::expectGolden(*root, "zd_dead_end_page");
}

TEST_F(ZDCommonPages, LoadingOverlayLooksRight) {
  bundle_.gameArt();
  ShownOverlay overlay;
  ASSERT_NE(overlay.view, nullptr);
  overlay.parent->setBackgroundColour(ui::Colour{0.6, 0.7, 0.8, 1});
  // The clock is not advanced in this case, so the overlay is shown without its transition and
  // must stand in its end position at once.
  overlay.controller->showLoadingScreen(false);
  ui_test::expectGolden(*overlay.parent, "zd_loading_overlay");
}

}  // namespace
