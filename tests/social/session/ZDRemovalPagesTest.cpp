// The credential and device removal pages over the stand-in: the set-up a settings row names, the
// secured player's removal at once, the warning sheet's two ways, what a removal changes (the
// picture, the stored flag, the Facebook session), the device removal's request, logout and closing,
// and captures of the page and its sheet.
#include <gtest/gtest.h>

#include "social/core/device/ZDDeviceIdentifier.h"
#include "social/foundation/fbclient/FBSession.h"
#include "social/pages/account/ZDRemoveCredentialController.h"
#include "social/pages/account/ZDRemoveDeviceFromAccountController.h"
#include "social/services/common/ZDUser.h"
#include "social/services/mypage/ZDUserSettingPushController.h"
#include "tests/social/session/ZDProfilePicturePagesFixture.h"

namespace picture_test {
namespace {

// Starts from the player with most to lose: Facebook and Twitter linked but no e-mail. Tests that
// want no warning sheet set the e-mail flag themselves before showing the page.
class RemovalPagesTest : public PicturePages {
 protected:
  // The base set-up signs the player in and opens the dashboard, so the flags are set after it.
  void SetUp() override {
    PicturePages::SetUp();
    ZuraDuzav::setLoggedInUserHasHttpBasicCredential(false);
    ZuraDuzav::setLoggedInUserHasFbconnectCredential(true);
    ZuraDuzav::setLoggedInUserHasTwitterCredential(true);
  }

  // The removal page of the network, set up as a settings row does it, on the tab.
  ns::Ref<ZDRemoveCredentialController> shownRemoval(const std::string& setup) {
    // Goes through a real settings row, so the tests also cover the link by name: the row loads
    // the controller called "RemoveCredential" and has the method named in setup run on it. A
    // mismatch in either name shows up here.
    auto row = ns::make<ZDUserSettingPushController>();
    row->setControllerName("RemoveCredential");
    row->setSelectorToCall(setup);
    ns::Ref<ui::ViewController> loaded = row->getController();
    auto page =
        ns::Ref<ZDRemoveCredentialController>(dynamic_cast<ZDRemoveCredentialController*>(loaded.get()));
    // A page that failed to load is not pushed. The empty Ref goes back to the caller, whose
    // ASSERT_TRUE reports it.
    if (page) push(page);
    return page;
  }

  // Loaded directly, since this page needs no set-up for a network.
  ns::Ref<ZDRemoveDeviceFromAccountController> shownDeviceRemoval() {
    ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("RemoveDeviceFromAccount");
    auto page = ns::Ref<ZDRemoveDeviceFromAccountController>(
        dynamic_cast<ZDRemoveDeviceFromAccountController*>(loaded.get()));
    if (page) push(page);
    return page;
  }

  // The removal is a GET even though it changes the account, so it is looked for under that
  // method.
  std::vector<standin::RecordedRequest> removals() const {
    return requestsTo("GET", "/users_credentials/remove.xml");
  }

