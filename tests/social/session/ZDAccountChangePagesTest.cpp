// The account change pages against the stand-in, pushed on the dashboard's stack as the settings
// rows push them: each form's request and message, the refused form of each changing nothing, the
// name stored with the other tabs rebuilt, the current e-mail address and a failed fetch of it,
// the password's message and the emptied fields, the reset's user id; with pictures of the pages on
// request.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/controls/TextField.h"
#include "social/dashboard/core/ZDViewHelper.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/pages/ZDDeadEndErrorController.h"
#include "social/dashboard/pages/ZDShowMessageAndReturnController.h"
#include "social/pages/account/ZDChangeEmailController.h"
#include "social/pages/account/ZDChangeNameController.h"
#include "social/pages/account/ZDChangePasswordController.h"
#include "social/pages/account/ZDResetPasswordController.h"
#include "tests/social/session/ZDLookCapture.h"
#include "tests/social/session/ZDSessionFixture.h"

namespace {

using session_test::SessionFixture;
using Parameters = std::vector<std::pair<std::string, std::string>>;

// A refusal the request road adds no error page of its own for: what follows is the form's.
constexpr int kRefusedStatus = 406;
constexpr const char* kAccepted = "<?xml version=\"1.0\"?><resources/>";
constexpr const char* kRefused =
    "<?xml version=\"1.0\"?><errors><error><field>base</field><reason>is not "
    "allowed</reason></error></errors>";
constexpr const char* kEmailPath = "/http_basic_credentials/me.xml";

class AccountChangePages : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    useGameArt();
    withAccount();
    goOnline();
    ZuraDuzav::launchDashboard();
    // The dashboard's slide in.
    advance(0.6);
    settle([] { return selectedTab() != nullptr && !selectedTab()->isTransitioning(); });
  }

  // Pumps the loop, moving the manual clock along, until the condition holds.
  bool settle(const std::function<bool()>& condition) {
    return waitFor([&] {
      advance(0.05);
      return condition();
    });
  }

  // The page loaded by its short name and pushed on the selected tab, shown.
  template <typename Page>
  Page* open(const std::string& name) {
    ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load(name);
    auto* page = dynamic_cast<Page*>(loaded.get());
    EXPECT_NE(page, nullptr) << name;
    if (page == nullptr) return nullptr;
    selectedTab()->pushViewController(loaded, false);
    settle([] { return !selectedTab()->isTransitioning(); });
    return page;
  }

  static ZDShowMessageAndReturnController* messagePage() {
    return dynamic_cast<ZDShowMessageAndReturnController*>(selectedTab()->topViewController());
  }

  static void type(ui::View& root, int tag, const std::string& text) {
    auto* field = dynamic_cast<ui::TextField*>(ZDViewHelper::findViewByTag(&root, tag));
    ASSERT_NE(field, nullptr) << "tag " << tag;
    field->setText(text);
  }

  static std::string typed(ui::View& root, int tag) {
    auto* field = dynamic_cast<ui::TextField*>(ZDViewHelper::findViewByTag(&root, tag));
    return field != nullptr ? field->text() : "<no field>";
  }

  // Submits the form and waits for its message page, or for the error alert when refused.
  bool submitAndSettle(ZDFormControllerHelper& form, bool refused) {
    const size_t alerts = ui::AlertView::visibleAlerts().size();
    form.onSubmitForm(nullptr);
    return settle([&] {
      return refused ? ui::AlertView::visibleAlerts().size() > alerts
                     : messagePage() != nullptr && !selectedTab()->isTransitioning();
    });
  }

  // The form's request, its parameters as sent but those every request carries (OAuth, client
  // facts, session), in order.
  static Parameters formParameters(const standin::RecordedRequest& request) {
    Parameters sent;
    for (const auto& [name, value] : request.parameters) {
      if (!name.starts_with("oauth_") && !name.starts_with("info_client_") && name != "session_id")
        sent.emplace_back(name, value);
    }
    return sent;
  }

  // The game's window as drawn once the page has settled, for a look.
  void capture(const std::string& name) {
    settle([] { return !selectedTab()->isTransitioning(); });
    window_->layoutIfNeeded();
    EXPECT_FALSE(composeForLook(*window_, name)->isEmpty());
  }
};

// What one form is: how it is opened and filled, what it sends, and what it shows once accepted.
struct FormCase {
  const char* name;
  std::string path;
  std::function<ZDFormControllerHelper*()> openAndFill;
  Parameters sent;
  std::string titleLabel;
  std::string message;
};

