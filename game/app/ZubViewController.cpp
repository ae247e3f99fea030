// ZubViewController: screens by number, the preload, the social client's start and launches from
// outside.
#include "game/app/ZubViewController.h"

#include <ctime>
#include <utility>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/math/VyrMath.h"
#include "framework/IPhoneApp/net/Net.h"
#include "framework/IPhoneApp/screens/AlertMessage.h"
#include "framework/IPhoneApp/screens/MoreGamesViewController.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/app/MainMenu.h"
#include "game/app/MoreGamesPage.h"
#include "game/app/ZubApplication.h"
#include "game/app/ZubViewControllerNetHandler.h"
#include "game/app/config.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/multiplayer/ZubChallengeManager.h"
#include "game/frontend/resources/GameResources.h"
#include "game/gameplay/modes/Classic.h"
#include "game/gameplay/modes/HorseMode.h"
#include "game/gameplay/modes/Practice.h"
#include "game/gameplay/modes/SendAShotChallenge.h"
#include "game/gameplay/modes/SkillShotMode.h"
#include "game/gameplay/modes/TargetPractice.h"
#include "game/gameplay/modes/TimeAttack.h"
#include "game/gameplay/modes/Tutorial.h"
#include "platform/ns/runloop/RunLoop.h"

namespace {

// Seconds from 1970 to the platform's reference date, 2001-01-01.
constexpr std::time_t kReferenceDate = 978307200;

// The dashboard pages a script may name (high scores apart: it takes a leaderboard id).
constexpr std::pair<const char*, SocialClient::DashboardPage> kDashboardPages[] = {
    {"start", SocialClient::DashboardPage::Start},
    {"leaderboards", SocialClient::DashboardPage::Leaderboards},
    {"achievements", SocialClient::DashboardPage::Achievements},
    {"challenges", SocialClient::DashboardPage::Challenges},
    {"friends", SocialClient::DashboardPage::Friends},
    {"forums", SocialClient::DashboardPage::Forums},
    {"chat", SocialClient::DashboardPage::Chat},
    {"invitations", SocialClient::DashboardPage::Invitations},
    {"switch-user", SocialClient::DashboardPage::SwitchUser},
};

}  // namespace

ZubViewController::ZubViewController(IPhoneAppDelegate* delegate, std::optional<unsigned> seed)
    : IPhoneViewController(delegate), seed_(seed) {}

// Switches queued by LaunchGameMode capture this object; cancelling them keeps one from running
// after it is gone.
ZubViewController::~ZubViewController() { ns::RunLoop::main().cancelPerformRequests(this); }

void ZubViewController::viewDidLoad() {
  IPhoneViewController::viewDidLoad();
  MoreGamesViewController::setInitParams(MoreGamesPage::MakeParams());
}

void ZubViewController::loadView() {
  // The decoding needs no GL: it runs while the GL view's surface is being created.
  GameResources::StartTexturePrefetch();
  IPhoneViewController::loadView();
}

void ZubViewController::preLoad() {
  net_handler_ = std::make_unique<ZubViewControllerNetHandler>();
  // A given seed wins, even 0, because value_or tests for presence and not for the value.
  // Otherwise the seed is the seconds since the reference date: a clock at 1000000000 gives
  // 21692800. The result is kept in seed_used_, so the seed of a run can be known afterwards.
  seed_used_ = seed_.value_or(static_cast<unsigned>(std::time(nullptr) - kReferenceDate));
  VyrMath::SeedRand(seed_used_);
  const float scale = GetContentScale() * GetRelativeDPI();
  ZubApplication::Preload();
  // The resources take the inverse of the screen's scale: a content scale of 2 with a relative DPI
  // of 1 gives 0.5.
  GameResources::PreLoad(1.0f / scale);
}

void ZubViewController::lateLoad() { GameResources::LateLoad(); }

void ZubViewController::deallocPreLoads() {
  // Cancelled first, so that no queued switch builds a screen once the resources below are
  // released.
  ns::RunLoop::main().cancelPerformRequests(this);
  net_handler_.reset();
  GameResources::DeallocPreLoads();
}

// Null when there is no current world and also when the world is not a ZubPhase, so callers have
// to test the result.
ZubPhase* ZubViewController::CurrentScreen() const { return dynamic_cast<ZubPhase*>(game_world_.get()); }

