// MainMenu: construction, the frame, slides and pages, buttons, alerts and match events.
#include "game/app/MainMenu.h"

#include <GLES/gl.h>

#include <cstdio>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrLocale/VyrGlobalTranslationManager.h"
#include "framework/IPhoneApp/audio/AudioManager.h"
#include "framework/IPhoneApp/functors/JovPositionFunctor.h"
#include "framework/IPhoneApp/input/QexUIInputAdapteriPhone.h"
#include "framework/IPhoneApp/net/Net.h"
#include "framework/IPhoneApp/net/NetHandlerManager.h"
#include "framework/IPhoneApp/screens/AlertMessage.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "framework/IPhoneApp/ui/JovHelperFunctions.h"
#include "framework/IPhoneApp/ui/JovLabel.h"
#include "game/app/config.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/common/Statistics.h"
#include "game/frontend/menus/MainMenuLayout.h"
#include "game/frontend/menus/UIStatsUtility.h"
#include "game/frontend/multiplayer/MultiplayerManager.h"
#include "game/frontend/resources/MenuSound.h"

namespace {

// Button releases handled in the current frame; every Tick starts a new frame.
int releases_this_frame = 0;
// Seconds since the players-online label was last asked for, while players are searched.
float players_online_poll = 0.0f;

// The pages that slide and hide together.
constexpr int kSubWindows[] = {MainMenuLayout::kGameModesPage,  MainMenuLayout::kHeadToHeadPage,
                               MainMenuLayout::kPage12,         MainMenuLayout::kPage13,
                               MainMenuLayout::kSearchingPage,  MainMenuLayout::kInformationPage,
                               MainMenuLayout::kStatisticsPage, MainMenuLayout::kEmptyPage,
                               MainMenuLayout::kMyProgressPage, MainMenuLayout::kCreditsPage};
// Deactivated when the menu is built; all but the first two also hidden.
constexpr int kInitiallyInactive[] = {
    MainMenuLayout::kGameModesPage, MainMenuLayout::kHeadToHeadPage, MainMenuLayout::kStatisticsPage,
    MainMenuLayout::kEmptyPage,     MainMenuLayout::kCreditsPage,    MainMenuLayout::kPage12,
    MainMenuLayout::kPage13,        MainMenuLayout::kSearchingPage,  MainMenuLayout::kInformationPage,
    MainMenuLayout::kQuotePage,     MainMenuLayout::kMyProgressPage};

// Mode buttons 23 to 30 and their screens.
constexpr int kModeScreens[] = {2, 5, 3, 4, 6, 7, 8, 9};
// A mode button's id less this value is its index in kModeScreens: 28 gives index 5, which is
// screen 7.
constexpr int kFirstModeButton = 23;
constexpr int kHeadToHeadButton = 28;
constexpr int kSendAShotButton = 29;
// Released by the code itself after a failed match request, to bring the head-to-head page back.
constexpr int kHeadToHeadPageButton = 1;

constexpr float kCreditsEndY = 480.0f;
constexpr float kCreditsStartBase = 60.0f;
constexpr float kSlideTime = 0.5f;

// The players-online answer: the label when the menu that asked still exists.
void PlayersOnlineAnswer(int count, void* slot) {
  // Takes over the weak pointer that UpdateGameCenterFoundPlayers allocated, so each answer frees
  // its own whether or not the menu still exists.
  std::unique_ptr<std::weak_ptr<JovLabel*>> holder(static_cast<std::weak_ptr<JovLabel*>*>(slot));
  if (std::shared_ptr<JovLabel*> label = holder->lock())
    MainMenu::UpdateNumPlayersSearchingLabel(count, *label);
}

}  // namespace

