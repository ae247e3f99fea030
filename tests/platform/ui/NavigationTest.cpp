// Navigation stacks: appearance calls and slides of push, pop and pop-to on screen and off it, the
// top page refitted when the stack is resized, the delegate, the bar's items and back button, bar
// button actions, memory warnings and sliding modals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/TestDriver.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextDrawing.h"
#include "platform/ui/views/NavigationController.h"
#include "platform/ui/views/NavigationItem.h"
#include "platform/ui/views/Window.h"
#include "tests/platform/ui/ControllerJournal.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

using ui_test::JournalController;
using Journal = std::vector<std::string>;

// Drives a navigation stack through pushes, pops, resizing, memory warnings and modals, and
// compares the exact order of the calls this causes. The pages and this delegate write to one
// journal, so entries from different objects can be checked against each other. A change on screen
// runs from load and the "will" calls to the "did" calls, which in an animated one wait until the
// virtual clock has passed the slide's length. Most tests call showStack first, which puts the
// stack in the window and empties the journal.
class DelegateJournal final : public ui::NavigationControllerDelegate {
 public:
  explicit DelegateJournal(Journal* journal) : journal_(journal) {}
  void navigationControllerWillShowViewController(ui::NavigationController&, ui::ViewController& shown,
                                                  bool) override {
    journal_->push_back("delegate:willShow " + shown.title());
  }
  void navigationControllerDidShowViewController(ui::NavigationController&, ui::ViewController& shown,
                                                 bool) override {
    journal_->push_back("delegate:didShow " + shown.title());
  }

 private:
  Journal* journal_;
};

class NavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = ns::make<JournalController>("root", &journal_);
    // The stack starts with its root page but is not yet in the window, which lets tests choose
    // between a stack on screen and one off it.
    stack_ = ns::make<ui::NavigationController>(root_);
    stack_->setDelegate(&delegate_);
    window_ = ns::make<ui::Window>(ui::Screen::mainScreen().bounds());
    window_->makeKeyAndVisible();
  }
  // Takes the stack off screen while journal_ and delegate_ still exist; pages and stack were
  // given plain pointers to them.
  void TearDown() override { window_->setRootViewController(nullptr); }

  ns::Ref<JournalController> page(const std::string& name) { return ns::make<JournalController>(name, &journal_); }

  // Puts the stack on screen and forgets what that said.
  void showStack() {
    window_->setRootViewController(stack_);
    journal_.clear();
  }

  ui_test::VirtualClock clock_;
  Journal journal_;
  DelegateJournal delegate_{&journal_};
  ns::Ref<JournalController> root_;
  ns::Ref<ui::NavigationController> stack_;
  ns::Ref<ui::Window> window_;
};

TEST_F(NavigationTest, AStackShownByTheWindowTellsItsTopPageAndTheDelegateInOrder) {
  window_->setRootViewController(stack_);
  // The page loads before the delegate hears of it, and the page's own appearance calls fall
  // between the delegate's two.
  EXPECT_EQ(journal_, (Journal{"root:load", "delegate:willShow root", "root:willAppear", "root:didAppear",
                               "delegate:didShow root"}));
  EXPECT_EQ(stack_->view().frame(), ui::Screen::mainScreen().applicationFrame());
  // The bar takes 44 of the 460 points in the stack's view, leaving 416.
  EXPECT_EQ(root_->view().frame(), ui::Rect::make(0, 44, 320, 416)) << "below the bar";
  EXPECT_EQ(root_->navigationController(), stack_.get());
}

TEST_F(NavigationTest, WhenTheStackIsResizedItsTopPageFillsTheAreaBelowTheBarAgainWhateverItsOwnMask) {
  showStack();
  // With no mask, plain autoresizing would leave the page 416 high. A new height can then only
  // come from the stack laying out its top page itself.
  root_->view().setAutoresizingMask(ui::kAutoresizingNone);
  // As a container shorter than the screen sizes the stack it shows, after the stack has loaded.
  stack_->view().setFrame(ui::Rect::make(0, 20, 320, 420));
  window_->layoutIfNeeded();
  // 420 less the bar's 44 is 376. Once the bar is hidden, the page starts at 0 and gets the full
  // 400.
  EXPECT_EQ(root_->view().frame(), ui::Rect::make(0, 44, 320, 376));
  stack_->setNavigationBarHidden(true, false);
  stack_->view().setFrame(ui::Rect::make(0, 20, 320, 400));
  window_->layoutIfNeeded();
  EXPECT_EQ(root_->view().frame(), ui::Rect::make(0, 0, 320, 400));
}

