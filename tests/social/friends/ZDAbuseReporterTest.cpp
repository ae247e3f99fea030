// Abuse reports: nothing without a user, nothing on "Cancel", and on "Yes, Report" the loading
// screen around one abuse flag whose parameters name the kind of report.
#include <gtest/gtest.h>

#include "platform/ui/alerts/ActionSheet.h"
#include "social/core/hooks/ZDAbuseReporter.h"
#include "social/core/hooks/ZDLoadingScreenHost.h"
#include "social/core/hooks/ZDRootControllerBase.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "tests/social/friends/FriendsFixture.h"

namespace {

using friends_test::FriendsFixture;
using road_test::ownParameters;
using Params = standin::NameValueList;

// A page that records its loading screen being shown and hidden.
class ReportingPage final : public ui::ViewController, public ZDLoadingScreenHost {
 public:
  void showLoadingScreen() override { events.push_back("show"); }
  void hideLoadingScreen() override { events.push_back("hide"); }
  std::vector<std::string> events;
};

// Puts a recording page on screen for each test and gives the tests the shared steps of finding
// the confirmation sheet and confirming it.
class AbuseReporter : public FriendsFixture {
 protected:
  void SetUp() override {
    FriendsFixture::SetUp();
    page_ = ns::make<ReportingPage>();
    // The reporter shows its sheet in the root controller's view, as confirmation() checks, so a
    // root must be presented first.
    ZuraDuzav::presentRootControllerWithModal(ZDNavigationController::navigationControllerWithRoot(page_));
  }
  void TearDown() override {
    // Visible sheets are shared by the whole process. One left open by a failed test is dismissed
    // with index 1, "Cancel", so that the next test does not count it.
    for (const auto& sheet : ui::ActionSheet::visibleSheets()) sheet->dismissWithClickedButtonIndex(1, false);
    page_ = nullptr;
    FriendsFixture::TearDown();
  }

  // The one sheet showing, checked for its title and buttons, or null.
  static ns::Ref<ui::ActionSheet> confirmation() {
    const auto sheets = ui::ActionSheet::visibleSheets();
    // No sheet or more than one gives null, so callers must test the result before pressing a
    // button.
    if (sheets.size() != 1) return nullptr;
    const ns::Ref<ui::ActionSheet>& sheet = sheets[0];
    EXPECT_EQ(sheet->title(), "Are you sure you want to submit an abuse report?");
    EXPECT_EQ(sheet->buttonTitleAtIndex(0), "Yes, Report");
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), "Cancel");
    EXPECT_EQ(sheet->numberOfButtons(), 2);
    EXPECT_EQ(sheet->shownInView().get(), &ZuraDuzav::getRootController()->view());
    return sheet;
  }

  // Confirms the report on the sheet and answers the abuse flag request the stand-in received.
  standin::RecordedRequest confirmAndSend() {
    const ns::Ref<ui::ActionSheet> sheet = confirmation();
    EXPECT_TRUE(sheet);
    if (!sheet) return {};
    EXPECT_TRUE(sheet->pressButton(0));
    // The loading screen appears during the button press itself, before the run loop has delivered
    // an answer.
    EXPECT_EQ(page_->events, std::vector<std::string>({"show"}));
    // The hide arrives only once the main run loop has handled the reply, so the loop is pumped
    // until two events are there.
    EXPECT_TRUE(test_support::pumpMainRunLoopUntil([&] { return page_->events.size() == 2; }));
    EXPECT_EQ(page_->events, std::vector<std::string>({"show", "hide"}));
    EXPECT_TRUE(ui::ActionSheet::visibleSheets().empty());
    const auto requests = server_.requests();
    // Only a single request is returned. With none or several, the empty record makes the caller's
    // checks fail.
    return requests.size() == 1 ? requests[0] : standin::RecordedRequest();
  }

  ns::Ref<ReportingPage> page_;
};

TEST_F(AbuseReporter, WithoutAUserNothingIsAskedOrSent) {
  ZDAbuseReporter::reportAbuseByUser("", page_);
  EXPECT_TRUE(ui::ActionSheet::visibleSheets().empty());
  // Gives a request sent by mistake time to reach the server before the list is checked.
  pumpFor(0.1);
  EXPECT_TRUE(server_.requests().empty());
  EXPECT_TRUE(page_->events.empty());
}

