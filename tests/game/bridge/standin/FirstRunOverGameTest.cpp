// The first run over the running game with the real client: a fresh install is asked for approval
// in the intro container over the game; "Use" stores the answer and opens the login page, which
// finds no account on the device, has one made and lets the player rename it, signed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/data/UserDefaults.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDRootControllerBase.h"
#include "social/pages/firstrun/ZDDoBootstrapController.h"
#include "social/pages/firstrun/ZDIntroNavigationController.h"
#include "social/pages/firstrun/ZDLinkSocialNetworksController.h"
#include "social/pages/firstrun/ZDNewAccountController.h"
#include "social/pages/firstrun/ZDUserRivezApprovalController.h"
#include "tests/game/bridge/standin/ClientOverGame.h"
#include "tests/game/context/GoldenImage.h"

namespace {

// These paths are each used twice, once to script the server's reply and once to pick out the
// recorded requests, so a changed path has to change here for both uses to stay in step.
constexpr const char* kDeviceUsersPath = "/users/for_device.xml";
constexpr const char* kBootstrapPath = "/bootstrap.xml";
constexpr const char* kUpdateNamePath = "/users/update_name.xml";

// The service's answer for a new account, "Kicker 1002".
constexpr const char* kNewAccountReply =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><resources><bootstrap>"
    "<user><id>1002</id><name>Kicker 1002</name></user>"
    "<logged_in_user_is_new_user>true</logged_in_user_is_new_user>"
    "<access_token>bootstrap-access-token</access_token>"
    "<access_token_secret>bootstrap-access-secret</access_token_secret>"
    "<client_application_id>901</client_application_id></bootstrap></resources>";

// Starts from an install with no stored approval, the state in which the client asks as it starts.
// The page helpers are static because they read the client's shared intro container and the shared
// game context, not the fixture.
class FirstRunOverGame : public ClientOverGame {
 protected:
  FirstRunOverGame() : ClientOverGame(Install::fresh) {}

  // A failed ASSERT leaves the test body early with the flow still open, and this still runs then.
  // The client's pages go first, while the environment that the base class tears down is still
  // there.
  void TearDown() override {
    if (ZuraDuzav::sharedInstance() != nullptr) ZuraDuzav::destroyDashboard();
    ClientOverGame::TearDown();
  }

  // Takes the HTTP method as well as the path and body. Declaring it here hides the base class's
  // two-argument script() inside this fixture, so a call without a method does not compile unless
  // it names the base class.
  void script(const char* method, const char* path, const std::string& body) {
    standin::ScriptedReply reply;
    reply.method = method;
    reply.path = path;
    reply.headers = {{"Content-Type", "application/xml"}};
    reply.body = body;
    environment().server().scriptReply(reply);
  }

  template <typename Page>
  static Page* introPage() {
    // Gives null when no container is open, when it has no page stack, or when the top page is of
    // another type. That lets waitForIntroPage() poll it from the first frame on.
    ZDIntroNavigationController* intro = ZDIntroNavigationController::activeIntroNavigationController();
    if (intro == nullptr || intro->navController() == nullptr) return nullptr;
    return dynamic_cast<Page*>(intro->navController()->topViewController());
  }

  // Plays frames until the page is on top of the flow, then until its slide in is over.
  template <typename Page>
  static Page* waitForIntroPage() {
    GameTestContext& game = GameTestContext::Get();
    // Each poll plays one game frame, and the wait gives up with null after ten seconds, which the
    // callers assert on.
    if (!RealClientEnvironment::pumpUntil([] { return introPage<Page>() != nullptr; }, [&] { game.RunFrames(1); },
                                          10.0))
      return nullptr;
    // At 1/60 s a frame, 40 frames are about 0.67 s. The page is looked up again afterwards, not
    // kept from the wait, because the flow may have moved on in that time; the result is then null
    // instead of a page no longer on top.
    game.RunFrames(40);
    return introPage<Page>();
  }

  // With ZD_CAPTURE_DIR set, the next frame (the game with the flow over it) to <dir>/<name>.png.
  static void capture(const char* name) {
    // Without the variable this returns before any frame is played, so a run with captures
    // advances the game one frame further at each call than a run without.
    const char* folder = std::getenv("ZD_CAPTURE_DIR");
    if (folder == nullptr) return;
    EXPECT_TRUE(golden_image::WritePng(std::filesystem::path(folder) / (std::string(name) + ".png"), captureAfter(1)));
  }

  // Returns the first value under the name. An absent parameter gives nullopt, which differs from
  // one sent with an empty value: the check that no "user_id" was sent would fail even on an empty
  // one.
  static std::optional<std::string> parameter(const standin::RecordedRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.parameters) {
      if (key == name) return value;
    }
    return std::nullopt;
  }
};