TEST_F(NavigationTest, AnAnimatedPushSlidesTheNewPageInAndEndsEachCallOnce) {
  showStack();
  auto detail = page("detail");
  ASSERT_TRUE(stack_->pushViewController(detail, true));
  // Only the opening calls have been made; the "did" calls belong to the end of the slide.
  EXPECT_EQ(journal_, (Journal{"detail:load", "delegate:willShow detail", "root:willDisappear", "detail:willAppear"}));
  EXPECT_TRUE(stack_->isTransitioning());
  clock_.advance(ui::NavigationController::kSlideSeconds / 2);
  const double midway = detail->view().presentationFrame().origin.x;
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 320);
  EXPECT_LT(root_->view().presentationFrame().origin.x, 0) << "the old page leaves to the left";
  // One and a half slide lengths have now passed in all, safely beyond the end. The full
  // comparison shows that each closing call came once.
  clock_.advance(ui::NavigationController::kSlideSeconds);
  EXPECT_EQ(journal_, (Journal{"detail:load", "delegate:willShow detail", "root:willDisappear", "detail:willAppear",
                               "root:didDisappear", "detail:didAppear", "delegate:didShow detail"}));
  EXPECT_FALSE(stack_->isTransitioning());
  EXPECT_EQ(detail->view().frame(), ui::Rect::make(0, 44, 320, 416));
  EXPECT_EQ(root_->view().superview(), nullptr) << "the page below is off screen";
  EXPECT_EQ(detail->navigationController(), stack_.get());

  journal_.clear();
  // The popped page is handed back. Root logs no load this time, because leaving the screen did
  // not unload its view.
  EXPECT_EQ(stack_->popViewControllerAnimated(true), detail);
  clock_.advance(ui::NavigationController::kSlideSeconds + 0.01);
  EXPECT_EQ(journal_, (Journal{"delegate:willShow root", "detail:willDisappear", "root:willAppear",
                               "detail:didDisappear", "root:didAppear", "delegate:didShow root"}));
  EXPECT_EQ(detail->navigationController(), nullptr);
  EXPECT_EQ(detail->view().superview(), nullptr);
  EXPECT_EQ(stack_->viewControllers().size(), 1u);
}

// Two buttons side by side on the coming page; a tap where one is drawn while the page slides in
// presses that one, though where the page will stand the other lies under the finger.
TEST_F(NavigationTest, ATapDuringASlideLandsOnWhatIsDrawnUnderTheFinger) {
  showStack();
  auto detail = page("detail");
  std::vector<std::string> pressed;
  const auto button = [&](const std::string& name, double x) {
    auto made = ns::make<ui::Button>(name, ui::Rect::make(x, 100, 130, 60));
    // The name is captured by value because the action runs after this lambda has returned;
    // pressed lives in the test and is captured by reference.
    made->addAction([&pressed, name](ui::Control&, unsigned) { pressed.push_back(name); },
                    ui::kControlEventTouchUpInside);
    detail->view().addSubview(made);
    return made;
  };
  // At rest the buttons cover x 20 to 150 and 170 to 300 of the page.
  const ns::Ref<ui::Button> left = button("left", 20);
  button("right", 170);
  ASSERT_TRUE(stack_->pushViewController(detail, true));
  // Step frames until the page has come a third of its way: the left button is drawn where the
  // right one will stand.
  while (detail->view().presentationFrame().origin.x > 150) clock_.advance(1.0 / 60);
  ASSERT_TRUE(stack_->isTransitioning());
  // The left button's centre rests at 20 + 65 = 85. With the page still at 140, say, it is drawn
  // at 225, inside the right button's resting place. A hit test using final frames would press
  // "right".
  const ui::Point drawn = ui::TestDriver::centreOf(*left);
  EXPECT_GT(drawn.x, 170) << "over the right button's place at rest";
  EXPECT_TRUE(ui::TestDriver(*window_).tap(drawn));
  EXPECT_EQ(pressed, std::vector<std::string>{"left"});
  clock_.advance(ui::NavigationController::kSlideSeconds);
}