// The layout lives only as long as this constructor. The root and the start-up functor are taken
// over from it; the pages, share button, statistics list and label are kept as plain pointers and
// must not be used once the tree is gone.
MainMenu::MainMenu(MultiplayerManager* manager, int quote_id, bool start_up) : manager_(manager) {
  this->quote_id = quote_id;
  IPhoneApplication::SetThrottleModeActive(true);
  sound_enabled_ = AudioManager::GetSoundEnabled();

  MainMenuLayout::Inputs inputs;
  inputs.start_up = start_up;
  inputs.quote_id = quote_id;
  inputs.match_service_available = IPhoneApplication::IsGameCenterAvailable();
  inputs.sound_enabled = sound_enabled_;
  inputs.glory_camera_off = IPhoneApplication::GetStoredBoolForKey(kGloryCamOffKey);
  Statistics& statistics = Statistics::GetInstance();
  // Names and values are brought up to date before they are copied into the inputs, since the
  // layout is built from those copies.
  statistics.UpdateNames();
  statistics.UpdateFormattedValues();
  inputs.statistic_names = statistics.GetNames();
  inputs.statistic_values = statistics.GetFormattedValues();
  MainMenuLayout layout(inputs, this);
  root_ = layout.TakeRoot();
  pending_start_up_functor_ = layout.TakePendingStartUpFunctor();
  sub_windows_ = layout.GetSubWindows();
  share_button_ = layout.GetShareButton();
  statistics_list_ = layout.GetStatisticsList();
  players_online_label_ = layout.GetPlayersOnlineLabel();
  // The menu holds the only strong reference; answers under way hold weak ones, which expire when
  // the menu is destroyed.
  players_online_slot_ = std::make_shared<JovLabel*>(players_online_label_);
  this->quote_id = layout.GetQuoteID();

  root_->SetVisible(true, true);
  for (int page : kInitiallyInactive) {
    JovObject* node = GetSubWindow(page);
    // A page the layout did not supply is skipped, here and in the helpers below.
    if (node == nullptr) continue;
    node->SetChildrenActive(false);
    if (page != MainMenuLayout::kGameModesPage && page != MainMenuLayout::kHeadToHeadPage)
      node->SetVisible(false, true);
  }

  if (sound_enabled_) {
    // PlayMusic does nothing while a track is playing, so one left from another screen is stopped
    // and cleared first. At start-up this is skipped, and a track already playing goes on.
    if (!start_up) {
      AudioManager::bgStop();
      AudioManager::bgClear();
    }
    PlayMusic();
  }
  if (NetHandlerManager::GetInstance() != nullptr) NetHandlerManager::AddHandler(this);

  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "Processing achievements queue");
  VyrZuraDuzav::EnableAchievements(true);
  // The queue is enabled only around this one pass and disabled again straight after it.
  VyrZuraDuzav::EnableAchievementsQueue(true);
  VyrZuraDuzav::ProcessAchievementsQueue();
  VyrZuraDuzav::EnableAchievementsQueue(false);
}

MainMenu::~MainMenu() {
  // Network events stop coming here before the members they use are destroyed, which happens after
  // this body.
  NetHandlerManager::RemoveHandler(this);
  AudioManager::bgFadeThenStop(kSlideTime);
}

JovObject* MainMenu::GetSubWindow(int page) const {
  const auto found = sub_windows_.find(page);
  return found == sub_windows_.end() ? nullptr : found->second;
}

