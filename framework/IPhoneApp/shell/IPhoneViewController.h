// IPhoneViewController: the base of the game view controller. It owns the GL view, the frame timer
// and the current phase; runs one frame per timer firing (tickGame); turns platform touches and
// accelerometer samples into input-adapter and gesture-recogniser calls (the samples pass through
// the shared plat::Accelerometer, whose delegate the controller is while the accelerometer is on,
// so that a page of the interface may take them over for a while); handles the application's
// life-cycle notifications; presents the Game Center and more-games screens.
//
// The game's controller overrides the hooks doPhaseChange, preLoad, lateLoad, deallocPreLoads,
// releaseCurrentScreenMode, initializeGameCenter and showDebugMenu; here they do nothing except
// releaseCurrentScreenMode, which deletes the phase. dealloc() runs the teardown while the game's
// overrides still exist: the owner calls it before destroying the controller (the destructor runs
// what is left).
//
// Frame (tickGame): suspended -> nothing; a waiting phase change while audio frees are pending
// skips the whole frame; else the change is made, input and scaled time advance, the phase ticks,
// draws, the interface's key window is laid over it (UIWindowOverlay) and the frame is presented; a non-zero Tick releases the phase at the end of the frame and its successor
// is built at the start of the next frame that may run.
//
// Threads: main thread only; tickGame never runs re-entrantly.
#pragma once

#include <memory>
#include <vector>

#include "framework/GameCore3D/objects/PhaseBase.h"
#include "framework/IPhoneApp/input/VyrPoint.h"
#include "framework/IPhoneApp/screens/MoreGamesPresenter.h"
#include "framework/IPhoneApp/shell/EAGLView.h"
#include "framework/IPhoneApp/shell/IPhoneAnimationTimer.h"
#include "framework/IPhoneApp/shell/UIWindowOverlay.h"
#include "framework/IPhoneApp/shell/ViewBounds.h"
#include "platform/gfx/FrameDriver.h"
#include "platform/gfx/SurfaceOptions.h"
#include "platform/gfx/TouchListener.h"
#include "platform/gk/AchievementViewController.h"
#include "platform/gk/LeaderboardViewController.h"
#include "platform/plat/input/Accelerometer.h"
#include "platform/ui/views/ViewController.h"

class IPhoneAppDelegate;