TEST_F(NavigationTest, PopToSkipsTheMiddlePagesAndPopToRootReturnsTheCount) {
  showStack();
  auto a = page("a"), b = page("b"), c = page("c");
  for (const auto& p : {a, b, c}) ASSERT_TRUE(stack_->pushViewController(p, false));
  // A page may stand on the stack only once, and null is no page: both pushes return false and
  // change nothing.
  EXPECT_FALSE(stack_->pushViewController(b, false)) << "already on the stack";
  EXPECT_FALSE(stack_->pushViewController(nullptr, false));
  journal_.clear();

  // Popped pages come back from the bottom up: b, then c. The journal has no entry for b, since it
  // was covered and had no appearance to end; only c leaves and a returns.
  const std::vector<ns::Ref<ui::ViewController>> popped = stack_->popToViewController(a.get(), false);
  ASSERT_EQ(popped.size(), 2u);
  EXPECT_EQ(popped[0], b);
  EXPECT_EQ(popped[1], c);
  EXPECT_EQ(journal_, (Journal{"delegate:willShow a", "c:willDisappear", "a:willAppear", "c:didDisappear",
                               "a:didAppear", "delegate:didShow a"}));
  EXPECT_TRUE(stack_->popToViewController(a.get(), false).empty()) << "the top itself";
  EXPECT_TRUE(stack_->popToViewController(c.get(), false).empty()) << "not on the stack";
  // Root and a are left, so one page is popped; the second call finds the root alone and returns
  // 0.
  EXPECT_EQ(stack_->popToRootViewControllerAnimated(false), 1u);
  EXPECT_EQ(stack_->popToRootViewControllerAnimated(false), 0u);
  EXPECT_EQ(stack_->popViewControllerAnimated(false), nullptr) << "the root stays";
}

TEST_F(NavigationTest, AChangeDuringASlideEndsThatSlidesCallsFirst) {
  showStack();
  auto a = page("a"), b = page("b");
  ASSERT_TRUE(stack_->pushViewController(a, true));
  clock_.advance(0.1);
  // The first slide is cut short here. Its three closing calls have to come before "b:load", so
  // that a has fully appeared before it is told to disappear.
  ASSERT_TRUE(stack_->pushViewController(b, true));
  clock_.advance(1.0);
  EXPECT_EQ(journal_, (Journal{"a:load", "delegate:willShow a", "root:willDisappear", "a:willAppear",
                               "root:didDisappear", "a:didAppear", "delegate:didShow a", "b:load",
                               "delegate:willShow b", "a:willDisappear", "b:willAppear", "a:didDisappear",
                               "b:didAppear", "delegate:didShow b"}));
}

TEST_F(NavigationTest, OffScreenTheStackChangesSilently) {
  auto a = page("a");
  // The stack was not given to the window. The push loads the page, but no appearance or delegate
  // call follows, and the animation asked for does not start a transition.
  ASSERT_TRUE(stack_->pushViewController(a, true));
  EXPECT_EQ(stack_->popViewControllerAnimated(true), a);
  EXPECT_EQ(journal_, (Journal{"a:load"}));
  EXPECT_FALSE(stack_->isTransitioning());
}