// Advances the searcher, music, tree and countdowns, then handles the back button, the dashboard
// and a prepared match. The return value is read last, so a button released within this call can
// already have set the next screen, though its delay starts counting on the next frame.
int MainMenu::Tick(float dt) {
  if (manager_ != nullptr) manager_->GetMatchSearcher().Tick(dt);
  CheckMusicPlaying(dt);
  // Reset before the releases made further down, so they share one allowance with those arriving
  // before the next Tick.
  releases_this_frame = 0;

  // The limit lies 0.005 below the main page's -32, so a slide that stops a rounding error short
  // still counts. The title at -544 does not pass; a page at 480 does.
  const bool main_page_reached = root_->GetPosition().y > kMainPageReached;
  if (main_page_reached) {
    if (JovObject* game_modes = GetSubWindow(MainMenuLayout::kGameModesPage)) {
      if (JovObject* parent = game_modes->GetParent()) parent->RemoveAllBehaviours();
    }
    motd_.OnTitleScreenVisible();
  }
  root_->Tick(dt);
  if (leaving_) leave_countdown_ -= dt;
  // The credits close by themselves when their time is up, through the same button 17 that closes
  // them by hand.
  if (credits_countdown_ > 0.0f) {
    credits_countdown_ -= dt;
    if (credits_countdown_ <= 0.0f) ButtonReleased(17);
  }
  const QexUIInputAdapteriPhone* input = IPhoneApplication::GetInputAdapter();
  // The position is read again because root_->Tick may have moved the root. If the countdown above
  // has just closed the credits, a back press in the same frame reaches button 7, but the release
  // count drops it and the player stays on the information page.
  if (input != nullptr && input->GetBackButtonPressed() && root_->GetPosition().y > kMainPageReached) {
    const JovObject* credits = GetSubWindow(MainMenuLayout::kCreditsPage);
    if (credits != nullptr && credits->IsVisible()) {
      ButtonReleased(17);
    } else if (!at_main_page_) {
      ButtonReleased(7);
    }
  }
  // Done once, on the first frame and after the tree's own Tick, so the functor starts to run on
  // the second frame. The root is handed ownership of it.
  if (start_up_functor_pending_) {
    start_up_functor_pending_ = false;
    if (pending_start_up_functor_) root_->AddFunctor(pending_start_up_functor_.release());
  }
  // Both settings are made anew on every frame, so closing the dashboard undoes them without a
  // separate event.
  const bool dashboard = VyrZuraDuzav::GetDashboardVisible();
  IPhoneApplication::SetSlowModeActive(dashboard);
  if (sound_enabled_) AudioManager::bgSetPaused(dashboard);
  CheckForMultiplayerGame();
  if (manager_ != nullptr && manager_->IsSearchingForPlayers()) {
    // The time is not cleared when a search ends, so a new search may ask sooner than two seconds
    // after it starts.
    players_online_poll += dt;
    if (players_online_poll > kPlayersOnlinePoll) {
      players_online_poll = 0.0f;
      UpdateGameCenterFoundPlayers();
    }
  }
  // Stays 0 until the delay has run out: with frames of 0.1 s, a Leave made between frames is
  // answered on about the fifth Tick.
  return leaving_ && leave_countdown_ <= 0.0f ? next_screen_ : 0;
}

void MainMenu::Draw(float /*width*/, float /*height*/) {
  glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  JovHelperFunctions::BeginFullscreenDraw();
  root_->DrawTopLevelObject();
  JovHelperFunctions::EndFullscreenDraw();
}

// Gives the music a second before CheckMusicPlaying starts it again, as resigning active stopped
// and cleared it.
void MainMenu::ApplicationDidBecomeActive() { music_retry_countdown_ = 1.0f; }

void MainMenu::ApplicationWillResignActive() {
  AudioManager::bgStop();
  AudioManager::bgClear();
}

int MainMenu::OnChallengeAccepted(int screen) {
  Leave(screen);
  return 1;
}

// Drops any slide still running, so two functors do not pull the root to different places. It ends
// by deactivating the root's children, so callers must activate the destination page after this
// call, not before.
void MainMenu::SlideTo(float y) {
  root_->RemoveAllFunctors();
  root_->RemoveAllBehaviours();
  MenuSound::Play(MenuSound::kSlide);
  root_->AddFunctor(new JovPositionFunctor(VyrVector3(0.0f, y, 0.0f), kSlideTime, 0.0f));
  root_->SetChildrenActive(false);
}

// Unlike SlideTo, leaves the root's functors, behaviours and active children alone. It serves the
// ways back, where the caller has already chosen what is active.
void MainMenu::MoveTo(float y) {
  MenuSound::Play(MenuSound::kSlide);
  root_->AddFunctor(new JovPositionFunctor(VyrVector3(0.0f, y, 0.0f), kSlideTime, 0.0f));
}

void MainMenu::ShowSubWindow(int page) {
  // This changes visibility only. The other pages are inactive because callers slide first, and
  // SlideTo deactivates them.
  HideAllSubWindows();
  ActivateAndShow(page);
}

void MainMenu::ActivateAndShow(int page) {
  JovObject* node = GetSubWindow(page);
  if (node == nullptr) return;
  node->SetChildrenActive(true);
  node->SetVisible(true, true);
}

void MainMenu::DeactivateAndHide(int page) {
  JovObject* node = GetSubWindow(page);
  if (node == nullptr) return;
  node->SetChildrenActive(false);
  node->SetVisible(false, true);
}