TEST_F(AbuseReporter, CancelSendsNothingAndLeavesTheLoadingScreenAlone) {
  ZDAbuseReporter::reportAbuseByUserForumPost("7", "88", page_);
  const ns::Ref<ui::ActionSheet> sheet = confirmation();
  ASSERT_TRUE(sheet);
  // Presses the sheet's own cancel index, so the test also covers which button the sheet treats as
  // cancel.
  EXPECT_TRUE(sheet->pressButton(sheet->cancelButtonIndex()));
  EXPECT_TRUE(ui::ActionSheet::visibleSheets().empty());
  pumpFor(0.2);
  EXPECT_TRUE(server_.requests().empty());
  EXPECT_TRUE(page_->events.empty());
}

TEST_F(AbuseReporter, AConfirmedReportPostsOneAbuseFlagOfItsKind) {
  // Pairs a call that starts a report with the parameters its request must carry.
  struct Case {
    std::function<void()> report;
    Params parameters;
  };
  // A post is flagged as "Post" and a thread as "Discussion", each with its id. A report on a user
  // alone has the type "chat" and names no flagged object.
  const std::vector<Case> cases = {
      {[&] { ZDAbuseReporter::reportAbuseByUser("7", page_); }, {{"abuse_flag[abuse_type]", "chat"}}},
      {[&] { ZDAbuseReporter::reportAbuseByUserForumPost("7", "88", page_); },
       {{"abuse_flag[abuse_type]", "forum"},
        {"abuse_flag[flaggable_id]", "88"},
        {"abuse_flag[flaggable_type]", "Post"}}},
      {[&] { ZDAbuseReporter::reportAbuseByUserForumThread("7", "12", page_); },
       {{"abuse_flag[abuse_type]", "forum"},
        {"abuse_flag[flaggable_id]", "12"},
        {"abuse_flag[flaggable_type]", "Discussion"}}},
      // An empty thread id is no flaggable: a plain forum report.
      {[&] { ZDAbuseReporter::reportAbuseByUserForumThread("7", "", page_); },
       {{"abuse_flag[abuse_type]", "forum"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters.size());
    // The cases share one server and one page. Without clearing both, confirmAndSend would find a
    // second request and leftover events.
    server_.clearRequests();
    page_->events.clear();
    c.report();
    const standin::RecordedRequest request = confirmAndSend();
    // The reported user's id, 7, travels in the path and not among the parameters.
    EXPECT_EQ(request.method + " " + request.path, "POST /users/7/abuse_flags.xml");
    EXPECT_EQ(request.signatureOutcome, "ok");
    EXPECT_EQ(ownParameters(request), c.parameters);
  }
}

TEST_F(AbuseReporter, AFailedReportStillHidesTheLoadingScreen) {
  // confirmAndSend expects "show" and then "hide" whatever the reply, so a scripted 500 is enough
  // to test the failure path.
  script("POST", "/users/7/abuse_flags.xml", 500, "<error/>");
  ZDAbuseReporter::reportAbuseByUser("7", page_);
  const standin::RecordedRequest request = confirmAndSend();
  // Makes sure the scripted failure really was the answer, and not a default success.
  EXPECT_EQ(request.replyStatus, 500);
}

TEST_F(AbuseReporter, ARefusedReportFinishesAtOnce) {
  ZDAbuseReporter::reportAbuseByUser("7", page_);
  const ns::Ref<ui::ActionSheet> sheet = confirmation();
  // Stops the test before the platform is disabled, so that a missing sheet cannot leave it
  // disabled for later tests.
  ASSERT_TRUE(sheet);
  // A disabled platform refuses the call without running any delegate.
  ZuraDuzav::setDisabled(true);
  EXPECT_TRUE(sheet->pressButton(0));
  // There is no pumping before this check: "hide" must already be recorded when the button press
  // returns, since no delegate will come to do it later.
  EXPECT_EQ(page_->events, std::vector<std::string>({"show", "hide"}));
  pumpFor(0.2);
  EXPECT_TRUE(server_.requests().empty());
  // The disabled state is global and would otherwise carry over into the tests that follow.
  ZuraDuzav::setDisabled(false);
}

}  // namespace