TEST_F(NavigationTest, TheBarShowsTheTopItemAndABackButtonNamedAfterThePageBelow) {
  showStack();
  root_->setTitle("Scores");
  auto detail = page("Detail");
  ASSERT_TRUE(stack_->pushViewController(detail, false));
  ui::NavigationBar& bar = stack_->navigationBar();
  ASSERT_NE(bar.backButton(), nullptr);
  EXPECT_EQ(bar.backButton()->title(), "Scores");
  ui::TestDriver driver(*window_);
  EXPECT_NE(driver.findWithText("Detail"), nullptr) << "the title";

  struct Case {
    const char* what;
    std::function<void()> change;
    // No value means that the bar shows no back button.
    std::optional<std::string> caption;
  };
  // The cases run in order and build on each other: the second removes the back item set by the
  // first, and the fourth undoes the hiding of the third before adding a left item. Changing their
  // order would change the results.
  const Case cases[] = {
      {"the item below names its back item",
       [&] { root_->navigationItem().setBackBarButtonItem(ns::make<ui::BarButtonItem>("List", ui::BarButtonItemStyle::Bordered)); },
       "List"},
      {"no title below",
       [&] {
         root_->navigationItem().setBackBarButtonItem(nullptr);
         root_->setTitle("");
       },
       "Back"},
      {"the top item hides it", [&] { detail->navigationItem().setHidesBackButton(true); }, std::nullopt},
      {"a left item takes its place",
       [&] {
         detail->navigationItem().setHidesBackButton(false);
         detail->navigationItem().setLeftBarButtonItem(ns::make<ui::BarButtonItem>(ui::BarButtonSystemItem::Cancel));
       },
       std::nullopt},
  };
  for (const Case& c : cases) {
    c.change();
    ui::Button* back = bar.backButton();
    // A missing button becomes an empty optional, so one comparison covers both its absence and
    // its caption.
    EXPECT_EQ(back != nullptr ? std::optional(back->title()) : std::nullopt, c.caption) << c.what;
  }
  EXPECT_NE(driver.findWithText("Cancel"), nullptr);

  // Without the left item the back button returns, and it is needed for the tap that follows.
  detail->navigationItem().setLeftBarButtonItem(nullptr);
  ASSERT_NE(bar.backButton(), nullptr);
  journal_.clear();
  EXPECT_TRUE(driver.tapView(*bar.backButton()));
  clock_.advance(ui::NavigationController::kSlideSeconds + 0.01);
  EXPECT_EQ(stack_->topViewController(), root_.get()) << "the back button pops, animated";
  // The second case emptied root's title, so nothing follows the space in this entry.
  EXPECT_EQ(journal_.back(), "delegate:didShow ");

  stack_->setNavigationBarHidden(true, false);
  EXPECT_TRUE(bar.isHidden());
  EXPECT_EQ(root_->view().frame(), ui::Rect::make(0, 0, 320, 460));
}

TEST_F(NavigationTest, ATitleTooWideToCentreBesideAWideBackButtonTakesTheRoomBesideIt) {
  showStack();
  root_->setTitle("Free kicks");
  ui::NavigationBar& bar = stack_->navigationBar();
  struct Case {
    const char* title;
    bool centred;
  };
  // The back button is named after root, "Free kicks", and stays equally wide in both cases; only
  // the title's length decides whether centring would make the two overlap.
  for (const Case& c : {Case{"Ada", true}, Case{"Ada's Profile", false}}) {
    SCOPED_TRACE(c.title);
    ASSERT_TRUE(stack_->pushViewController(page(c.title), false));
    // The title's frame is read directly below, so the layout cannot be left to a later turn.
    bar.layoutIfNeeded();
    auto* title = dynamic_cast<ui::Label*>(ui::TestDriver(*window_).findWithText(c.title));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(bar.backButton(), nullptr);
    const ui::Rect frame = title->frame();
    EXPECT_GE(frame.minX(), bar.backButton()->frame().maxX());
    EXPECT_GE(frame.size.width, ui::sizeWithFont(c.title, title->font()).width) << "the whole title shows";
    // Compares two truths: whether the title's middle is exactly the bar's middle, and whether
    // this case expects it.
    EXPECT_EQ(frame.midX() == bar.bounds().size.width / 2, c.centred);
    // Back to root, so that the next title again stands beside the same back button.
    stack_->popViewControllerAnimated(false);
  }
}

