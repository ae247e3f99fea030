// The friend importer against the stand-in: a linked network imports and says where the matches
// will appear, an unlinked one opens its login page in adding mode, failures end on the "Error"
// page, and a reply after the page has gone is dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/core/ZDViewController.h"
#include "social/dashboard/pages/ZDShowMessageAndReturnController.h"
#include "social/pages/firstrun/ZDAccountSetupBaseController.h"
#include "social/pages/firstrun/ZDFacebookAccountLoginController.h"
#include "social/pages/firstrun/ZDTwitterAccountLoginController.h"
#include "social/pages/friends/ZDFindUserController.h"
#include "social/pages/friends/ZDFriendImporter.h"
#include "tests/social/session/ZDFriendPagesFixture.h"

namespace {

using friends_test::credentialsReply;
using friends_test::FriendPagesFixture;

// The importer's page: records its loading screen.
class ImportingPage final : public ZDViewController {
 public:
  // Both overrides only record the call and leave out the base class's version, so no real loading
  // screen is drawn and the order of calls can be read from the list.
  void showLoadingScreen() override { loading.push_back("show"); }
  void hideLoadingScreen() override {
    loading.push_back("hide");
    // Runs after the entry is recorded and at the very moment of hiding, which lets a test look at
    // the requests made up to then. It is empty unless a test sets it.
    if (onHide) onHide();
  }
  std::vector<std::string> loading;
  std::function<void()> onHide;
};

// Tests the importer on a live page stack. showImportingPage makes new pages and a new importer,
// so a loop calls it once per case and starts with an empty loading record.
class FriendImporter : public FriendPagesFixture {
 protected:
  // A stack of a root page and the importing page, with the importer working for the latter.
  void showImportingPage() {
    // The root is there so that the finishing page has somewhere to return to below the import
    // page. It also makes the stack two deep, so one more page brings it to three.
    root_ = ns::make<ImportingPage>();
    page_ = ns::make<ImportingPage>();
    showStack({root_, page_});
    importer_ = ZDFriendImporter::friendImporterWithController(page_.get());
  }

  void TearDown() override {
    // The importer is released before the page it works for, and both before the base class takes
    // down the stack and the services.
    importer_ = nullptr;
    page_ = nullptr;
    root_ = nullptr;
    FriendPagesFixture::TearDown();
  }

  // The importer showed the page's loading screen once and hid it before pushing (the page hides it
  // again as it disappears).
  bool shownOnceThenHidden() const {
    // "show, hide, hide" passes, since the page hides again as it disappears. "show, hide, show"
    // fails on the count and "show" alone on the size.
    const std::vector<std::string>& loading = page_->loading;
    return loading.size() >= 2 && loading[0] == "show" && loading[1] == "hide" &&
           std::count(loading.begin(), loading.end(), "show") == 1;
  }

  ns::Ref<ImportingPage> root_;
  ns::Ref<ImportingPage> page_;
  ns::Ref<ZDFriendImporter> importer_;
};

TEST_F(FriendImporter, ALinkedNetworkImportsThenReturnsBelowTheImportPage) {
  struct Case {
    // A pointer to the start method lets both networks run through the same steps; only the
    // credential type sent and the name shown differ.
    void (ZDFriendImporter::*start)();
    std::string type;
    std::string displayName;
  };
  for (const Case& each : {Case{&ZDFriendImporter::importFromFacebook, "fbconnect", "Facebook"},
                           Case{&ZDFriendImporter::importFromTwitter, "twitter", "Twitter"}}) {
    SCOPED_TRACE(each.type);
    // Each case counts its own requests, so those of the case before have to go.
    server_.clearRequests();
    showImportingPage();
    script("GET", "/users_credentials", 200, credentialsReply({"http_basic", each.type}));
    bool hiddenBeforeImport = false;
    // Notes a hide that comes while no import request has been recorded, which would mean the
    // loading screen dropped between the two requests. The |= keeps an early hide from being wiped
    // by the later one.
    page_->onHide = [&] { hiddenBeforeImport |= requestsEndingWith("/import_friends").empty(); };
    ((*importer_).*each.start)();
    auto* done = waitForTop<ZDShowMessageAndReturnController>();
    ASSERT_NE(done, nullptr);
    // The match is on the end of the path, so /users_credentials/import_friends isn't counted here
    // and the list request stands alone.
    const auto lists = requestsEndingWith("/users_credentials");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].parameter("only_include_linked_credentials"), "1");
    const auto imports = requestsEndingWith("/users_credentials/import_friends");
    ASSERT_EQ(imports.size(), 1u);
    // The request uses the service's type, such as "fbconnect", while the message below uses the
    // display name "Facebook".
    EXPECT_EQ(imports[0].parameter("credential_name"), each.type);
    EXPECT_EQ(done->messageLabel()->text(),
              "Allow some time for us to find your " + each.displayName +
                  " friends with ZuraDuzav. Any matches will appear in the friends tab.");
    EXPECT_EQ(done->messageTitleLabel()->text(), "Find Friends");
    EXPECT_EQ(done->title(), "Finding Friends");
    EXPECT_EQ(done->continueButton()->title(), "OK");
    // OK returns to the root and so skips the import page, which has nothing left to do.
    EXPECT_EQ(done->controllerToPopTo(), root_.get());
    // The loading screen stays up across both requests.
    EXPECT_TRUE(shownOnceThenHidden());
    EXPECT_FALSE(hiddenBeforeImport);
  }
}