  // The uploaded flag stays false, because these tests ask just whether the picture belongs to the
  // network being removed.
  static void setSource(bool facebook, bool twitter) {
    ns::Ref<ZDUser> player = ZuraDuzav::localUser();
    player->changeProfilePictureUrl("http://127.0.0.1/pic.png", facebook, twitter, false);
    ZuraDuzav::setLocalUser(player);
  }
};

// One page serves both networks, and the set-up method decides its type, titles and texts.
TEST_F(RemovalPagesTest, TheSettingsRowSetsThePageUpForItsNetwork) {
  struct Case {
    const char* setup;
    const char* type;
    const char* title;
    const char* spoken;
  };
  // The network appears in two forms: with a capital in the title, header and button, and in lower
  // case inside the warning sentences.
  for (const Case& c : {Case{"setupForFacebook", "FbconnectCredential", "Remove Facebook", "facebook"},
                        Case{"setupForTwitter", "TwitterCredential", "Remove Twitter", "twitter"}}) {
    SCOPED_TRACE(c.setup);
    ns::Ref<ZDRemoveCredentialController> page = shownRemoval(c.setup);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->credentialType(), c.type);
    EXPECT_EQ(page->title(), c.title);
    EXPECT_EQ(page->headerTitle()->text(), c.title);
    EXPECT_EQ(page->submitButton()->title(), c.title);
    EXPECT_EQ(page->warningText()->text(),
              std::string("You are about to disconnect ") + c.spoken + " from your account.");
    EXPECT_EQ(page->warningTextTwo()->text(),
              std::string("You will no longer be able use your ") + c.spoken + " profile picture.");
    // Takes the page off the tab so that the next case starts from the same stack.
    tab_->popViewControllerAnimated(false);
  }
}

// Covers the three ways through the submit button. The page closes in all of them, so the request
// and the stored flag are what tell a removal from a retreat.
TEST_F(RemovalPagesTest, ASecuredPlayerRemovesAtOnceAndOthersChooseInTheSheet) {
  struct Case {
    const char* name;
    bool secured;
    const char* answer;  // the sheet's button, none for no sheet
    bool sent;
  };
  // "sent" follows from the other columns: a secured player sends without being asked, and an
  // unsecured one sends after "Continue" but not after "Go Back".
  for (const Case& c : {Case{"secured", true, nullptr, true}, Case{"continue", false, "Continue", true},
                        Case{"go back", false, "Go Back", false}}) {
    SCOPED_TRACE(c.name);
    // Empties the record so that the count of removals below belongs to this case alone.
    server_.clearRequests();
    ZuraDuzav::setLoggedInUserHasHttpBasicCredential(c.secured);
    ns::Ref<ZDRemoveCredentialController> page = shownRemoval("setupForTwitter");
    ASSERT_TRUE(page);
    // Sends the touch event instead of calling onSubmitPressed(), which also proves that the
    // button is wired to the page.
    page->submitButton()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    // Keeps the sheet alive after it is answered, because its delegate is read afterwards.
    ns::Ref<ui::ActionSheet> sheet(visibleSheet());
    // Requires the sheet exactly when the case has an answer for it, so an unwanted sheet fails as
    // surely as a missing one.
    ASSERT_EQ(sheet != nullptr, c.answer != nullptr);
    if (sheet != nullptr) {
      EXPECT_EQ(
          sheet->title(),
          "By disconnecting twitter you will have no way of recovering your account if you lose your device. "
          "You may secure your account by tapping 'Go Back' and choosing 'Secure Account'.");
      EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->destructiveButtonIndex()), "Continue");
      EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->cancelButtonIndex()), "Go Back");
      EXPECT_EQ(sheet->shownInView().get(), ZuraDuzav::getTopLevelView());
      ASSERT_TRUE(sheet->pressButtonWithTitle(c.answer));
      // The sheet must not point at its page any longer once answered, as the page is about to be
      // popped and may be freed.
      EXPECT_EQ(sheet->delegate(), nullptr);
    }
    ASSERT_TRUE(waitFor([&] { return tab_->topViewController() != page.get(); }))
        << "the page pops either way";
    // Gives a stray request time to reach the server. Without the wait, the zero expected for "go
    // back" could pass just because it was read too early.
    pumpFor(0.2);
    ASSERT_EQ(removals().size(), c.sent ? 1u : 0u);
    if (c.sent) {
      EXPECT_EQ(removals()[0].parameter("credential_type"), std::optional<std::string>("TwitterCredential"));
      EXPECT_EQ(removals()[0].signatureOutcome, "ok");
    }
    // The flag falls with the removal and stays up when the player went back.
    EXPECT_EQ(ZuraDuzav::loggedInUserHasTwitterCredential(), !c.sent);
    // Restored for the next case, which needs Twitter linked again.
    ZuraDuzav::setLoggedInUserHasTwitterCredential(true);
  }
}