// Makes the screen for a mode number but does not install it, which is left to doPhaseChange.
// Every screen receives last_quote_, which releaseCurrentScreenMode reads from the screen before
// it, so the old screen has to be released before this is called.
std::unique_ptr<ZubPhase> ZubViewController::BuildScreen(int mode) {
  switch (mode) {
    case kMainMenu:
      return std::make_unique<MainMenu>(&multiplayer_manager_, last_quote_, false);
    case kClassic:
      return std::make_unique<Classic>(last_quote_);
    case kTimeAttack: {
      auto time_attack =
          std::make_unique<TimeAttack>(last_quote_, TimeAttack::kScoreKey, TimeAttack::kLeaderboard);
      // Called here while the concrete type is known: doPhaseChange sees only a ZubPhase and makes
      // no such call, so a mode that needs this second step has to get it before it is returned.
      time_attack->Initialise();
      return time_attack;
    }
    case kPractice:
      return std::make_unique<Practice>(last_quote_);
    case kTutorial:
      return std::make_unique<Tutorial>(last_quote_);
    case kTargetPractice:
      return std::make_unique<TargetPractice>(last_quote_);
    case kHeadToHead:
      // Offline, the mode gets a null manager, yet the number of players is still read from the
      // manager itself.
      return std::make_unique<HorseMode>(multiplayer_manager_.IsOnline() ? &multiplayer_manager_ : nullptr,
                                         multiplayer_manager_.GetNumPlayers(), last_quote_);
    case kSendAShot: {
      ZubApplication* application = ZubApplication::GetApplication();
      return std::make_unique<SendAShotChallenge>(
          application != nullptr ? application->GetChallengeManager() : nullptr, last_quote_);
    }
    case kSkillShot: {
      auto skill_shot = std::make_unique<SkillShotMode>(last_quote_);
      skill_shot->Initialise();
      return skill_shot;
    }
    // An unknown number falls back to the main menu, with true as the last argument where
    // kMainMenu passes false. The result is therefore never null, and doPhaseChange can
    // dereference it without a test.
    default:
      return std::make_unique<MainMenu>(&multiplayer_manager_, last_quote_, true);
  }
}

void ZubViewController::doPhaseChange(int mode) {
  // Returns before anything is released, so the current screen stays as it is.
  if (mode == kNoScreen) return;
  // A screen still current (a change not made by the frame loop) goes as the frame loop lets it go.
  if (game_world_) releaseCurrentScreenMode();
  std::unique_ptr<ZubPhase> screen = BuildScreen(mode);
  // The move below hands over ownership but leaves the object where it is, so this reference stays
  // valid for the observer.
  ZubPhase& built = *screen;
  game_world_ = std::move(screen);
  if (observer_.built) observer_.built(mode, built, last_quote_);
  // Tests the number asked for, not the screen built: a number outside the range that fell back to
  // the main menu skips this wait.
  if (mode >= kMainMenu && mode <= kSkillShot) IPhoneApplication::WaitUntilEventSourceProcessed();
}

void ZubViewController::releaseCurrentScreenMode() {
  if (ZubPhase* screen = CurrentScreen()) {
    // The quote id and the observer both need the screen alive, so they come before the reset. A
    // world that is not a ZubPhase is still freed, and last_quote_ then keeps its earlier value.
    last_quote_ = screen->GetQuoteID();
    if (observer_.released) observer_.released(*screen, last_quote_);
  }
  game_world_.reset();
}

void ZubViewController::LaunchGameMode(int mode) {
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_DEBUG, "ZubViewController:LaunchGameMode");
  ZubPhase* screen = CurrentScreen();
  // The current screen decides: any answer but 0 stops the launch, and with no screen there is
  // nothing to ask and nothing is launched.
  if (screen == nullptr || screen->OnChallengeAccepted(mode) != 0) return;
  // A delay of 0 leaves the switch to the run loop, so the screen is not replaced in the middle of
  // the call that asked for it. Passing this as the target lets cancelPerformRequests find the
  // request.
  ns::RunLoop::main().performAfterDelay(
      0.0, [this, mode] { switchScreenMode(mode); }, this);
}

void ZubViewController::initOF() {
  // Binding is repeated on every call, while the rest runs only until the client is initialised.
  Net::BindViewController(this);
  if (VyrZuraDuzav::isInitialized()) return;
  VyrZuraDuzav::Initialise(ZUB_SHORT_DISPLAY_NAME, ZUB_DISPLAY_NAME, ZUB_PRODUCT_KEY, ZUB_PRODUCT_SECRET,
                           VyrZuraDuzav::NOTIFICATION_POSITION_DEFAULT, true,
                           VyrZuraDuzav::CONFIG_ORIENTATION_PORTRAIT, false);
  if (ZubApplication* application = ZubApplication::GetApplication()) {
    // The challenge manager is told only after Initialise has returned, and not on calls that
    // found the client already started.
    if (ZubChallengeManager* challenges = application->GetChallengeManager())
      challenges->OnZuraDuzavInitialised();
  }
}

void ZubViewController::DismissOpenAlert() { AlertMessage::Dismiss(); }

void ZubViewController::dashboardRequested(const std::string& page, const std::string& argument) {
  // Without a leaderboard id, "highscores" falls through to the table, which has no such entry,
  // and ends in the warning.
  if (page == "highscores" && !argument.empty()) {
    VyrZuraDuzav::LaunchDashboardOnHighScores(argument.c_str());
    return;
  }
  for (const auto& [name, value] : kDashboardPages) {
    // These pages take no argument, so "friends" with "5" matches nothing and is logged as a page
    // "with an argument".
    if (page == name && argument.empty()) {
      VyrZuraDuzav::LaunchDashboardOn(value);
      return;
    }
  }
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN,
              "touch script: no dashboard page \"%s\"%s (start, leaderboards, highscores <leaderboard id>, "
              "achievements, challenges, friends, forums, chat, invitations, switch-user)",
              page.c_str(), argument.empty() ? "" : " with an argument");
}