TEST_F(FriendImporter, AnUnlinkedNetworkOpensItsLoginPageToAddTheCredential) {
  // The credential linked in each case is the other network's. An importer that only checked for
  // some linked credential would start an import here instead of opening the login page.
  for (const auto& [twitter, linked] :
       std::vector<std::pair<bool, std::string>>{{true, "fbconnect"}, {false, "twitter"}}) {
    SCOPED_TRACE(linked);
    server_.clearRequests();
    showImportingPage();
    script("GET", "/users_credentials", 200, credentialsReply({"http_basic", linked}));
    twitter ? importer_->importFromTwitter() : importer_->importFromFacebook();
    // Checked as it is pushed: the Facebook page leaves by itself once it appears (no Facebook here).
    ASSERT_TRUE(waitFor([&] { return stack_->viewControllers().size() == 3; }));
    // The shared base gives access to the adding mode for both networks; the casts below then tell
    // which login page it is.
    auto* login = dynamic_cast<ZDAccountSetupBaseController*>(stack_->viewControllers().back().get());
    ASSERT_NE(login, nullptr);
    if (twitter) {
      EXPECT_NE(dynamic_cast<ZDTwitterAccountLoginController*>(login), nullptr);
    } else {
      EXPECT_NE(dynamic_cast<ZDFacebookAccountLoginController*>(login), nullptr);
    }
    // The player is already signed in, so the page must add a credential to this account rather
    // than set one up.
    EXPECT_TRUE(login->addingAdditionalCredential());
    EXPECT_TRUE(requestsEndingWith("/import_friends").empty());
    EXPECT_TRUE(shownOnceThenHidden());
  }
}

TEST_F(FriendImporter, AFailedListOrImportEndsOnTheErrorPage) {
  for (const bool listFails : {true, false}) {
    SCOPED_TRACE(listFails ? "list fails" : "import fails");
    server_.clearRequests();
    showImportingPage();
    if (listFails) {
      // Only the list is scripted to fail here, as the importer must stop before it asks for an
      // import.
      script("GET", "/users_credentials", 500, "");
    } else {
      script("GET", "/users_credentials", 200, credentialsReply({"twitter"}));
      script("GET", "/users_credentials/import_friends", 500, "");
    }
    importer_->importFromTwitter();
    auto* error = waitForTop<ZDShowMessageAndReturnController>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->title(), "Error");
    EXPECT_EQ(error->messageLabel()->text(),
              "An error occured when trying to import your friends. Please try again later.");
    // Tells the two failures apart, since they end on the same page: 0 imports after a failed
    // list, 1 after a failed import.
    EXPECT_EQ(requestsEndingWith("/import_friends").size(), listFails ? 0u : 1u);
    // The loading screen must come down on failure as well, or the player would return to a
    // blocked page.
    EXPECT_TRUE(shownOnceThenHidden());
  }
}

TEST_F(FriendImporter, FindByNamePushesTheSearchPage) {
  showImportingPage();
  importer_->findByName();
  auto* search = waitForTop<ZDFindUserController>();
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(search->title(), "Find User");
  // The record was never cleared in this test, so this covers opening the import page too.
  EXPECT_TRUE(server_.requests().empty()) << "nothing is searched before the player asks";
}

TEST_F(FriendImporter, AReplyAfterThePageHasGoneIsDropped) {
  for (const bool told : {true, false}) {
    SCOPED_TRACE(told ? "told the page went" : "page destroyed");
    server_.clearRequests();
    showImportingPage();
    script("GET", "/users_credentials", 200, credentialsReply({"twitter"}));
    importer_->importFromTwitter();
    // The page goes right after the request is started, with no pumping between, so the reply
    // finds it gone.
    stack_->popViewControllerAnimated(false);
    if (told) {
      // The test still holds the page here, so it stays alive and only this call tells the
      // importer to let go of it.
      importer_->controllerDealloced();
    } else {
      // The stack has already let go of the page, so dropping this reference destroys it, and the
      // importer must notice without being told.
      page_ = nullptr;
    }
    ASSERT_TRUE(waitFor([&] { return !requestsEndingWith("/users_credentials").empty(); }));
    // Leaves time for the reply to be handled. It lists twitter as linked, so an importer that
    // still acted on it would send an import or push a page.
    pumpFor(0.5);
    EXPECT_EQ(stack_->topViewController(), root_.get());
    EXPECT_TRUE(requestsEndingWith("/import_friends").empty());
    // In both cases the importer ends with no page, so a late reply has nothing to push onto.
    EXPECT_FALSE(importer_->controller());
  }
}

}  // namespace