TEST_F(AccountChangePages, EachFormSendsItsFieldsAndIdAndEndsWithItsMessageOrChangesNothingWhenRefused) {
  const std::vector<FormCase> cases = {
      {"change name",
       "/users/update_name.xml",
       [this]() -> ZDFormControllerHelper* {
         auto* page = open<ZDChangeNameController>("ChangeName");
         if (page != nullptr) type(page->view(), ZDChangeNameController::kNameTag, "Curler & Co");
         return page;
       },
       {{"user[name]", "Curler & Co"}, {"id", "me"}},
       "Change Name",
       "You have changed your ZuraDuzav name to Curler & Co."},
      {"change e-mail",
       "/http_basic_credentials/update_email.xml",
       [this]() -> ZDFormControllerHelper* {
         auto* page = open<ZDChangeEmailController>("ChangeEmail");
         if (page != nullptr) type(page->view(), ZDChangeEmailController::kEmailTag, "new@example.invalid");
         return page;
       },
       {{"http_basic_credential[email]", "new@example.invalid"}, {"id", "me"}},
       "Change Email",
       "Your email has been changed to\nnew@example.invalid."},
      {"change password",
       "/http_basic_credentials/update_password.xml",
       [this]() -> ZDFormControllerHelper* {
         auto* page = open<ZDChangePasswordController>("ChangePassword");
         if (page == nullptr) return nullptr;
         type(page->view(), ZDChangePasswordController::kOldPasswordTag, "old secret");
         type(page->view(), ZDChangePasswordController::kPasswordTag, "new secret");
         type(page->view(), ZDChangePasswordController::kConfirmationTag, "new secret");
         return page;
       },
       {{"http_basic_credential[old_password]", "old secret"},
        {"http_basic_credential[password]", "new secret"},
        {"http_basic_credential[password_confirmation]", "new secret"},
        {"id", "me"}},
       "Change Password",
       "Your password has been successfully changed!"},
      {"reset password",
       "/support/do_pw_reset.xml",
       [this]() -> ZDFormControllerHelper* { return open<ZDResetPasswordController>("ResetPassword"); },
       {{"id", scores_test::kUserId}},
       "Password Reset",
       "We generated a new password and sent an email to the address we have on file. It should be there in "
       "a "
       "few minutes."},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool refused : {true, false}) {
      SCOPED_TRACE(refused ? "refused" : "accepted");
      server_.clearRequests();
      script("POST", c.path, refused ? kRefusedStatus : 200, refused ? kRefused : kAccepted);
      ZDFormControllerHelper* form = c.openAndFill();
      ASSERT_NE(form, nullptr);
      const std::string nameBefore = ZuraDuzav::lastLoggedInUserName();
      ASSERT_TRUE(submitAndSettle(*form, refused));
      const auto sent = requestsTo("POST", c.path);
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].signatureOutcome, "ok");
      EXPECT_EQ(formParameters(sent[0]), c.sent);
      if (refused) {
        EXPECT_EQ(selectedTab()->topViewController(), form) << "no page is pushed";
        EXPECT_EQ(ZuraDuzav::lastLoggedInUserName(), nameBefore) << "no name is stored";
        ui::AlertView::visibleAlerts().back()->dismissWithClickedButtonIndex(0, false);
      } else {
        ZDShowMessageAndReturnController* message = messagePage();
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->messageTitleLabel()->text(), c.titleLabel);
        EXPECT_EQ(message->messageLabel()->text(), c.message);
      }
      selectedTab()->popToRootViewControllerAnimated(false);
    }
  }
  EXPECT_EQ(ZuraDuzav::lastLoggedInUserName(), "Curler & Co") << "the accepted name is stored";
}

TEST_F(AccountChangePages, AChangedNameShowsOnThePageAndRebuildsTheOtherTabs) {
  // A page deeper in the second tab, then back to the first.
  ZDTabbedDashboardController* tabs = hub();
  ASSERT_NE(tabs, nullptr);
  tabs->showTabAtIndex(1);
  settle([] { return selectedTab() != nullptr && !selectedTab()->isTransitioning(); });
  ns::Ref<ui::NavigationController> other(selectedTab());
  ASSERT_TRUE(other);
  // Its pages come in by its header: two of ours stand in for a first page and a deeper one.
  while (other->viewControllers().size() < 2)
    ASSERT_TRUE(other->pushViewController(ZDControllerLoader::load("ShowMessageAndReturn"), false));
  tabs->showTabAtIndex(0);
  settle([&] {
    return selectedTab() != nullptr && selectedTab() != other.get() && !selectedTab()->isTransitioning();
  });
  ASSERT_NE(selectedTab(), other.get());

  auto* page = open<ZDChangeNameController>("ChangeName");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->currentNameLabel()->text(), "Kicker 42");
  type(page->view(), ZDChangeNameController::kNameTag, "Curler");
  capture("account_change_name");
  script("POST", "/users/update_name.xml", 200, kAccepted);
  ASSERT_TRUE(submitAndSettle(*page, false));
  EXPECT_EQ(ZuraDuzav::localUser()->name(), "Curler");
  EXPECT_EQ(page->currentNameLabel()->text(), "Curler");
  EXPECT_FALSE(page->nameAttemptingToClaim().has_value());
  EXPECT_EQ(other->viewControllers().size(), 1u) << "the other tab went back to its first page";
  capture("account_change_name_done");
}