// The quote page is not in kSubWindows, so it keeps its visibility here.
void MainMenu::HideAllSubWindows() {
  for (int page : kSubWindows) {
    if (JovObject* node = GetSubWindow(page)) node->SetVisible(false, true);
  }
}

// The pages stay visible, so the one being left can still be seen while the root slides back to
// the main page.
void MainMenu::DeactivateAllSubWindows() {
  for (int page : kSubWindows) {
    if (JovObject* node = GetSubWindow(page)) node->SetChildrenActive(false);
  }
}

// Evaluated when the information page opens and when the credits close, not on every frame; a
// connection made or lost in between shows at the next of these.
void MainMenu::CheckShareButtonVisibility() {
  if (share_button_ == nullptr) return;
  if (VyrZuraDuzav::IsEnabled() && VyrZuraDuzav::IsConnected()) {
    share_button_->SetVisible(true, true);
    share_button_->Enable();
  } else {
    share_button_->SetVisible(false, true);
    share_button_->Disable();
  }
}

void MainMenu::ShowGameCenterLoginAlert() {
  AlertMessage::OKAlert(GAME_CENTER_LOGIN_TITLE, GAME_CENTER_LOGIN_MESSAGE, "", nullptr);
}

void MainMenu::PlayMusic() {
  if (!sound_enabled_ || AudioManager::bgIsPlaying()) return;
  AudioManager::bgPlayFile(kMenuMusic, true, false);
  // The file may have failed to start; loops and volume are set only on a track that plays, and
  // CheckMusicPlaying tries again later.
  if (!AudioManager::bgIsPlaying()) return;
  AudioManager::bgSetNumberOfLoops(-1);
  AudioManager::bgSetVolume(kMenuMusicVolume);
}

// The argument is the present state of the sound, not the wanted one: button 11 passes
// sound_enabled_, so true turns the sound off and false turns it on.
void MainMenu::PauseSound(bool enabled) {
  sound_enabled_ = !enabled;
  AudioManager::SetSoundEnabled(sound_enabled_);
  if (sound_enabled_ && !AudioManager::bgIsPlaying()) PlayMusic();
}

void MainMenu::CheckMusicPlaying(float dt) {
  if (!sound_enabled_ || AudioManager::bgIsPlaying() || VyrZuraDuzav::GetDashboardVisible() ||
      IPhoneApplication::GetApplicationInBackground()) {
    return;
  }
  // The countdown runs only while music is wanted but silent. It starts at 0, so the first such
  // frame tries at once; a failed try sets it to 2 s, which spares opening the file on every
  // frame.
  music_retry_countdown_ -= dt;
  if (music_retry_countdown_ >= 0.0f) return;
  PlayMusic();
  if (!AudioManager::bgIsPlaying()) music_retry_countdown_ = kMusicRetry;
}

// Completes a match request: once the game is prepared, the remembered button 28 is released for
// the player and leaves for screen 7. Clearing it afterwards makes this happen once, although the
// game may stay prepared over many frames.
void MainMenu::CheckForMultiplayerGame() {
  if (manager_ == nullptr || !manager_->IsGamePrepared()) return;
  if (pending_button_ != -1) ReleaseAgain(pending_button_);
  pending_button_ = -1;
}

void MainMenu::UpdateGameCenterFoundPlayers() {
  // The weak pointer is allocated because the answer may come after this menu is gone;
  // PlayersOnlineAnswer deletes it.
  Net::GetNumPlayersSearching(PlayersOnlineAnswer, new std::weak_ptr<JovLabel*>(players_online_slot_));
}

void MainMenu::UpdateNumPlayersSearchingLabel(int count, void* label) {
  // A count of zero or less leaves the label's earlier text standing.
  if (count <= 0 || label == nullptr) return;
  // The longest text needs 27 bytes: 16 for the words, 10 for the digits of the largest int and
  // the terminator.
  char text[48];
  std::snprintf(text, sizeof text, "Players Online: %d", count);
  static_cast<JovLabel*>(label)->SetText(text);
}

void MainMenu::ButtonPressed(int /*id*/) { MenuSound::Play(MenuSound::kClick); }

// Needed where a release leads to another: inside ButtonReleased the count is already 1, so a
// plain nested call would be ignored. Afterwards the count is 1 again, and further releases in the
// frame are dropped.
void MainMenu::ReleaseAgain(int id) {
  releases_this_frame = 0;
  ButtonReleased(id);
}