TEST_F(NavigationTest, BarButtonsSendTheirActionWhileTheirTargetLivesAndClassActionsAlways) {
  showStack();
  int sent = 0;
  auto item = ns::make<ui::BarButtonItem>("Edit", ui::BarButtonItemStyle::Bordered);
  {
    // The target serves only as a lifetime: the action does not touch it, and it goes at the end
    // of this block while the item lives on.
    auto target = ns::make<ns::Object>();
    item->setAction([&sent](ui::BarButtonItem&) { ++sent; }, target.get());
    root_->navigationItem().setRightBarButtonItem(item);
    ui::TestDriver driver(*window_);
    ASSERT_NE(item->view(), nullptr) << "the bar shows it";
    EXPECT_TRUE(driver.tapView(*item->view()));
    EXPECT_EQ(sent, 1);
    // A disabled item refuses to send and reports false. sent stays at 1, which the final count of
    // 2 confirms.
    item->setEnabled(false);
    EXPECT_FALSE(item->sendAction());
    item->setEnabled(true);
  }
  EXPECT_FALSE(item->sendAction()) << "its target is gone";
  // Without a target argument the action is not tied to any object's life, so it is sent again.
  item->setAction([&sent](ui::BarButtonItem&) { ++sent; });
  EXPECT_TRUE(item->sendAction()) << "a class-level action has no target to lose";
  EXPECT_EQ(sent, 2);

  const std::pair<ui::BarButtonSystemItem, const char*> captions[] = {
      {ui::BarButtonSystemItem::Done, "Done"}, {ui::BarButtonSystemItem::Cancel, "Cancel"},
      {ui::BarButtonSystemItem::Edit, "Edit"}, {ui::BarButtonSystemItem::Add, "+"},
      {ui::BarButtonSystemItem::Compose, "\u270E"}, {ui::BarButtonSystemItem::Refresh, "\u21BB"}};
  for (const auto& [system, caption] : captions) {
    EXPECT_EQ(ns::make<ui::BarButtonItem>(system)->caption(), caption) << static_cast<int>(system);
  }
  EXPECT_EQ(ns::make<ui::BarButtonItem>(ui::BarButtonSystemItem::Done)->style(), ui::BarButtonItemStyle::Done);
}

TEST_F(NavigationTest, AMemoryWarningUnloadsThePagesBelowTheTop) {
  showStack();
  auto a = page("a"), b = page("b");
  ASSERT_TRUE(stack_->pushViewController(a, false));
  ASSERT_TRUE(stack_->pushViewController(b, false));
  journal_.clear();
  // The warning arrives as a posted notification; nothing here calls the stack or its pages
  // directly.
  ns::NotificationCenter::defaultCenter().postNotification(ui::kApplicationDidReceiveMemoryWarningNotification,
                                                           nullptr);
  // Pages unload from the bottom up. The top page b is on screen and keeps its view.
  EXPECT_EQ(journal_, (Journal{"root:unload", "a:unload"}));
  EXPECT_FALSE(a->isViewLoaded());
  EXPECT_TRUE(b->isViewLoaded());
  journal_.clear();
  stack_->popViewControllerAnimated(false);
  // The pop needs a's view again, so the load comes ahead of the delegate and appearance calls.
  EXPECT_EQ(journal_.front(), "a:load") << "the page loads again when it comes back";
}

TEST_F(NavigationTest, AnAnimatedModalSlidesUpOverTheWindowAndBackDown) {
  showStack();
  auto modal = page("modal");
  ASSERT_TRUE(root_->presentModalViewController(modal, true));
  const ui::Rect area = ui::Screen::mainScreen().applicationFrame();
  // The modal's view goes into the window itself, not into the presenting page's view, and so can
  // cover the stack and its bar.
  EXPECT_EQ(modal->view().superview(), window_.get());
  // The presenting page gets no disappearance call, and didAppear waits for the end of the slide.
  EXPECT_EQ(journal_, (Journal{"modal:load", "modal:willAppear"}));
  // Halfway up, the top edge is below its final place but already above the bottom of the area.
  clock_.advance(ui::ViewController::kModalSlideSeconds / 2);
  EXPECT_GT(modal->view().presentationFrame().origin.y, area.origin.y);
  EXPECT_LT(modal->view().presentationFrame().origin.y, area.maxY());
  clock_.advance(ui::ViewController::kModalSlideSeconds);
  EXPECT_EQ(journal_.back(), "modal:didAppear");
  EXPECT_EQ(modal->view().frame(), area);

  journal_.clear();
  root_->dismissModalViewControllerAnimated(true);
  EXPECT_EQ(journal_, (Journal{"modal:willDisappear"}));
  // The view has to stay in the window until the slide down is over; it is removed only then, when
  // didDisappear is logged.
  EXPECT_EQ(modal->view().superview(), window_.get()) << "still sliding";
  clock_.advance(ui::ViewController::kModalSlideSeconds + 0.01);
  EXPECT_EQ(journal_, (Journal{"modal:willDisappear", "modal:didDisappear"}));
  EXPECT_EQ(modal->view().superview(), nullptr);
}

}  // namespace