class IPhoneViewController : public ui::ViewController,
                             public plat::TouchListener,
                             public MoreGamesPresenter,
                             public plat::AccelerometerDelegate,
                             public gk::LeaderboardViewControllerDelegate,
                             public gk::AchievementViewControllerDelegate {
 public:
  // initWithController: stores the delegate (not owned), reads the landscape flag, creates the
  // frame timer on the main run loop.
  explicit IPhoneViewController(IPhoneAppDelegate* app_delegate);
  IPhoneViewController(const IPhoneViewController&) = delete;
  IPhoneViewController& operator=(const IPhoneViewController&) = delete;

  // The game's hooks.
  virtual void doPhaseChange(int /*mode*/) {}
  virtual void preLoad() {}
  // What the first frame does not need, loaded right after it is drawn.
  virtual void lateLoad() {}
  virtual void deallocPreLoads() {}
  virtual void releaseCurrentScreenMode();
  virtual void initializeGameCenter() {}
  virtual void showDebugMenu() {}

  // Whether the GL view's surface may be a window, and its title; loadView sets size, scale and GL
  // version from the view bounds and the start-up record.
  void setSurfaceOptions(const plat::SurfaceOptions& options) { surface_options_ = options; }
  // True once the view has loaded with a GL view; false when no GL ES context could be made
  // current (loadView logged it and did nothing else).
  bool hasGLView() const { return static_cast<bool>(gl_view_); }
  // Teardown: switchScreenMode(0), deallocPreLoads, the phase, the timer, the GL view; stops being
  // the shared accelerometer's delegate and forgets the recorded view controller. Runs once.
  void dealloc();

  void switchScreenMode(int mode);
  void timerCallback(double seconds);
  void tickGame(float dt);
  void beginDraw();
  void draw();
  void endDraw();
  void endFrame();

  void startAnimation();
  void stopAnimation();
  void setThrottleModeActive(bool active);

  // The GL view's bounds size divided by the content scale; (0, 0) before the view exists.
  VyrPoint<float> GetContentSize() const;
  VyrPoint<float> GetFramebufferSize() const;
  float GetContentScale() const { return content_scale_; }
  float GetRelativeDPI() const;
  // View point -> game point: divided by the content scale, then swapped (landscape, new y
  // truncated) or flipped (portrait, y from the bottom).
  void transformOrientation(VyrPoint<float>& point) const;
  // The shared accelerometer's update interval becomes 1/hertz (nothing for hertz <= 0).
  void setAccelerometerFrequency(float hertz);
  float accelerometerInterval() const;

  // The GL view's frame for the display mode and the main screen's application frame, in points.
  ui::Rect calculateViewBounds() const override;
  double contentScale() const override { return content_scale_; }
  // The frame for a display mode and an application frame size, with its content scale.
  static ViewBounds CalculateViewBounds(int display_mode, float frame_width, float frame_height);
  static int GetMaximumScaleFactor(const VyrPoint<float>& available, const VyrPoint<float>& design);
  static VyrPoint<float> GetCentering(const VyrPoint<float>& outer, const VyrPoint<float>& inner);
  // Inserts "zqcmn:<w>x<h>px/" as the first search path when the framebuffer has more than
  // 153600 pixels (w and h swapped in landscape).
  static void ConfigureResolutionSearchPaths(bool landscape, const VyrPoint<float>& framebuffer);
  VyrPoint<float> debugMenuButtonPosition() const;

  // Game Center screens: shown when available and the player is authenticated, else
  // initializeGameCenter. The frame timer restarts when a screen is done.
  void launchGameCenterLeaderboards();
  void launchGameCenterAchievements();
  void leaderboardViewControllerDidFinish(gk::LeaderboardViewController& screen) override;
  void achievementViewControllerDidFinish(gk::AchievementViewController& screen) override;
  // The more-games page: the frame timer stops while it is shown, and the page alone is drawn at
  // the display's rate in its place (the system's drawing of a page presented over the game).
  void showMoreGamesBrowser();
  void hideMoreGamesBrowser() override;

  // Life cycle (forwarded by the delegate).
  void applicationWillResignActive();
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();
  void applicationDidBecomeActive();

  // Platform input. Each touch goes to the key window first; one it takes (it began on a view of
  // the interface) stays there to its end, the rest reach the input adapter and the recogniser.
  void touches(Phase phase, const std::vector<Touch>& touches) override;
  // A memory warning and a turn of the device are posted as the platform's notices.
  void memoryWarning() override;
  void deviceOrientation(int orientation) override;
  void lifeCycle(LifeCycle event) override;
  // Keyboard input goes to the interface's first responder (ui::Keyboard); with none that takes
  // text, a log line says it was dropped (the text itself is never logged).
  void typed(const std::string& text) override;
  void keyPressed(Key key) override;
  // Hands the sample to the shared accelerometer.
  void acceleration(float x, float y, float z) override;
  // The shared accelerometer's sample, while this controller is its delegate: into the input
  // adapter's filtered vector.
  void accelerometer(plat::Accelerometer& accelerometer, const plat::Acceleration& acceleration) override;

  void touchesBegan(const std::vector<Touch>& touches);
  void touchesMoved(const std::vector<Touch>& touches);
  void touchesEnded(const std::vector<Touch>& touches);
  void touchesCancelled();

  PhaseBase* gameWorld() const { return game_world_.get(); }
  int screenMode() const { return screen_mode_; }
  int nextScreenMode() const { return next_screen_mode_; }
  bool applicationSuspended() const { return application_suspended_; }
  bool applicationInBackground() const { return application_in_background_; }
  IPhoneAnimationTimer& animTimer() { return *anim_timer_; }
  EAGLView* glView() const { return gl_view_.get(); }
  // The key window's overlay; null before the first frame drawn.
  const UIWindowOverlay* windowOverlay() const { return window_overlay_.get(); }
  IPhoneAppDelegate* appDelegate() const { return app_delegate_; }
  int resetWindowBackground() const { return reset_window_background_; }

 protected:
  ~IPhoneViewController() override;
  // Builds the root view, the GL view and places it, sets the resolution search path, preloads,
  // builds the first phase, runs one frame with a zero step, late-loads and starts the timer.
  // Without a GL view (no GL ES context could be made current) it logs and stops after the root
  // view.
  void loadView() override;
  void viewWillAppear(bool animated) override;

  std::unique_ptr<PhaseBase> game_world_;

 private:
  // Presents a Game Center screen over the game, or asks for sign-in.
  void launchGameCenter(bool leaderboards);
  // Draws the game (or black without one) with the key window laid over it (the overlay is made on
  // first use).
  void drawUnderKeyWindow();
  // A frame of the presented page alone, while the frame timer is stopped (else nothing).
  void drawPresentedPage();
  // A touch's location in the GL view (window point minus the view's origin).
  VyrPoint<float> LocationInView(const Touch& touch) const;
  // The adapter's entry holding the touch, or -1.
  int FindTouchEntry(const void* touch) const;

  IPhoneAppDelegate* app_delegate_;
  int screen_mode_ = 0;
  int next_screen_mode_ = 0;
  std::unique_ptr<EAGLView> gl_view_;
  std::unique_ptr<UIWindowOverlay> window_overlay_;
  std::unique_ptr<IPhoneAnimationTimer> anim_timer_;
  std::unique_ptr<plat::FrameDriver> page_driver_;  // while the more-games page is shown
  plat::SurfaceOptions surface_options_;
  bool landscape_ = false;
  float content_scale_ = 1.0f;
  bool application_suspended_ = false;
  bool application_in_background_ = false;
  int reset_window_background_ = 0;
  int next_touch_uid_ = 0;
  bool deallocated_ = false;
};
