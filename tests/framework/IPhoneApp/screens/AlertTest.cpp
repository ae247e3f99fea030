// Alerts: affirmative answers reach the screen that showed the alert, the waiting box, and the
// rate-the-app answer's stored keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "framework/IPhoneApp/screens/AlertMessage.h"
#include "framework/IPhoneApp/screens/ReviewRequestDelegate.h"
#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/time/Date.h"
#include "platform/plat/files/Paths.h"
#include "platform/plat/system/ExternalBrowser.h"
#include "tests/support/TestDocuments.h"

namespace {

// Writes "name:message" for each answer, so a test sees both which screen was told and which text
// it was given.
class RecordingScreen : public AlertViewResponseHandler {
 public:
  explicit RecordingScreen(std::string name, std::vector<std::string>* journal)
      : name_(std::move(name)), journal_(journal) {}
  void HandleAlertViewResponse(VyrString const& message) override {
    journal_->push_back(name_ + ":" + std::string(message.c_str()));
  }

 private:
  std::string name_;
  std::vector<std::string>* journal_;
};

// The newest visible alert.
ns::Ref<ui::AlertView> Newest() {
  auto alerts = ui::AlertView::visibleAlerts();
  return alerts.empty() ? nullptr : alerts.back();
}

// Open alerts sit in a list shared by the whole process, so one left by a test would be counted by
// the next. The destructor closes what is still open.
class AlertTest : public testing::Test {
 protected:
  // The body runs before the members are destroyed, so an answer set off by a dismissal still
  // finds its screen and the journal.
  ~AlertTest() override {
    for (const auto& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
  }
  std::vector<std::string> journal;
  RecordingScreen first{"first", &journal};
  RecordingScreen second{"second", &journal};
};

// An empty message is still an answer: the journal gets "first:" with nothing after the colon. The
// OK button is button 0 and there is no cancel button (index -1), so pressing 0 must not be taken
// for a refusal.
TEST_F(AlertTest, OkReportsEvenAnEmptyMessage) {
  AlertMessage::OKAlert("Title", "Text", "", &first);
  // The reference keeps the alert usable in the test after the press has closed it.
  ns::Ref<ui::AlertView> alert = Newest();
  ASSERT_TRUE(alert);
  ASSERT_EQ(alert->numberOfButtons(), 1);
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "OK");
  EXPECT_EQ(alert->cancelButtonIndex(), -1);
  alert->pressButton(0);
  EXPECT_EQ(journal, std::vector<std::string>{"first:"});
  EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
}

// "No" is button 0 and "Yes" is button 1. Three alerts are answered but the journal ends with one
// entry: the first was declined, and the second had no handler to tell.
TEST_F(AlertTest, NoReportsNothingAndYesReportsTheMessage) {
  AlertMessage::Alert("Quit?", "Leave the match?", "quit", &first);
  ns::Ref<ui::AlertView> declined = Newest();
  EXPECT_EQ(declined->buttonTitleAtIndex(0), "No");
  EXPECT_EQ(declined->buttonTitleAtIndex(1), "Yes");
  declined->pressButton(0);
  EXPECT_TRUE(journal.empty());

  AlertMessage::Alert("Quit?", "Leave the match?", "quit", nullptr);  // no handler: skipped quietly
  Newest()->pressButton(1);
  AlertMessage::Alert("Quit?", "Leave the match?", "quit", &first);
  Newest()->pressButton(1);
  EXPECT_EQ(journal, std::vector<std::string>{"first:quit"});
}

// The older alert is answered after the newer one was shown. If the latest screen and message were
// kept in one shared place, the older alert would report "second:from second".
TEST_F(AlertTest, EachOpenAlertAnswersItsOwnScreenWithItsOwnMessage) {
  AlertMessage::Alert("A", "a", "from first", &first);
  ns::Ref<ui::AlertView> older = Newest();
  AlertMessage::OKAlert("B", "b", "from second", &second);
  ns::Ref<ui::AlertView> newer = Newest();
  older->pressButton(1);
  newer->pressButton(0);
  EXPECT_EQ(journal, (std::vector<std::string>{"first:from first", "second:from second"}));
}

// The waiting box and button alerts are tracked apart: Dismiss closes the box alone, even with
// another alert open. Closing it counts as no answer, so the journal stays empty.
TEST_F(AlertTest, TheWaitingBoxChangesAndClosesWithoutAnswering) {
  AlertMessage::OKAlert("Open", "stays", "kept", &first);
  AlertMessage::Dismiss();  // no waiting box: the button alert stays
  ASSERT_EQ(ui::AlertView::visibleAlerts().size(), 1u);

  AlertViewHandler& handler = AlertMessage::SharedHandler();
  handler.alertModal("Loading", "Please wait");
  // Held by the test so that the box can still be asked about its state after Dismiss has let it
  // go.
  ns::Ref<ui::AlertView> box = Newest();
  // Without buttons the user cannot close the box; code has to call Dismiss.
  EXPECT_EQ(box->numberOfButtons(), 0);
  handler.setTitle("Still loading");
  handler.setMessage("Almost there");
  EXPECT_EQ(box->title(), "Still loading");
  EXPECT_EQ(box->message(), "Almost there");
  AlertMessage::Dismiss();
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(handler.modalAlert(), nullptr);
  EXPECT_EQ(ui::AlertView::visibleAlerts().size(), 1u);
  EXPECT_TRUE(journal.empty());
  handler.setTitle("ignored");  // no box any more
  EXPECT_EQ(box->title(), "Still loading");
}

// Showing twice lists the alert once. With a single button, 0 is the one valid index, so 1 and -1
// are refused and leave the alert open for the final press.
TEST_F(AlertTest, AlertsRefuseButtonsTheyDoNotShow) {
  auto alert = ns::make<ui::AlertView>("T", "M", nullptr, std::nullopt, std::vector<std::string>{"OK"});
  EXPECT_FALSE(alert->pressButton(0));  // not shown
  alert->show();
  alert->show();
  EXPECT_EQ(ui::AlertView::visibleAlerts().size(), 1u);
  EXPECT_FALSE(alert->pressButton(1));
  EXPECT_FALSE(alert->pressButton(-1));
  EXPECT_TRUE(alert->pressButton(0));
  EXPECT_FALSE(alert->isVisible());
}

// Gives each test its own bundle and documents folders on disk and catches the URLs that would go
// to the system browser. User defaults, the bundle root and the browser handler are process-wide,
// so they are set up before each test, and the defaults and the handler are reset after it.
class ReviewRequestTest : public testing::Test {
 protected:
  ReviewRequestTest() {
    // Clears what an earlier run stored, since old keys would break the checks for missing ones.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "bundle");
    std::filesystem::create_directories(root / "documents");
    // This version is what the "Rate now" answer must store as the reviewed one.
    std::ofstream(root / "bundle" / "Info.json") << R"({"CFBundleVersion": "1.4.2"})";
    plat::Paths::setBundleRoot(root / "bundle");
    documents_.emplace(root / "documents");
    // The reset comes after the documents folder is in place, so the next use of the defaults
    // starts from that empty folder and not from values held in memory.
    ns::UserDefaults::resetStandardUserDefaults();
    plat::ExternalBrowser::setHandler([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  ~ReviewRequestTest() override {
    // The handler captures this fixture, so it must be dropped before the fixture is gone.
    plat::ExternalBrowser::setHandler(nullptr);
    ns::UserDefaults::resetStandardUserDefaults();
  }

  // Asks the question and answers it with the button.
  void answer(int button, std::optional<std::string> storeURL) {
    // The cancel button takes index 0, so the answers are 0 for "Later", 1 for "Rate now" and 2
    // for "Never".
    auto question = ns::make<ui::AlertView>("Rate", "Enjoying it?", nullptr, "Later",
                                            std::vector<std::string>{"Rate now", "Never"});
    ReviewRequestDelegate::answerQuestion(*question, std::move(storeURL));
    question->show();
    question->pressButton(button);
    // Once the question is answered, the alert must no longer point to its delegate.
    EXPECT_EQ(question->delegate(), nullptr);
  }

  const std::filesystem::path root = std::filesystem::path(TEST_BINARY_DIR) / "review_request_test";
  std::vector<std::string> opened;
  // Optional, so that it can be created in the constructor body after the folder it is given
  // exists.
  std::optional<test_support::TestDocuments> documents_;
};

// Answers with each of the three buttons in turn on the same defaults, so keys stored by an
// earlier answer are still there at the later checks.
TEST_F(ReviewRequestTest, EachAnswerStoresItsKeysAndResetsTheSessionCount) {
  ns::UserDefaults& defaults = ns::UserDefaults::standardUserDefaults();
  // Starts at 7 so that the reset to 0 is visible.
  defaults.setInteger(7, "ReviewRequestSessionCountSinceLastAsked");

  // The delegate reads the clock itself, so its exact moment is unknown. Taking the time before
  // and after bounds it: the stored time must lie 82800 seconds, or 23 hours, after some moment
  // between the two.
  const double before = ns::Date::now().timeIntervalSinceReferenceDate();
  answer(0, std::nullopt);
  const double after = ns::Date::now().timeIntervalSinceReferenceDate();
  EXPECT_GE(defaults.doubleForKey("ReviewRequestNextTimeToAsk"), before + 82800);
  EXPECT_LE(defaults.doubleForKey("ReviewRequestNextTimeToAsk"), after + 82800);
  // Compares the stored object, because a missing key would also read as 0 through integerForKey.
  EXPECT_EQ(defaults.objectForKey("ReviewRequestSessionCountSinceLastAsked"), ns::Value(0));
  EXPECT_TRUE(defaults.objectForKey("ReviewRequestDontAsk").isNull());

  answer(2, std::nullopt);
  EXPECT_TRUE(defaults.boolForKey("ReviewRequestDontAsk"));
  // "Never" stops the asking but must not claim that this version was reviewed.
  EXPECT_TRUE(defaults.objectForKey("ReviewRequestReviewedForVersion").isNull());

  // Just this answer is given a store URL, and it is the one that must open it, exactly once.
  answer(1, "http://127.0.0.1:9/store");
  EXPECT_EQ(defaults.stringForKey("ReviewRequestReviewedForVersion"), "1.4.2");
  EXPECT_EQ(opened, std::vector<std::string>{"http://127.0.0.1:9/store"});

  // The answers were written, not only held.
  ns::UserDefaults::resetStandardUserDefaults();
  EXPECT_EQ(ns::UserDefaults::standardUserDefaults().stringForKey("ReviewRequestReviewedForVersion"),
            "1.4.2");
}

}  // namespace