TEST_F(FirstRunOverGame, AFreshInstallIsAskedOverTheGameThenGetsANewAccountAndRenamesItSigned) {
  ZDUserRivezApprovalController* approval = waitForIntroPage<ZDUserRivezApprovalController>();
  ASSERT_NE(approval, nullptr) << "the client asks as it starts";
  ZDIntroNavigationController* intro = ZDIntroNavigationController::activeIntroNavigationController();
  ASSERT_NE(ZuraDuzav::getRootController(), nullptr);
  EXPECT_EQ(ZuraDuzav::getRootController()->contentController(), intro) << "over the game, in its container";
  EXPECT_EQ(intro->bottomPadding(), 50) << "a phone in portrait";
  const ui::Rect dashboard = ZuraDuzav::getDashboardBounds();
  // The frame gives up the 50 points of padding at its bottom: a dashboard 480 high leaves a frame
  // of 430, so of the rows sampled below, 20 and 200 fall inside it and 455 in the padding.
  EXPECT_EQ(intro->contentFrameView()->frame(), ui::Rect::make(0, 0, dashboard.size.width, dashboard.size.height - 50));
  EXPECT_FALSE(ZuraDuzav::hasUserSetRivezAccess());
  // The page stack draws no background of its own: inside the frame and in the padding below it
  // the container's light grey shows.
  const std::vector<uint8_t> shown = captureAfter(1);
  for (const int y : {20, 200, 455}) {
    const std::array<int, 4> pixel = golden_image::PixelAt(shown, 160, y);
    // The smallest of the three colour channels must pass 220, so a strong tint fails as well as a
    // dark pixel: (255, 255, 200) has a minimum of 200.
    EXPECT_GT(std::min({pixel[0], pixel[1], pixel[2]}), 220) << "y " << y;
  }
  capture("first_run_approval");

  // Both replies are scripted before the click, since the click starts the flow that asks for
  // them. The empty list of device users is what leads on to the bootstrap request.
  script("GET", kDeviceUsersPath, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><resources></resources>");
  script("POST", kBootstrapPath, kNewAccountReply);
  approval->clickedUseRivez();
  EXPECT_EQ(ns::UserDefaults::standardUserDefaults().stringForKey(ZuraDuzav::kApprovalKey), "YES");
  const auto& stack = intro->navController()->viewControllers();
  // Looks through the whole stack, so it holds wherever in the flow the login page stands.
  EXPECT_TRUE(std::any_of(stack.begin(), stack.end(), [](const ns::Ref<ui::ViewController>& page) {
    return dynamic_cast<ZDDoBootstrapController*>(page.get()) != nullptr;
  })) << "the login page opens in the same container";

  ZDNewAccountController* page = waitForIntroPage<ZDNewAccountController>();
  ASSERT_NE(page, nullptr) << "no account on the device: one is made";
  // These counts are asserted, not just expected, because front() below needs a recorded request
  // to read.
  ASSERT_EQ(environment().requestsTo(kDeviceUsersPath).size(), 1u);
  ASSERT_EQ(environment().requestsTo(kBootstrapPath).size(), 1u);
  EXPECT_FALSE(parameter(environment().requestsTo(kBootstrapPath).front(), "user_id")) << "a new account";
  EXPECT_EQ(page->title(), "Creating New Account");
  EXPECT_EQ(page->nameEntryField()->text(), "Kicker 1002");
  EXPECT_EQ(page->nameEntryField()->placeholder(), "Kicker 1002");
  capture("first_run_new_account");

  script("POST", kUpdateNamePath, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><resources/>");
  page->nameEntryField()->setText("Curler");
  page->onSubmitForm(page->acceptNameButton());
  // Waiting for the next page gives the rename time to be sent and answered before the recorded
  // requests are read.
  ASSERT_NE(waitForIntroPage<ZDLinkSocialNetworksController>(), nullptr) << "the flow goes on";
  const std::vector<standin::RecordedRequest> sent = environment().requestsTo(kUpdateNamePath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.front().method, "POST");
  EXPECT_EQ(sent.front().signatureOutcome, "ok");
  EXPECT_EQ(parameter(sent.front(), "user[name]"), "Curler");
  EXPECT_EQ(parameter(sent.front(), "id"), "me");
  // The scripted rename reply carries no name and the bootstrap gave "Kicker 1002", so "Curler"
  // can only have come from the text typed into the field.
  EXPECT_EQ(ZuraDuzav::lastLoggedInUserName(), "Curler");
}

}  // namespace
