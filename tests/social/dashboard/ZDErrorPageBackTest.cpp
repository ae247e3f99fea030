// Going back from an error page: past the pages whose load failed and that would ask again as soon
// as they show, to the nearest page that would not, named on the back button; no back button when
// there is none. The loading cover of the failed load is gone once the error page shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/time/ManualClock.h"
#include "platform/ui/views/Animations.h"
#include "platform/ui/views/NavigationBar.h"
#include "platform/ui/views/NavigationItem.h"
#include "platform/ui/views/Window.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/dashboard/navigation/ZDRetryingPage.h"
#include "social/dashboard/pages/ZDDeadEndErrorController.h"
#include "social/dashboard/pages/ZDLoadingView.h"
#include "tests/social/dashboard/ZDDashboardInterface.h"

namespace {

// A page whose last load failed, or not.
class Page final : public ui::ViewController, public ZDRetryingPage {
 public:
  Page(const std::string& title, bool failed) : failed_(failed) { setTitle(title); }
  bool retriesFailedLoadWhenShown() override { return failed_; }

 private:
  bool failed_;
};

class ZDErrorPageBack : public ::testing::Test {
 protected:
  void SetUp() override {
    ns::RunLoop::main().setClock(clock_);
    ui::Animations::shared().clear();
  }
  void TearDown() override {
    window_->setRootViewController(nullptr);
    clock_->advance(2.0);
    ns::RunLoop::main().runUntilIdle();
    ns::RunLoop::main().setClock(nullptr);
  }
  static void advance(double seconds) { ns::RunLoop::main().advanceClock(seconds); }

  // A stack on screen holding pages of those titles (a failed one marked "!"), the error page
  // pushed on top of them, animated, as the facade pushes it.
  ns::Ref<ZDNavigationController> stackWithErrorOver(const std::vector<std::string>& pages) {
    std::vector<ns::Ref<ui::ViewController>> made;
    for (const std::string& title : pages) made.push_back(ns::make<Page>(title, title.ends_with("!")));
    auto stack = ZDNavigationController::navigationControllerWithRoot(made.front());
    window_->setRootViewController(stack);
    for (size_t i = 1; i < made.size(); ++i) stack->pushViewController(made[i], false);
    advance(0.5);
    stack->pushViewController(ZDDeadEndErrorController::deadEndErrorWithMessage("It broke"), true);
    advance(0.5);
    return stack;
  }

  ScopedDashboardInterface interface_;
  std::shared_ptr<plat::ManualClock> clock_ = std::make_shared<plat::ManualClock>();
  ns::Ref<ui::Window> window_ = ns::make<ui::Window>(ui::Rect::make(0, 0, 320, 480));
};

TEST_F(ZDErrorPageBack, BackPassesTheFailedPagesByAndNamesWhereItGoes) {
  const struct {
    std::vector<std::string> pages;
    const char* backCaption;  // null: no back button
    const char* topAfterBack;
  } cases[] = {
      {{"Games", "Leaderboards!"}, "Games", "Games"},
      {{"Games", "Fan Club", "Suggestions!"}, "Fan Club", "Fan Club"},
      {{"Games", "Fan Club!", "Suggestions!"}, "Games", "Games"},
      {{"Games", "Leaderboards"}, "Leaderboards", "Leaderboards"},
      {{"Friends!"}, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pages.back());
    ns::Ref<ZDNavigationController> stack = stackWithErrorOver(c.pages);
    ASSERT_EQ(stack->viewControllers().size(), c.pages.size() + 1);
    ui::Button* back = stack->navigationBar().backButton();
    if (c.backCaption == nullptr) {
      EXPECT_TRUE(back == nullptr || back->isHidden()) << "nowhere to go back to";
      EXPECT_TRUE(stack->topViewController()->navigationItem().hidesBackButton());
      continue;
    }
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->title(), c.backCaption);
    ASSERT_TRUE(back->sendTouchUpInside());
    advance(0.5);
    EXPECT_EQ(stack->topViewController()->title(), c.topAfterBack);
  }
}

TEST_F(ZDErrorPageBack, ThePageBackLeadsToNamesItsOwnPageAgainOnceTheErrorPageIsGone) {
  ns::Ref<ZDNavigationController> stack = stackWithErrorOver({"Games", "Fan Club", "Suggestions!"});
  ASSERT_TRUE(stack->navigationBar().backButton()->sendTouchUpInside());
  advance(0.5);
  ASSERT_EQ(stack->topViewController()->title(), "Fan Club");
  stack->pushViewController(ns::make<Page>("Favourite", false), false);
  ASSERT_NE(stack->navigationBar().backButton(), nullptr);
  EXPECT_EQ(stack->navigationBar().backButton()->title(), "Fan Club");
}

TEST_F(ZDErrorPageBack, TheFailedLoadsCoverIsGoneWhenTheErrorPageShows) {
  ns::Ref<ZDNavigationController> stack = stackWithErrorOver({"Games"});
  stack->popViewControllerAnimated(false);
  stack->pushViewController(ns::make<Page>("Leaderboards!", true), false);
  stack->showLoadingIndicator();
  advance(0.5);
  // The load fails: the page hides the cover, which starts sliding away, and the error page comes.
  stack->hideLoadingIndicator();
  advance(0.1);
  stack->pushViewController(ZDDeadEndErrorController::deadEndErrorWithMessage("It broke"), true);
  size_t covers = 0;
  for (const ns::Ref<ui::View>& view : stack->loadingViewParent()->subviews())
    covers += dynamic_cast<ZDLoadingView*>(view.get()) != nullptr ? 1 : 0;
  EXPECT_EQ(covers, 0u) << "no loading cover slides away over the error page";
}

}  // namespace