// The picture is cleared when it came from the network being removed. Removing Twitter leaves a
// Facebook picture alone in the second case and clears a Twitter one in the third.
TEST_F(RemovalPagesTest, RemovingThePicturesNetworkClearsItAndRemovingTheOtherLeavesIt) {
  // A secured player gets no sheet, so onSubmitPressed() leads straight to the request.
  ZuraDuzav::setLoggedInUserHasHttpBasicCredential(true);
  struct Case {
    const char* setup;
    bool pictureFromFacebook;
    bool cleared;
  };
  for (const Case& c : {Case{"setupForFacebook", true, true}, Case{"setupForTwitter", true, false},
                        Case{"setupForTwitter", false, true}}) {
    SCOPED_TRACE(std::string(c.setup) + (c.pictureFromFacebook ? " facebook picture" : " twitter picture"));
    // Set anew for each case, because the first one ends with the source cleared.
    setSource(c.pictureFromFacebook, !c.pictureFromFacebook);
    ns::Ref<ZDRemoveCredentialController> page = shownRemoval(c.setup);
    ASSERT_TRUE(page);
    page->onSubmitPressed();
    ASSERT_TRUE(waitFor([&] { return tab_->topViewController() != page.get(); }));
    const ns::Ref<ZDUser> player = ZuraDuzav::localUser();
    // Source and URL go together; a URL left without a source would still show the old picture.
    EXPECT_EQ(player->profilePictureSource().has_value(), !c.cleared);
    EXPECT_EQ(player->profilePictureUrl().has_value(), !c.cleared);
  }
  // Both networks have been removed by now. The third case removed Twitter with its flag already
  // down, so the page does not depend on that flag.
  EXPECT_FALSE(ZuraDuzav::loggedInUserHasFbconnectCredential());
  EXPECT_FALSE(ZuraDuzav::loggedInUserHasTwitterCredential());
}

// A Facebook session lives on the device apart from the credential on the server, and removing the
// credential has to end it as well.
TEST_F(RemovalPagesTest, RemovingFacebookLogsTheFacebookSessionOutAndRemovingTwitterDoesNot) {
  ZuraDuzav::setLoggedInUserHasHttpBasicCredential(true);
  ns::Ref<FBSession> facebook =
      FBSession::sessionForApplicationWithProxy("fb-key", "http://127.0.0.1:1/get_session", nullptr);
  // The page is not handed the session, so the test first makes sure that the shared one is the
  // one it watches.
  ASSERT_EQ(FBSession::session(), facebook);
  facebook->begin(12345678901234ULL, "fb-session-key", "fb-session-secret", std::nullopt);
  // Twitter has to come first. Removing Facebook disconnects the session, and after that there
  // would be nothing left to show that removing Twitter spares it.
  for (const char* setup : {"setupForTwitter", "setupForFacebook"}) {
    SCOPED_TRACE(setup);
    ns::Ref<ZDRemoveCredentialController> page = shownRemoval(setup);
    ASSERT_TRUE(page);
    page->onSubmitPressed();
    ASSERT_TRUE(waitFor([&] { return tab_->topViewController() != page.get(); }));
    EXPECT_EQ(facebook->isConnected(), std::string(setup) == "setupForTwitter");
  }
  // Ends the shared session even if an expectation above failed, so that it is not left connected
  // for other tests.
  facebook->logout();
}