// A second call while leaving replaces the screen and starts the delay again. The quote page is
// activated after the slide because SlideTo deactivates the root's children.
void MainMenu::Leave(int screen) {
  next_screen_ = screen;
  leave_countdown_ = kLeaveDelay;
  leaving_ = true;
  SlideTo(kDepthTwoY);
  ActivateAndShow(MainMenuLayout::kQuotePage);
}

// Reached from button 17, the countdown and the back button. With the credits already hidden it
// only clears the countdown and refreshes the share button.
void MainMenu::CreditsEnd() {
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "Credits going back");
  JovObject* credits = GetSubWindow(MainMenuLayout::kCreditsPage);
  if (credits != nullptr && credits->IsVisible()) {
    // Opening the credits deactivated this page through SlideTo, so its buttons must be made
    // active again.
    if (JovObject* information = GetSubWindow(MainMenuLayout::kInformationPage))
      information->SetChildrenActive(true);
    DeactivateAndHide(MainMenuLayout::kCreditsPage);
    // Ends a scroll cut short, so it does not compete with the one added at the next opening.
    if (JovObject* scroller = GetSubWindow(MainMenuLayout::kCreditsScroller)) scroller->RemoveAllFunctors();
    MoveTo(kDepthOneY);
  }
  credits_countdown_ = 0.0f;
  CheckShareButtonVisibility();
}

void MainMenu::OnlineHeadToHead() {
  if (!IPhoneApplication::IsGameCenterAvailable()) {
    AlertMessage::OKAlert(GAME_CENTER_REQUIRED_TITLE, GAME_CENTER_REQUIRED_MESSAGE, "", nullptr);
    return;
  }
  if (!IPhoneApplication::IsGameCenterAuthenticated()) {
    ShowGameCenterLoginAlert();
    return;
  }
  if (manager_ == nullptr) return;
  at_main_page_ = false;
  manager_->SetOnline(true);
  manager_->SetNumPlayers(2);
  // Set before the search starts, so that Tick can release it as soon as the match is prepared.
  // The failure button is remembered with it, for MatchRequestFailed.
  pending_button_ = kHeadToHeadButton;
  match_failure_button_ = kHeadToHeadPageButton;
  if (IPhoneApplication::GetStoredBoolForKey(kPlayedOnlineKey)) {
    manager_->StartMatchMaking();
  } else {
    // The first time, the search waits for the help text to be answered; HandleAlertViewResponse
    // then starts it.
    AlertMessage::OKAlert(HELP_TEXT_ONLINE_HORSE_TITLE, HELP_TEXT_ONLINE_HORSE_MESSAGE,
                          HELP_TEXT_ONLINE_HORSE, this);
  }
}