TEST_F(AccountChangePages, TheDeviceOnlyNoteShowsOnlyForAnAccountWithoutOtherCredentials) {
  for (const bool otherCredential : {false, true}) {
    SCOPED_TRACE(otherCredential ? "with another credential" : "device only");
    ZuraDuzav::setLoggedInUserHasNonDeviceCredential(otherCredential);
    auto* page = open<ZDChangeNameController>("ChangeName");
    ASSERT_NE(page, nullptr);
    ui::View* note = ZDViewHelper::findViewByTag(&page->view(), ZDChangeNameController::kDeviceOnlyNoteTag);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->isHidden(), otherCredential);
    selectedTab()->popToRootViewControllerAnimated(false);
  }
}

TEST_F(AccountChangePages, TheEmailPageShowsTheCurrentAddressOrSaysItCouldNotAndTheFormStillWorks) {
  auto* page = open<ZDChangeEmailController>("ChangeEmail");
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(settle([&] { return !page->currentEmailLabel()->text().empty(); }));
  EXPECT_EQ(page->currentEmailLabel()->text(), "player@example.invalid");
  ASSERT_EQ(requestsTo("GET", kEmailPath).size(), 1u);
  capture("account_change_email");
  selectedTab()->popToRootViewControllerAnimated(false);

  for (const auto& [status, body] : std::vector<std::pair<int, std::string>>{{500, ""}, {200, kAccepted}}) {
    SCOPED_TRACE(status);
    script("GET", kEmailPath, status, body);
    page = open<ZDChangeEmailController>("ChangeEmail");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->newEmailField()->text(), "");
    ASSERT_TRUE(settle([&] { return !page->currentEmailLabel()->text().empty(); }));
    EXPECT_EQ(page->currentEmailLabel()->text(), "error getting email for user");
    // A failed request brings the road's own error page a moment later; the player goes back.
    for (int step = 0; step < 10; ++step) settle([] { return true; });
    if (dynamic_cast<ZDDeadEndErrorController*>(selectedTab()->topViewController()) != nullptr)
      selectedTab()->popViewControllerAnimated(false);
    ASSERT_EQ(selectedTab()->topViewController(), page);
    page->newEmailField()->setText("other@example.invalid");
    script("POST", "/http_basic_credentials/update_email.xml", 200, kAccepted);
    ASSERT_TRUE(submitAndSettle(*page, false));
    EXPECT_EQ(page->newEmailField()->text(), "other@example.invalid");
    EXPECT_FALSE(page->emailAttemptingToClaim().has_value());
    selectedTab()->popToRootViewControllerAnimated(false);
  }
}

// A blank or unconfirmed new password is never sent (the form's rules), so what the service took
// is a change.
TEST_F(AccountChangePages, AChangedPasswordSaysSoAndTheFieldsAreEmptyWhenThePageShowsAgain) {
  auto* page = open<ZDChangePasswordController>("ChangePassword");
  ASSERT_NE(page, nullptr);
  type(page->view(), ZDChangePasswordController::kOldPasswordTag, "old");
  type(page->view(), ZDChangePasswordController::kPasswordTag, "kick");
  type(page->view(), ZDChangePasswordController::kConfirmationTag, "kick");
  capture("account_change_password");
  script("POST", "/http_basic_credentials/update_password.xml", 200, kAccepted);
  ASSERT_TRUE(submitAndSettle(*page, false));
  EXPECT_EQ(messagePage()->messageLabel()->text(), "Your password has been successfully changed!");
  EXPECT_FALSE(page->holdsSubmittedTexts()) << "the passwords are let go";
  capture("account_change_password_done");
  selectedTab()->popViewControllerAnimated(false);
  settle([] { return !selectedTab()->isTransitioning(); });
  ASSERT_EQ(selectedTab()->topViewController(), page);
  for (int tag : {1, 2, 3}) EXPECT_EQ(typed(page->view(), tag), "") << "tag " << tag;
}

TEST_F(AccountChangePages, TheResetButtonIsTitledForEveryState) {
  auto* page = open<ZDResetPasswordController>("ResetPassword");
  ASSERT_NE(page, nullptr);
  for (ui::ControlState state : {ui::ControlState::Normal, ui::ControlState::Highlighted,
                                 ui::ControlState::Selected, ui::ControlState::Disabled}) {
    EXPECT_EQ(page->resetButton()->titleForState(state), std::optional<std::string>("Reset Your Password"));
  }
  capture("account_reset_password");
}

}  // namespace
