// MainMenu: screen 1, the title sequence, the main page and every menu page (game modes,
// head-to-head, my progress, statistics, information, credits, quote) over the tree MainMenuLayout
// builds. It is every button's delegate, the handler of its alerts and a network handler.
//
// Root positions show what the player sees: -1056 logo and -544 title (start-up only; the player
// drags the title up), -32 the main page, 480 a page of depth one, 992 a page of depth two (the
// quote page below the game modes, the credits below the information page). Choosing a mode (or a
// challenge accepted) slides to the quote page and leaves: Tick answers 0 for 0.5 s, then the
// mode's screen number on every frame; the screen loop releases the menu then.
//
// Only the first button release of a frame acts. The release count is the unit's, shared by all
// menus (there is one at a time).
//
// Ownership: the tree; the match manager is the view controller's. Threads: main thread only.
#pragma once

#include <memory>

#include "engine/VyrCore/containers/VyrContainers.h"
#include "framework/IPhoneApp/functors/JovBaseFunctor.h"
#include "framework/IPhoneApp/net/NetHandler.h"
#include "framework/IPhoneApp/screens/AlertViewResponseHandler.h"
#include "framework/IPhoneApp/ui/JovObject.h"
#include "framework/IPhoneApp/ui/JovObjectDelegate.h"
#include "game/frontend/menus/MOTD.h"
#include "game/gameplay/modes/ZubPhase.h"

class JovLabel;
class MultiplayerManager;

