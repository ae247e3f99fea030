// Modal presentation between view controllers: who holds whom, appearance calls, refusals and the
// dismissal chain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/system/Screen.h"
#include "platform/ui/views/ViewController.h"
#include "tests/platform/ui/ControllerJournal.h"

namespace {

using RecordingController = ui_test::JournalController;

// Presents and dismisses controllers that write their calls to a journal, then checks the links
// between them, their reference counts and the order of the calls. The controllers of a test share
// one vector, passed by address, so the entries show the order across controllers as well as
// within one. The vector is declared before them and so outlives the test's own references. A last
// test moves a plain view between superviews.
TEST(ViewControllerTest, DefaultViewCoversTheApplicationFrameAndLoadsOnce) {
  std::vector<std::string> journal;
  auto controller = ns::make<RecordingController>("root", &journal);
  EXPECT_FALSE(controller->isViewLoaded());
  ui::View& view = controller->view();
  EXPECT_EQ(&view, &controller->view());
  EXPECT_EQ(view.frame(), ui::Screen::mainScreen().applicationFrame());
  EXPECT_EQ(journal, std::vector<std::string>{"root:load"});
}

TEST(ViewControllerTest, PresentAndDismissLinkParentAndChild) {
  std::vector<std::string> journal;
  auto root = ns::make<RecordingController>("root", &journal);
  auto child = ns::make<RecordingController>("child", &journal);

  // Asserted, because the link and count checks below mean nothing if the presentation was
  // refused.
  ASSERT_TRUE(root->presentModalViewController(child, true));
  EXPECT_EQ(root->modalViewController(), child.get());
  EXPECT_EQ(child->parentViewController(), root.get());
  EXPECT_EQ(child->retainCount(), 2);  // the test's and the presenter's

  // A presented screen closes itself through its parent.
  child->dismissModalViewControllerAnimated(false);
  EXPECT_EQ(root->modalViewController(), nullptr);
  EXPECT_EQ(child->parentViewController(), nullptr);
  EXPECT_EQ(child->retainCount(), 1);
  // The view loads before the child is told it will appear. There is no root entry: the journal
  // shows neither a load nor an appearance call for the presenter.
  EXPECT_EQ(journal, (std::vector<std::string>{"child:load", "child:willAppear", "child:didAppear",
                                               "child:willDisappear", "child:didDisappear"}));
}

TEST(ViewControllerTest, RefusesASecondChildAndAChildPresentedElsewhere) {
  std::vector<std::string> journal;
  auto root = ns::make<RecordingController>("root", &journal);
  auto other = ns::make<RecordingController>("other", &journal);
  auto first = ns::make<RecordingController>("first", &journal);
  auto second = ns::make<RecordingController>("second", &journal);

  EXPECT_FALSE(root->presentModalViewController(nullptr, false));
  // A controller cannot present itself, which would make it its own parent.
  EXPECT_FALSE(root->presentModalViewController(root, false));
  ASSERT_TRUE(root->presentModalViewController(first, false));
  EXPECT_FALSE(root->presentModalViewController(second, false));
  // The first controller already has root as its parent, so another presenter is refused and the
  // existing link stays.
  EXPECT_FALSE(other->presentModalViewController(first, false));
  EXPECT_EQ(root->modalViewController(), first.get());
  EXPECT_EQ(second->parentViewController(), nullptr);
  // A refusal leaves the controller as it was: no parent and no view loaded.
  EXPECT_FALSE(second->isViewLoaded());
}

TEST(ViewControllerTest, DismissingClosesTheWholeChainAndNothingIsANoOp) {
  std::vector<std::string> journal;
  auto root = ns::make<RecordingController>("root", &journal);
  root->dismissModalViewControllerAnimated(true);  // nothing presented, no parent

  auto middle = ns::make<RecordingController>("middle", &journal);
  auto top = ns::make<RecordingController>("top", &journal);
  ASSERT_TRUE(root->presentModalViewController(middle, false));
  ASSERT_TRUE(middle->presentModalViewController(top, false));
  // Drops the entries written while presenting, so the comparison below covers the dismissal
  // alone.
  journal.clear();

  root->dismissModalViewControllerAnimated(false);
  EXPECT_EQ(root->modalViewController(), nullptr);
  EXPECT_EQ(middle->modalViewController(), nullptr);
  EXPECT_EQ(top->parentViewController(), nullptr);
  // The chain closes from the top down: top finishes both of its calls before middle gets its
  // first.
  EXPECT_EQ(journal, (std::vector<std::string>{"top:willDisappear", "top:didDisappear",
                                               "middle:willDisappear", "middle:didDisappear"}));
}

TEST(ViewControllerTest, ReleasingThePresenterLeavesTheChildWithoutAParent) {
  std::vector<std::string> journal;
  auto child = ns::make<RecordingController>("child", &journal);
  {
    // The only reference the test holds to the presenter ends with this block, while the child
    // lives on outside it. The child's parent link must therefore not keep the presenter alive,
    // and has to be cleared when it goes.
    auto root = ns::make<RecordingController>("root", &journal);
    ASSERT_TRUE(root->presentModalViewController(child, false));
  }
  EXPECT_EQ(child->parentViewController(), nullptr);
  child->dismissModalViewControllerAnimated(false);  // must not reach the gone presenter
}

TEST(ViewTest, SubviewsMoveBetweenSuperviewsAndCentreKeepsTheSize) {
  auto a = ns::make<ui::View>(ui::Rect::make(0, 0, 100, 100));
  auto b = ns::make<ui::View>(ui::Rect::make(0, 0, 50, 50));
  auto leaf = ns::make<ui::View>(ui::Rect::make(0, 0, 10, 20));
  a->addSubview(leaf);
  // Adding to a second superview takes the leaf out of the first, with no separate removal.
  b->addSubview(leaf);
  EXPECT_TRUE(a->subviews().empty());
  ASSERT_EQ(b->subviews().size(), 1u);
  EXPECT_EQ(leaf->superview(), b.get());
  leaf->setCenter(ui::Point{25, 25});
  // The origin is the centre less half the size: 25 - 10 / 2 = 20 across and 25 - 20 / 2 = 15
  // down.
  EXPECT_EQ(leaf->frame(), ui::Rect::make(20, 15, 10, 20));
  leaf->removeFromSuperview();
  EXPECT_EQ(leaf->superview(), nullptr);
  // Only the test's own reference is left, so neither superview still holds the leaf.
  EXPECT_EQ(leaf->retainCount(), 1);
}

}  // namespace
