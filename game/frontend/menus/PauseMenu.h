// PauseMenu: the pause page a game mode owns, ticks and draws. It plays an intro slide when the
// mode starts, then waits closed until the mode opens it (button id 4: the HUD's pause button, the
// device's back button or a platform notice). Open, it offers resume, the sound and glory-camera
// toggles, a scrolling how-to-play page, restart and quit; quit shows a random quote while the exit
// delay runs, after which the mode leaves for the requested screen with the quote id.
//
// States (the root's slides are 0.5 s position functors):
//   intro   --first Tick-->  root slides to (0, 1024) after 0.5 s, drawn for 1 s
//   closed  --ButtonReleased(4)-->  open (root to (0, -32)); ignored while closing
//   open    --1 how to play--> help (root to (0, 480)) --3 back--> open
//   open    --0 resume / 10 restart--> closing (root to (0, -768)) --0.5 s, Tick--> closed
//   open    --9 quit--> exit armed (quote page, root to (0, 480)) --exit delay--> the mode leaves
//   any     --QuitImmediately--> exit armed with a delay of 0.01 s
// Only the first button release of a frame acts (the count is reset by Tick).
//
// The mode is not owned and must outlive the menu. Threads: main thread only.
#pragma once

#include <memory>

#include "framework/IPhoneApp/ui/JovObject.h"
#include "framework/IPhoneApp/ui/JovObjectDelegate.h"

class JovLabel;
class RestartableGame;

class PauseMenu : public JovObjectDelegate {
 public:
  enum ButtonId : int {
    kResume = 0,
    kHowToPlay = 1,
    kBackFromHelp = 3,
    kOpen = 4,
    kSoundToggle = 7,
    kGloryCameraToggle = 8,
    kQuit = 9,
    kRestart = 10,
  };

  static constexpr float kSlideTime = 0.5f;
  static constexpr float kIntroTime = 1.0f;
  static constexpr float kQuitDelay = 2.0f;
  static constexpr float kImmediateQuitDelay = 0.01f;
  static constexpr const char* kGloryCameraKey = "settings:glory_cam_off";

  // Builds the whole page; the integer is not used (the quote id is drawn at random).
  PauseMenu(RestartableGame* mode, int unused_quote_id);
  ~PauseMenu() override;
  PauseMenu(const PauseMenu&) = delete;
  PauseMenu& operator=(const PauseMenu&) = delete;

  // The back button, the root's tick, the timers and the intro; `dt` is the frame time.
  void Tick(float dt);
  // The root, when open or while the intro runs.
  void Draw();
  void ButtonPressed(int button) override;
  void ButtonReleased(int button) override;
  // Arms the exit at once (0.01 s) with the quote page showing.
  void QuitImmediately();
  // Delete that control when present (head-to-head and challenge play offer neither).
  void RemoveRestartButton();
  void RemoveGloryCamToggle();

  bool IsOpen() const { return open_; }
  bool IsClosing() const { return closing_; }
  bool IsExitArmed() const { return exit_armed_; }
  // True once an armed exit's delay has run out: the mode returns the requested screen.
  bool IsExitDue() const { return exit_armed_ && exit_delay_ <= 0.0f; }
  int GetRequestedScreen() const { return requested_screen_; }
  int GetQuoteID() const { return quote_id_; }
  int GetExitScreen() const { return exit_screen_; }
  void SetExitScreen(int screen) { exit_screen_ = screen; }
  bool IsIntroShowing() const { return intro_timer_ >= 0.0f; }

  JovObject* GetRoot() const { return root_.get(); }
  JovObject* GetHelpPage() const { return help_page_; }
  JovObject* GetQuoteScreen() const { return quote_screen_; }
  JovLabel* GetQuoteLabel() const { return quote_label_; }
  JovObject* GetRestartButton() const { return restart_button_; }
  JovObject* GetGloryCameraToggle() const { return glory_camera_toggle_; }

 private:
  void BuildRoot();
  JovObject* BuildHelpPage();
  JovObject* BuildQuoteScreen();
  JovObject* BuildButtonContainer();
  // Drops the root's slides and behaviours, then slides it to `target` after `delay`.
  void SlideRoot(float target_y, float delay);
  void Close();
  void ShowHelp();
  void Open();
  // Quote page showing, help page hidden, a new quote; the root placed or slid to (0, 480).
  void ShowQuotePage();
  void ArmExit(float delay);
  void DeleteControl(JovObject*& control);

  RestartableGame* mode_;
  int exit_screen_ = 1;
  float intro_timer_ = 0.0f;
  JovObject* quote_screen_ = nullptr;
  std::unique_ptr<JovObject> root_;
  JovObject* help_page_ = nullptr;
  JovLabel* quote_label_ = nullptr;
  JovObject* restart_button_ = nullptr;
  JovObject* glory_camera_toggle_ = nullptr;
  float close_timer_ = 0.0f;
  bool open_ = false;
  bool closing_ = false;
  bool first_frame_ = true;
  int quote_id_;
  int requested_screen_ = 0;
  float exit_delay_ = 0.0f;
  bool exit_armed_ = false;
  // Releases acted on this frame: only the first counts.
  int releases_this_frame_ = 0;
};