class MainMenu : public ZubPhase,
                 public JovObjectDelegate,
                 public AlertViewResponseHandler,
                 public NetHandler {
 public:
  // Root positions.
  static constexpr float kMainPageY = -32.0f;
  static constexpr float kDepthOneY = 480.0f;
  static constexpr float kDepthTwoY = 992.0f;
  // The root is at the main page (or above it) once it is higher than this.
  static constexpr float kMainPageReached = -32.005f;
  static constexpr float kLeaveDelay = 0.5f;
  static constexpr float kCreditsTime = 40.0f;
  static constexpr float kMusicRetry = 2.0f;
  static constexpr float kPlayersOnlinePoll = 2.0f;
  static constexpr const char* kMenuMusic = "iwyvmenumusic.m4a";
  static constexpr float kMenuMusicVolume = 0.6f;

  // Alert texts and answer tags.
  static constexpr const char* RESET_STATS_AFFIRMATIVE_MESSAGE = "resetstats";
  static constexpr const char* RESET_STATS_TITLE = "Reset Statistics";
  static constexpr const char* RESET_STATS_MESSAGE =
      "Erasing your statistics will only erase your single player statistics. Do you wish to continue?";
  static constexpr const char* SHARING_NOT_ENABLED_TITLE = "Sharing";
  static constexpr const char* SHARING_NOT_ENABLED_MESSAGE =
      "In order to share, you need to setup social notifications in ZuraDuzav.";
  static constexpr const char* SHARING_NO_SERVER_MESSAGE =
      "Sharing needs a ZuraDuzav server, and none is configured. Start the game with --server-url to share.";
  static constexpr const char* GAME_CENTER_LOGIN_TITLE = "Game Center Disabled";
  static constexpr const char* GAME_CENTER_LOGIN_MESSAGE = "Sign in with the Game Center app to enable.";
  static constexpr const char* GAME_CENTER_REQUIRED_TITLE = "GameCenter";
  static constexpr const char* GAME_CENTER_REQUIRED_MESSAGE = "GameCenter required to play Online";
  static constexpr const char* SEND_A_SHOT_OFFLINE_TITLE = "Send A Shot";
  static constexpr const char* SEND_A_SHOT_OFFLINE_MESSAGE =
      "Sending a shot needs a connection to ZuraDuzav. Try again once you are online.";
  static constexpr const char* SEND_A_SHOT_NO_SERVER_MESSAGE =
      "Sending a shot needs a ZuraDuzav server, and none is configured. Start the game with --server-url to "
      "send shots.";
  static constexpr const char* HELP_TEXT_LOCAL_HORSE = "hlplocalhorse";
  static constexpr const char* HELP_TEXT_LOCAL_HORSE_TITLE = "Pass And Play";
  static constexpr const char* HELP_TEXT_LOCAL_HORSE_MESSAGE =
      "Take turns shooting goals. Pass the iDevice to your opponent after each shot.";
  static constexpr const char* HELP_TEXT_ONLINE_HORSE = "hlponlinehorse";
  static constexpr const char* HELP_TEXT_ONLINE_HORSE_TITLE = "Online";
  static constexpr const char* HELP_TEXT_ONLINE_HORSE_MESSAGE =
      "Take turns shooting goals. Watch the clock - you have five seconds to shoot!";

  // Stored values.
  static constexpr const char* kGloryCamOffKey = "settings:glory_cam_off";
  static constexpr const char* kPlayedPassAndPlayKey = "help:played_passandplay_horse";
  static constexpr const char* kPlayedOnlineKey = "help:played_online_horse";

  // `manager` (not owned) may be null only where no head-to-head button is used.
  MainMenu(MultiplayerManager* manager, int quote_id, bool start_up);
  ~MainMenu() override;
  MainMenu(const MainMenu&) = delete;
  MainMenu& operator=(const MainMenu&) = delete;

  int Tick(float dt) override;
  void Draw(float width, float height) override;
  void ApplicationDidBecomeActive() override;
  void ApplicationWillResignActive() override;
  // Leaves for `screen` through the quote page; always taken.
  int OnChallengeAccepted(int screen) override;

  void ButtonPressed(int id) override;
  void ButtonReleased(int id) override;
  void HandleAlertViewResponse(VyrString const& tag) override;
  void MatchRequestFailed(VyrString const& message) override;
  void MatchReady() override;

  // Sets the players-online label (a JovLabel) to "Players Online: <count>" when count is above 0.
  static void UpdateNumPlayersSearchingLabel(int count, void* label);

  JovObject* GetRoot() const { return root_.get(); }
  JovObject* GetSubWindow(int page) const;
  JovObject* GetShareButton() const { return share_button_; }
  JovLabel* GetPlayersOnlineLabel() const { return players_online_label_; }
  bool IsAtMainPage() const { return at_main_page_; }
  bool IsLeaving() const { return leaving_; }
  float GetCreditsCountdown() const { return credits_countdown_; }
  float GetMusicRetryCountdown() const { return music_retry_countdown_; }
  bool IsSoundEnabled() const { return sound_enabled_; }

 private:
  void TransitionSlide() { SlideTo(kDepthOneY); }
  void SlideTo(float y);
  void MoveTo(float y);
  // Hides every page, then activates and shows `page`.
  void ShowSubWindow(int page);
  void ActivateAndShow(int page);
  void DeactivateAndHide(int page);
  void HideAllSubWindows();
  void DeactivateAllSubWindows();
  void CheckShareButtonVisibility();
  void ShowGameCenterLoginAlert();
  void PlayMusic();
  void PauseSound(bool enabled);
  void CheckMusicPlaying(float dt);
  void CheckForMultiplayerGame();
  void UpdateGameCenterFoundPlayers();
  // Slides to the quote page and leaves for `screen` after kLeaveDelay.
  void Leave(int screen);
  void CreditsEnd();
  void OnlineHeadToHead();
  void ReloadStatistics();
  // Releases `id` as a new frame's first release.
  void ReleaseAgain(int id);

  std::unique_ptr<JovObject> root_;
  JovObject* share_button_ = nullptr;
  JovObject* statistics_list_ = nullptr;
  int next_screen_ = 0;
  float leave_countdown_ = 0.0f;
  bool leaving_ = false;
  bool start_up_functor_pending_ = true;
  VyrMap<int, JovObject*> sub_windows_;
  std::unique_ptr<JovBaseFunctor> pending_start_up_functor_;
  float credits_countdown_ = 0.0f;
  float music_retry_countdown_ = 0.0f;
  MOTD motd_;
  bool at_main_page_ = true;
  MultiplayerManager* manager_;
  int pending_button_ = -1;
  int match_failure_button_ = -1;
  JovLabel* players_online_label_ = nullptr;
  bool sound_enabled_ = true;
  // Read by the players-online answers, which may arrive after the menu is gone.
  std::shared_ptr<JovLabel*> players_online_slot_;
};