// SetUp leaves the player without an e-mail credential, so the warning appears as soon as the page
// is shown, not when the button is pressed.
TEST_F(RemovalPagesTest, TheDeviceRemovalWarnsAnUnsecuredPlayerAndGoBackPops) {
  ns::Ref<ZDRemoveDeviceFromAccountController> page = shownDeviceRemoval();
  ASSERT_TRUE(page);
  EXPECT_EQ(
      page->warningText()->text(),
      "You are about to remove your account from this device and log out. You will not be able to recover "
      "your account unless you first secure it in the Settings tab!");
  EXPECT_EQ(page->titleLabel()->text(), "Remove Account");
  EXPECT_FALSE(page->navigationItem().hidesBackButton());
  ui::ActionSheet* sheet = visibleSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(
      sheet->title(),
      "Warning! Your account will be lost and you will not be able to recover it. Tap 'Go Back' to return to "
      "the Settings tab and choose 'Secure Account'.");
  ASSERT_TRUE(sheet->pressButtonWithTitle("Continue"));
  // Runs out the half second a pop would take, so that a page that was leaving would have left by
  // now.
  advance(0.5);
  EXPECT_EQ(tab_->topViewController(), page.get()) << "Continue stays";
  pumpFor(0.2);
  EXPECT_TRUE(requestsTo("GET", "/users/remove_from_device.xml").empty()) << "only the button sends";

  tab_->popViewControllerAnimated(false);
  // A second page is needed because the first sheet has been answered, and the warning comes with
  // showing the page.
  page = shownDeviceRemoval();
  ASSERT_TRUE(page);
  ASSERT_NE(visibleSheet(), nullptr);
  ASSERT_TRUE(visibleSheet()->pressButtonWithTitle("Go Back"));
  advance(0.5);
  EXPECT_NE(tab_->topViewController(), page.get());
}

// Follows the removal to its end: the request, its reply, the logout reported to the game, and the
// dashboard closing.
TEST_F(RemovalPagesTest, TheDeviceRemovalSendsTheUserAndDeviceThenLogsOutAndCloses) {
  ZuraDuzav::setLoggedInUserHasHttpBasicCredential(true);
  ns::Ref<ZDRemoveDeviceFromAccountController> page = shownDeviceRemoval();
  ASSERT_TRUE(page);
  EXPECT_EQ(visibleSheet(), nullptr) << "a secured player gets no warning";
  EXPECT_EQ(
      page->warningText()->text(),
      "You are about to remove your account from this device and log out. You will be able to log in to this "
      "account at any time with the email address and password you used to secure this account.");
  page->onSubmitForm(nullptr);
  // The logout call to the delegate is awaited instead of the request, as it marks the end of the
  // work. The entry holds the user's id after the call's name, so it also shows who was logged
  // out.
  ASSERT_TRUE(waitFor([&] {
    return std::find(delegate_->calls.begin(), delegate_->calls.end(),
                     std::string("userLoggedOut ") + scores_test::kUserId) != delegate_->calls.end();
  }));
  const auto sent = requestsTo("GET", "/users/remove_from_device.xml");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].parameter("user_id"), std::optional<std::string>(scores_test::kUserId));
  // Compared with the identifier the device reports at this moment, not with a fixed text, because
  // it belongs to the machine running the test.
  EXPECT_EQ(sent[0].parameter("udid"), std::optional<std::string>(ZDDeviceIdentifier::uniqueIdentifier()));
  EXPECT_EQ(sent[0].signatureOutcome, "ok");
  EXPECT_TRUE(sent[0].query.has_value()) << "a GET carries them in the query";
  // The dashboard closes with a timed transition and reports its end on the clock, so the clock is
  // moved well past it before the call is looked for.
  advance(1);
  EXPECT_NE(std::find(delegate_->calls.begin(), delegate_->calls.end(), "dashboardDidDisappear"),
            delegate_->calls.end());
}

// Relies on the unsecured player from SetUp: with an e-mail credential the submit would remove at
// once and there would be no sheet to capture.
TEST_F(RemovalPagesTest, CaptureTheRemovalPageAndItsSheet) {
  ns::Ref<ZDRemoveCredentialController> page = shownRemoval("setupForFacebook");
  ASSERT_TRUE(page);
  capture("remove_credential_page");
  page->onSubmitPressed();
  ASSERT_NE(visibleSheet(), nullptr);
  capture("remove_credential_sheet");
}

}  // namespace
}  // namespace picture_test