void MainMenu::ButtonReleased(int id) {
  // Ignored releases are counted too.
  if (++releases_this_frame > 1) return;
  // Eight screens make the range 23 to 30; 31 and above fall through to the switch.
  if (id >= kFirstModeButton && id < kFirstModeButton + static_cast<int>(std::size(kModeScreens))) {
    if (id == kSendAShotButton && !VyrZuraDuzav::IsConnected()) {
      // Offline the dashboard has nothing to show: the player is told why instead.
      AlertMessage::OKAlert(
          SEND_A_SHOT_OFFLINE_TITLE,
          VyrZuraDuzav::IsServerConfigured() ? SEND_A_SHOT_OFFLINE_MESSAGE : SEND_A_SHOT_NO_SERVER_MESSAGE,
          "", nullptr);
      return;
    }
    // Connected but not enabled: the dashboard opens and the menu stays where it is.
    if (id == kSendAShotButton && !VyrZuraDuzav::IsEnabled()) {
      VyrZuraDuzav::LaunchDashboard();
      return;
    }
    at_main_page_ = false;
    Leave(kModeScreens[id - kFirstModeButton]);
    return;
  }
  switch (id) {
    case 0:
      at_main_page_ = false;
      TransitionSlide();
      ShowSubWindow(MainMenuLayout::kGameModesPage);
      break;
    case 1:
      at_main_page_ = false;
      TransitionSlide();
      ShowSubWindow(MainMenuLayout::kHeadToHeadPage);
      break;
    case 2:
      VyrZuraDuzav::LaunchDashboardOnAchievements();
      break;
    case 3:
      at_main_page_ = false;
      SlideTo(kDepthOneY);
      ShowSubWindow(MainMenuLayout::kInformationPage);
      if (JovObject* credits = GetSubWindow(MainMenuLayout::kCreditsPage)) credits->SetVisible(false, true);
      // Comes after the page is shown, so the button's own state is the last one set.
      CheckShareButtonVisibility();
      break;
    case 4:
      IPhoneApplication::LaunchMoreGamesBrowser();
      break;
    case 5:
      IPhoneApplication::OpenReferralURL(ZUB_RATE_URL);
      break;
    case 6:
      if (VyrZuraDuzav::UserHasSharingEnabled()) {
        // Without a translation manager the untranslated identifier is sent.
        VyrZuraDuzav::SendSocialNotification(
            VyrGlobalTranslationManager::instance != nullptr
                ? VyrString(VyrGlobalTranslationManager::instance->Translate("[ID_SHARE_THIS_GAME]", 0))
                : VyrString("[ID_SHARE_THIS_GAME]"),
            "");
      } else {
        AlertMessage::OKAlert(
            SHARING_NOT_ENABLED_TITLE,
            VyrZuraDuzav::IsServerConfigured() ? SHARING_NOT_ENABLED_MESSAGE : SHARING_NO_SERVER_MESSAGE, "",
            nullptr);
      }
      break;
    case 7:
      at_main_page_ = true;
      // The whole tree is activated first and the pages are then taken out, which leaves the main
      // page's buttons working.
      root_->SetChildrenActive(true);
      DeactivateAllSubWindows();
      MoveTo(kMainPageY);
      break;
    case 8:
      root_->SetChildrenActive(true);
      DeactivateAllSubWindows();
      MoveTo(kMainPageY);
      break;
    case 11:
      PauseSound(sound_enabled_);
      break;
    case 12:
      IPhoneApplication::SetStoredBoolForKey(kGloryCamOffKey,
                                             !IPhoneApplication::GetStoredBoolForKey(kGloryCamOffKey));
      break;
    case 13:
      at_main_page_ = false;
      SlideTo(kDepthTwoY);
      if (JovObject* credits = GetSubWindow(MainMenuLayout::kCreditsPage)) credits->SetVisible(false, true);
      break;
    case 14:
      at_main_page_ = false;
      SlideTo(kDepthOneY);
      ShowSubWindow(MainMenuLayout::kStatisticsPage);
      break;
    case 15:
      // Nothing is erased here; ReloadStatistics runs when the alert answers with this tag.
      AlertMessage::Alert(RESET_STATS_TITLE, RESET_STATS_MESSAGE, RESET_STATS_AFFIRMATIVE_MESSAGE, this);
      break;
    case 16:
      at_main_page_ = false;
      SlideTo(kDepthTwoY);
      // The information page is left visible, unlike with ShowSubWindow, so it can be seen as the
      // root slides past it.
      ActivateAndShow(MainMenuLayout::kCreditsPage);
      // The same 40 s as the scroll below, so the page closes as the text reaches its end.
      credits_countdown_ = kCreditsTime;
      if (JovObject* scroller = GetSubWindow(MainMenuLayout::kCreditsScroller)) {
        // The start depends on the text's height: a scroller 1000 high starts at -940 and covers
        // 1420 units to reach 480.
        scroller->SetPosition(VyrVector3(160.0f, kCreditsStartBase - scroller->GetDimensions().y, 0.0f));
        scroller->AddFunctor(
            new JovPositionFunctor(VyrVector3(160.0f, kCreditsEndY, 0.0f), kCreditsTime, 0.0f));
      }
      break;
    case 17:
      CreditsEnd();
      break;
    case 20:
      at_main_page_ = false;
      TransitionSlide();
      root_->SetChildrenActive(false);
      if (manager_ != nullptr) {
        manager_->SetOnline(false);
        manager_->SetNumPlayers(2);
      }
      // The offline, two-player settings above must be in place before button 28 leaves for the
      // game. On the first play the help text comes between, and its answer releases the button.
      if (IPhoneApplication::GetStoredBoolForKey(kPlayedPassAndPlayKey)) {
        ReleaseAgain(kHeadToHeadButton);
      } else {
        AlertMessage::OKAlert(HELP_TEXT_LOCAL_HORSE_TITLE, HELP_TEXT_LOCAL_HORSE_MESSAGE,
                              HELP_TEXT_LOCAL_HORSE, this);
      }
      break;
    case 21:
      at_main_page_ = false;
      TransitionSlide();
      ShowSubWindow(MainMenuLayout::kPage13);
      break;
    case 31:
      VyrZuraDuzav::LaunchDashboardOnChallenges();
      break;
    case 32:
      // Cleared before the disconnect, so a failure reported because of it raises no alert and
      // releases no button.
      match_failure_button_ = -1;
      if (manager_ != nullptr) manager_->Disconnect();
      at_main_page_ = false;
      TransitionSlide();
      ShowSubWindow(MainMenuLayout::kHeadToHeadPage);
      break;
    case 33:
      OnlineHeadToHead();
      break;
    case 35:
      at_main_page_ = false;
      TransitionSlide();
      ShowSubWindow(MainMenuLayout::kMyProgressPage);
      break;
    case 36:
    case 37:
      if (IPhoneApplication::IsGameCenterAuthenticated()) {
        IPhoneApplication::LaunchGameCenter(id == 36 ? 1 : 0);
      } else {
        ShowGameCenterLoginAlert();
      }
      break;
    case 38:
      // Both pages belong to depth one, so they are swapped in place rather than shown through a
      // new slide.
      ActivateAndShow(MainMenuLayout::kMyProgressPage);
      DeactivateAndHide(MainMenuLayout::kStatisticsPage);
      MoveTo(kDepthOneY);
      break;
    // An unknown id does nothing, yet it has used up the frame's one release.
    default:
      break;
  }
}

// The zeroed statistics are saved before the list is touched, so the reset holds even without a
// list. Names and values are refreshed first because the list is filled from them.
void MainMenu::ReloadStatistics() {
  Statistics& statistics = Statistics::GetInstance();
  statistics.Reset();
  statistics.Save();
  statistics.UpdateNames();
  statistics.UpdateFormattedValues();
  if (statistics_list_ == nullptr) return;
  UIStatsUtility::LoadStatistics(statistics_list_, statistics.GetNames(), statistics.GetFormattedValues(),
                                 "zubcrsm");
}

// The tag tells which alert was answered, and others are ignored. The help flags are stored only
// here, so a help text comes back until it has been answered once.
void MainMenu::HandleAlertViewResponse(VyrString const& tag) {
  if (tag == RESET_STATS_AFFIRMATIVE_MESSAGE) {
    ReloadStatistics();
  } else if (tag == HELP_TEXT_LOCAL_HORSE) {
    IPhoneApplication::SetStoredBoolForKey(kPlayedPassAndPlayKey, true);
    ReleaseAgain(kHeadToHeadButton);
  } else if (tag == HELP_TEXT_ONLINE_HORSE) {
    IPhoneApplication::SetStoredBoolForKey(kPlayedOnlineKey, true);
    if (manager_ != nullptr) manager_->StartMatchMaking();
  }
}

// Sets the same two buttons as OnlineHeadToHead, so a match that did not start from button 33 also
// leaves for the game once it is prepared.
void MainMenu::MatchReady() {
  pending_button_ = kHeadToHeadButton;
  match_failure_button_ = kHeadToHeadPageButton;
}

void MainMenu::MatchRequestFailed(VyrString const& message) {
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "MainMenu::MatchRequestFailed");
  // While the searcher is still active, a failed request is not the end of the search, so the
  // player is not told.
  if (manager_ != nullptr && manager_->GetMatchSearcher().IsActive()) return;
  // With -1 no request is waiting for an outcome: none was made, it was cancelled by button 32, or
  // its failure has been shown already.
  if (match_failure_button_ == -1) return;
  AlertMessage::OKAlert(GAME_CENTER_REQUIRED_TITLE, message, "", nullptr);
  ReleaseAgain(match_failure_button_);
  match_failure_button_ = -1;
}
