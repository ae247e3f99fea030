// The view controller: view loading, the frame, touches, life cycle.
#include "framework/IPhoneApp/shell/IPhoneViewController.h"

#include <GLES/gl.h>

#include <cmath>
#include <cstdio>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/math/VyrVector2.h"
#include "engine/VyrCore/time/VyrTimeScaled.h"
#include "framework/IPhoneApp/audio/AudioManager.h"
#include "framework/IPhoneApp/input/QexGestureRecogniser.h"
#include "framework/IPhoneApp/input/QexUIInputAdapteriPhone.h"
#include "framework/IPhoneApp/screens/GameCenterViewController.h"
#include "framework/IPhoneApp/screens/MoreGamesViewController.h"
#include "framework/IPhoneApp/shell/IPhoneAppDelegate.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/system/Device.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/views/Window.h"

namespace {

// Loads the GL view, runs the game's frames and passes input and life-cycle events to the game.
// loadView makes the view, enters the first screen mode and starts the animation timer;
// timerCallback then leads to tickGame, which ticks the world, draws it beneath the interface's
// window and presents the frame. A mode returned by a tick waits in next_screen_mode_: the world
// is released at the end of that frame and the switch made in a later one. Touches the key window
// declines fill the input adapter's table. application_suspended_ holds frames back while in the
// background.
constexpr float kDesignWidth = 320.0f;
constexpr float kDesignHeight = 480.0f;
// Equal to 320 x 480, the design size: a framebuffer needs more pixels than that to get a search
// path of its own.
constexpr float kResolutionSearchPathPixels = 153600.0f;
constexpr double kDrawRunLoopSlice = 0.002;
constexpr float kAccelerometerHertz = 100.0f;

// Wall time of the main loop's clock.
double Now() { return ns::RunLoop::main().now(); }

}  // namespace

// Reads the start-up record through the application object, which must therefore exist first;
// otherwise the default record decides landscape_.
IPhoneViewController::IPhoneViewController(IPhoneAppDelegate* app_delegate)
    : app_delegate_(app_delegate),
      anim_timer_(std::make_unique<IPhoneAnimationTimer>(this, ns::RunLoop::main())),
      landscape_(IPhoneApplication::GetAppConfig().landscape == 1) {}

IPhoneViewController::~IPhoneViewController() { dealloc(); }

// The flag makes an explicit call followed by the destructor tear down once. The screen mode, the
// preloads and the world go first, while the GL view they were drawn in still exists.
void IPhoneViewController::dealloc() {
  if (deallocated_) return;
  deallocated_ = true;
  VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_INFO, "dealloc IPhoneViewController");
  switchScreenMode(0);
  deallocPreLoads();
  game_world_.reset();
  anim_timer_->stopAnimation();
  page_driver_.reset();
  window_overlay_.reset();
  gl_view_.reset();
  plat::Accelerometer& accelerometer = plat::Accelerometer::sharedAccelerometer();
  // The shared accelerometer and the recorded view controller hold plain pointers to this object.
  // Each is cleared only if it still points here, so another object's registration stays.
  if (accelerometer.delegate() == this) accelerometer.setDelegate(nullptr);
  if (GetApplicationViewController() == this) SetApplicationViewController(nullptr);
}

void IPhoneViewController::releaseCurrentScreenMode() { game_world_.reset(); }

// Mode 0 gives the plain design area, mode 1 centres its largest whole multiple in the frame, and
// other modes fill the frame. In mode 1 a 768 x 1024 frame gives scale 2 and a 640 x 960 area at
// (64, 32). A 320 x 460 frame is too short for scale 1 but still gets it, so y becomes -10 and the
// area overhangs equally at both ends.
ViewBounds IPhoneViewController::CalculateViewBounds(int display_mode, float frame_width, float frame_height) {
  if (display_mode == 0) return {0.0f, 0.0f, kDesignWidth, kDesignHeight, 1.0f};
  if (display_mode != 1) return {0.0f, 0.0f, frame_width, frame_height, 1.0f};
  // Sorting the sides makes a frame lying on its side give the same upright area as a standing
  // one.
  const float short_side = std::min(frame_width, frame_height);
  const float long_side = std::max(frame_width, frame_height);
  const int scale = GetMaximumScaleFactor({short_side, long_side}, {kDesignWidth, kDesignHeight});
  const float width = kDesignWidth * static_cast<float>(scale);
  const float height = kDesignHeight * static_cast<float>(scale);
  return {(short_side - width) / 2.0f, (long_side - height) / 2.0f, width, height, static_cast<float>(scale)};
}

// The smaller of the two whole-number fits wins: 960 x 960 fits 3 times across and 2 times along,
// which gives 2. The result is at least 1: a length below one design height returns 1 at once,
// because the minimum would otherwise be 0.
int IPhoneViewController::GetMaximumScaleFactor(const VyrPoint<float>& available, const VyrPoint<float>& design) {
  const int across = static_cast<int>(std::floor(available.x / design.x));
  const int along = static_cast<int>(std::floor(available.y / design.y));
  if (along <= 0) return 1;
  return std::min(std::max(across, 1), along);
}

// An inner size larger than the outer gives a negative offset: 320 outside and 640 inside give
// -160.
VyrPoint<float> IPhoneViewController::GetCentering(const VyrPoint<float>& outer, const VyrPoint<float>& inner) {
  return {(outer.x - inner.x) / 2.0f, (outer.y - inner.y) / 2.0f};
}

// Repeats loadView's calculation on the present application frame, so that viewWillAppear places
// the view by the frame of that moment.
ui::Rect IPhoneViewController::calculateViewBounds() const {
  const ui::Rect frame = ui::Screen::mainScreen().applicationFrame();
  const ViewBounds bounds = CalculateViewBounds(IPhoneApplication::GetAppConfig().display_mode,
                                                static_cast<float>(frame.size.width),
                                                static_cast<float>(frame.size.height));
  return ui::Rect::make(bounds.x, bounds.y, bounds.width, bounds.height);
}

// Rounds to whole pixels and adds nothing up to and including 320 x 480. A 640 x 960 framebuffer
// adds a path ending in 640x960px/, or in 960x640px/ when landscape, since the framebuffer itself
// stays upright. Index 0 puts it ahead of the paths already there.
void IPhoneViewController::ConfigureResolutionSearchPaths(bool landscape, const VyrPoint<float>& framebuffer) {
  const int width = static_cast<int>(std::floor(framebuffer.x + 0.5f));
  const int height = static_cast<int>(std::floor(framebuffer.y + 0.5f));
  if (static_cast<float>(width) * static_cast<float>(height) <= kResolutionSearchPathPixels) return;
  char path[64];
  std::snprintf(path, sizeof path, "zqcmn:%dx%dpx/", landscape ? height : width, landscape ? width : height);
  VyrFileSystem::InsertSearchPath(0, path);
}

void IPhoneViewController::loadView() {
  const IPhoneAppConfig& config = IPhoneApplication::GetAppConfig();
  const ui::Rect application_frame = ui::Screen::mainScreen().applicationFrame();
  auto root = ns::make<ui::View>(application_frame);
  root->setBackgroundColour(ui::Colour::black());
  setView(root);
  const ViewBounds frame =
      CalculateViewBounds(config.display_mode, static_cast<float>(application_frame.size.width),
                          static_cast<float>(application_frame.size.height));
  content_scale_ = frame.content_scale;
  plat::SurfaceOptions options = surface_options_;
  // Display mode 0 draws one pixel to a point; the other modes take the screen's scale, cut to a
  // whole number.
  options.scale = config.display_mode != 0 ? static_cast<int>(ui::Screen::mainScreen().scale()) : 1;
  options.glVersion = config.gl_version;
  gl_view_ = EAGLView::initWithFrame(frame, options);
  // The root view is already set here, but the timer is not started, so without a GL view no
  // frames run.
  if (!gl_view_) {
    VyrLog::Msg(LOGCHANNEL_GFX, LOGTYPE_ERROR, "No GL view: the game cannot draw");
    return;
  }
  // The size and the search path are in place before preLoad and the first mode switch, so
  // whatever these load already finds them.
  IPhoneApplication::SetFramebufferSize(gl_view_->GetFramebufferSize());
  ConfigureResolutionSearchPaths(landscape_, gl_view_->GetFramebufferSize());
  preLoad();
  if (config.accelerometer) {
    setAccelerometerFrequency(kAccelerometerHertz);
    plat::Accelerometer::sharedAccelerometer().setDelegate(this);
  }
  switchScreenMode(-1);
  reset_window_background_ = 2;
  // One frame with no elapsed time runs before lateLoad and before the timer starts, so the first
  // screen has its chance to show while the late loading goes on.
  timerCallback(0.0);
  lateLoad();
  anim_timer_->startAnimation();
}

void IPhoneViewController::viewWillAppear(bool /*animated*/) {
  if (!gl_view_) return;
  const ui::Rect frame = calculateViewBounds();
  // The rectangle carries no scale, so the one loadView stored goes with it.
  gl_view_->SetFrame({static_cast<float>(frame.origin.x), static_cast<float>(frame.origin.y),
                      static_cast<float>(frame.size.width), static_cast<float>(frame.size.height),
                      static_cast<float>(content_scale_)});
}

void IPhoneViewController::switchScreenMode(int mode) {
  screen_mode_ = mode;
  doPhaseChange(mode);
}

void IPhoneViewController::timerCallback(double seconds) { tickGame(static_cast<float>(seconds)); }

// Runs one frame: pending mode switch, controllers, scaled time, world tick, drawing, presenting.
// The suspended flag is tested again between the steps because game code or the run-loop slice in
// beginDraw may handle an event that suspends the application in mid-frame, and no drawing may
// follow that.
void IPhoneViewController::tickGame(float dt) {
  if (application_suspended_) return;
  if (next_screen_mode_ != 0) {
    // While AudioManager still reports buffers to free, the whole frame is skipped.
    // next_screen_mode_ keeps its value, so the next callback tries the switch again.
    if (AudioManager::FreeBuffersPending()) return;
    switchScreenMode(next_screen_mode_);
  }
  // Without this reset a mode that leaves no world behind would be entered again on each frame,
  // since only a world's tick assigns a new value.
  next_screen_mode_ = 0;
  if (QexUIInputAdapteriPhone* adapter = IPhoneApplication::GetInputAdapter()) adapter->UpdateControllers();
  VyrTimeScaled::Update();
  if (application_suspended_) return;
  if (game_world_) {
    const double start = Now();
    // Zero means stay. Any other mode lets this world draw its last frame, after which endFrame
    // drops it.
    next_screen_mode_ = game_world_->Tick(dt);
    anim_timer_->set_tick_time(Now() - start);
  }
  if (application_suspended_) return;
  beginDraw();
  if (application_suspended_) return;
  draw();
  // If the application was suspended while drawing, the frame is not presented and the world is
  // not released. A pending mode stays stored and is entered in the first frame after the return.
  if (!application_suspended_) {
    endDraw();
    endFrame();
  }
}

void IPhoneViewController::beginDraw() {
  if (!game_world_ || application_suspended_ || !gl_view_) return;
  gl_view_->BeginDrawing();
  const int device_class = IPhoneApplication::GetIPodVersion();
  // DeviceClassForMachine answers 0 to 4 or -1, so only machines outside the five listed classes
  // give the run loop this extra turn.
  if (device_class < 0 || device_class > 4) anim_timer_->RunLoopWhileBusy(kDrawRunLoopSlice);
}

void IPhoneViewController::draw() {
  if (!game_world_ || application_suspended_ || !gl_view_) return;
  const double start = Now();
  drawUnderKeyWindow();
  anim_timer_->set_draw_time(Now() - start);
}

// Draws the game and the interface's window into the current framebuffer; the caller begins and
// ends the drawing. The order is fixed: compose the window, cut the game's rows, draw the game,
// then lay the composed window over it.
void IPhoneViewController::drawUnderKeyWindow() {
  const VyrPoint<float> pixels = gl_view_->GetFramebufferSize();
  // Made by the first frame that draws and then kept, with the framebuffer size and scale of that
  // moment.
  if (!window_overlay_) {
    window_overlay_ = std::make_unique<UIWindowOverlay>(static_cast<int>(pixels.x), static_cast<int>(pixels.y),
                                                        gl_view_->contentScaleFactor());
  }
  // Composed before the game draws because the result decides which rows of the game can still be
  // seen.
  window_overlay_->Compose(ui::Window::keyWindow());
  // The game's draw still runs in full; only rows a page covers whole are cut from it, which a
  // software rasteriser would otherwise fill for nothing every frame (GL counts rows from the foot).
  const UIWindowOverlay::Rows beneath = window_overlay_->rowsShowingBeneath();
  const int rows = static_cast<int>(pixels.y);
  // The overlay's row numbers fit the framebuffer only when both have the same height; otherwise
  // the game is drawn uncut.
  const bool cut = window_overlay_->compositor().height() == rows && beneath.count < rows;
  if (cut) {
    glEnable(GL_SCISSOR_TEST);
    // Converts rows counted from the top into GL's count from the foot. With 960 rows and the
    // first 100 showing, y is 960 - 0 - 100 = 860, which is the top strip.
    glScissor(0, rows - beneath.first - beneath.count, static_cast<GLsizei>(pixels.x), beneath.count);
  }
  if (game_world_) {
    const ViewBounds bounds = gl_view_->GetBounds();
    game_world_->Draw(bounds.width, bounds.height);
  } else {
    // draw() returns early without a world, so this serves drawPresentedPage: the page then lies
    // over black and not over stale pixels.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // Switched off before the overlay is drawn, because the page must reach the rows that were cut
  // from the game.
  if (cut) glDisable(GL_SCISSOR_TEST);
  window_overlay_->DrawComposed();
}

// Called by page_driver_ while a page is shown and the game timer stands still. The world is drawn
// but not ticked. The isAnimating test leaves the frame to tickGame whenever the timer runs.
void IPhoneViewController::drawPresentedPage() {
  if (application_suspended_ || !gl_view_ || anim_timer_->isAnimating()) return;
  gl_view_->BeginDrawing();
  // The game as it stopped, beneath the page (it shows while the page slides).
  drawUnderKeyWindow();
  gl_view_->EndDrawing();
}

void IPhoneViewController::endDraw() {
  if (!application_suspended_ && gl_view_) gl_view_->EndDrawing();
}

// Comes after EndDrawing, so the outgoing world's last frame is presented before the world is
// destroyed.
void IPhoneViewController::endFrame() {
  if (next_screen_mode_ == 0) return;
  releaseCurrentScreenMode();
  VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_INFO, "release complete");
}

void IPhoneViewController::startAnimation() { anim_timer_->startAnimation(); }

void IPhoneViewController::stopAnimation() { anim_timer_->stopAnimation(); }

void IPhoneViewController::setThrottleModeActive(bool active) { anim_timer_->setThrottled_mode(active); }

// Undoes the display mode's enlargement: bounds of 640 x 960 at content scale 2 give 320 x 480.
VyrPoint<float> IPhoneViewController::GetContentSize() const {
  if (!gl_view_) return {};
  const ViewBounds bounds = gl_view_->GetBounds();
  return {bounds.width / content_scale_, bounds.height / content_scale_};
}

VyrPoint<float> IPhoneViewController::GetFramebufferSize() const {
  return gl_view_ ? gl_view_->GetFramebufferSize() : VyrPoint<float>{};
}

// This is the GL view's own scale factor, not content_scale_, which comes from the display mode.
float IPhoneViewController::GetRelativeDPI() const { return gl_view_ ? gl_view_->contentScaleFactor() : 1.0f; }

// Turns a location in the view into content coordinates, in place. Upright, y is flipped to count
// from the foot: with 320 x 480 content at scale 2, (100, 200) becomes (50, 100) and then (50,
// 380). In landscape the axes change places and the new y loses its fraction: (101, 200) becomes
// (50.5, 100) and then (100, 50).
void IPhoneViewController::transformOrientation(VyrPoint<float>& point) const {
  point.x /= content_scale_;
  point.y /= content_scale_;
  if (landscape_) {
    const float old_x = point.x;
    point.x = point.y;
    point.y = std::trunc(old_x);
  } else {
    point.y = GetContentSize().y - point.y;
  }
}

// The rate is turned into an interval, so 100 gives 0.01 seconds; zero and negative rates are
// ignored and the old interval stays.
void IPhoneViewController::setAccelerometerFrequency(float hertz) {
  if (hertz <= 0.0f) return;
  plat::Accelerometer::sharedAccelerometer().setUpdateInterval(1.0 / hertz);
}

float IPhoneViewController::accelerometerInterval() const {
  return static_cast<float>(plat::Accelerometer::sharedAccelerometer().updateInterval());
}

VyrPoint<float> IPhoneViewController::debugMenuButtonPosition() const {
  const ViewBounds frame = gl_view_ ? gl_view_->GetFrame() : ViewBounds{};
  if (landscape_) return {frame.x + 32.0f, frame.height - 32.0f};
  return {frame.x + 16.0f, frame.y + 16.0f};
}

void IPhoneViewController::launchGameCenterLeaderboards() { launchGameCenter(true); }

void IPhoneViewController::launchGameCenterAchievements() { launchGameCenter(false); }

void IPhoneViewController::launchGameCenter(bool leaderboards) {
  if (!IPhoneApplication::IsGameCenterAvailable()) return;
  // For a player who is not signed in, this call goes to initializeGameCenter and returns without
  // presenting the screen.
  if (!IPhoneApplication::IsGameCenterAuthenticated()) {
    initializeGameCenter();
    return;
  }
  auto screen = ns::make<GameCenterViewController>();
  if (!presentModalViewController(screen, false)) return;  // something else is shown: the game goes on
  // The game's own view stays out of the interface's window, so the screen's holder joins the key
  // window itself (its record screen then slides in over the game); dismissing takes it out again.
  if (ui::Window* window = ui::Window::keyWindow(); window != nullptr && screen->view().window() == nullptr) {
    window->addSubview(ns::Ref<ui::View>(&screen->view()));
  }
  if (leaderboards) {
    screen->launchGameCenterLeaderboards();
  } else {
    screen->launchGameCenterAchievements();
  }
}

// Sets the game timer going again and takes down the screen that launchGameCenter presented,
// without a slide. The achievements callback does the same.
void IPhoneViewController::leaderboardViewControllerDidFinish(gk::LeaderboardViewController&) {
  anim_timer_->startAnimationWithDelayIfThrottled();
  dismissModalViewControllerAnimated(false);
}

void IPhoneViewController::achievementViewControllerDidFinish(gk::AchievementViewController&) {
  anim_timer_->startAnimationWithDelayIfThrottled();
  dismissModalViewControllerAnimated(false);
}

void IPhoneViewController::showMoreGamesBrowser() {
  const ns::Ref<MoreGamesViewController> page = MoreGamesViewController::sharedInstance();
  if (!presentModalViewController(page, true)) return;  // something else is shown: the game goes on
  // Stopped only once the page has been accepted: hideMoreGamesBrowser starts the timer again, and
  // it would not be called for a page that never appeared.
  anim_timer_->stopAnimation();
  // The game's own view stays out of the interface's window (its frames are drawn beneath the
  // window), so the page joins the key window itself; its dismissal takes it out again.
  ui::Window* window = ui::Window::keyWindow();
  // The page is one shared object, so it is added only when it is in no window yet.
  if (window != nullptr && page->view().window() == nullptr) {
    page->view().setFrame(ui::Screen::mainScreen().applicationFrame());
    window->addSubview(ns::Ref<ui::View>(&page->view()));
  }
  // Takes over the drawing while the game timer is stopped; without it the page's own changes
  // would not reach the screen.
  page_driver_ = plat::FrameDriver::displayLink(
      1, [this] { drawPresentedPage(); }, ns::RunLoop::main());
}

void IPhoneViewController::hideMoreGamesBrowser() {
  dismissModalViewControllerAnimated(true);
  // The page's driver goes before the game timer starts, so that one source at a time draws the
  // frames.
  page_driver_.reset();
  anim_timer_->startAnimationWithDelayIfThrottled();
}

// Moves the origin to the view's corner: with the view at (64, 32), a touch at (100, 100) becomes
// (36, 68). The content scale is not yet removed; transformOrientation does that.
VyrPoint<float> IPhoneViewController::LocationInView(const Touch& touch) const {
  const ViewBounds frame = gl_view_ ? gl_view_->GetFrame() : ViewBounds{};
  return {touch.x - frame.x, touch.y - frame.y};
}

// Compares the handle as an address and does not look behind it. Gives -1 for a touch that is not
// held and when there is no adapter.
int IPhoneViewController::FindTouchEntry(const void* touch) const {
  const QexUIInputAdapteriPhone* adapter = IPhoneApplication::GetInputAdapter();
  for (int i = 0; adapter != nullptr && i < adapter->num_touches; ++i) {
    if (adapter->touches[static_cast<std::size_t>(i)].touch == touch) return i;
  }
  return -1;
}

// Offers each touch to the key window first and passes on only those it declines, so one finger
// can press a button while another plays. When the window takes them all, the game hears nothing.
void IPhoneViewController::touches(Phase phase, const std::vector<Touch>& all) {
  // Indexed by the value of Phase, so the entries must stay in the order of that enumeration.
  static constexpr ui::TouchPhase kPhases[] = {ui::TouchPhase::Began, ui::TouchPhase::Moved, ui::TouchPhase::Ended,
                                               ui::TouchPhase::Cancelled};
  std::vector<Touch> touches;
  ui::Window* window = ui::Window::keyWindow();
  for (const Touch& touch : all) {
    if (window == nullptr ||
        !window->sendTouch(kPhases[static_cast<int>(phase)], touch.handle, ui::Point{touch.x, touch.y})) {
      touches.push_back(touch);
    }
  }
  if (touches.empty()) return;
  switch (phase) {
    case Phase::Began:
      touchesBegan(touches);
      break;
    case Phase::Moved:
      touchesMoved(touches);
      break;
    case Phase::Ended:
      touchesEnded(touches);
      break;
    case Phase::Cancelled:
      // Carries no list: a cancel drops all touches the game holds, whichever of them were
      // cancelled.
      touchesCancelled();
      break;
  }
}

// Feeds three receivers in different coordinates. The adapter's begin call gets only the batch's
// first touch, relative to the view; the recogniser gets each touch as it arrived; the table gets
// each new touch in content coordinates, cut to whole numbers.
void IPhoneViewController::touchesBegan(const std::vector<Touch>& touches) {
  QexUIInputAdapteriPhone* adapter = IPhoneApplication::GetInputAdapter();
  if (adapter == nullptr || touches.empty()) return;
  const VyrPoint<float> any = LocationInView(touches.front());
  adapter->OnTouchBegin(any);
  if (QexGestureRecogniser* recogniser = IPhoneApplication::GetGestureRecogniser()) {
    for (const Touch& touch : touches) recogniser->BuildGesture(touch.handle, VyrVector2(touch.x, touch.y));
  }
  for (const Touch& touch : touches) {
    VyrPoint<float> location = LocationInView(touch);
    transformOrientation(location);
    // Keeps num_touches from passing kMaxTouches. The touch that finds the table full empties it
    // and is not entered itself; a handle already held is not entered twice.
    if (adapter->num_touches >= QexUIInputAdapteriPhone::kMaxTouches) {
      adapter->num_touches = 0;
    } else if (FindTouchEntry(touch.handle) < 0) {
      QexUITouch& entry = adapter->touches[static_cast<std::size_t>(adapter->num_touches)];
      entry.x = static_cast<int32_t>(location.x);
      entry.y = static_cast<int32_t>(location.y);
      entry.touch = touch.handle;
      // The counter moves on with each entry, so a new touch gets a new id even if the platform
      // uses a handle again.
      entry.id = next_touch_uid_++;
      entry.frames = -1;
      ++adapter->num_touches;
    }
  }
}

void IPhoneViewController::touchesMoved(const std::vector<Touch>& touches) {
  QexUIInputAdapteriPhone* adapter = IPhoneApplication::GetInputAdapter();
  if (adapter == nullptr || touches.empty()) return;
  adapter->OnTouchMove(LocationInView(touches.front()));
  if (QexGestureRecogniser* recogniser = IPhoneApplication::GetGestureRecogniser()) {
    for (const Touch& touch : touches) recogniser->BuildGesture(touch.handle, VyrVector2(touch.x, touch.y));
  }
  for (const Touch& touch : touches) {
    VyrPoint<float> location = LocationInView(touch);
    transformOrientation(location);
    bool held = false;
    for (int i = 0; i < adapter->num_touches; ++i) {
      QexUITouch& entry = adapter->touches[static_cast<std::size_t>(i)];
      if (entry.touch != touch.handle) continue;
      entry.x = static_cast<int32_t>(location.x);
      entry.y = static_cast<int32_t>(location.y);
      held = true;
    }
    // A move for a touch not in the table means the table no longer matches the fingers, so it is
    // emptied. Fingers still down are entered again only through touchesBegan.
    if (!held) adapter->num_touches = 0;
  }
}

void IPhoneViewController::touchesEnded(const std::vector<Touch>& touches) {
  QexUIInputAdapteriPhone* adapter = IPhoneApplication::GetInputAdapter();
  if (adapter == nullptr || touches.empty()) return;
  adapter->OnTouchEnd(LocationInView(touches.front()));
  if (QexGestureRecogniser* recogniser = IPhoneApplication::GetGestureRecogniser()) {
    for (const Touch& touch : touches) {
      // The last point joins the gesture before EndGesture closes it.
      recogniser->BuildGesture(touch.handle, VyrVector2(touch.x, touch.y));
      recogniser->EndGesture(touch.handle);
    }
  }
  for (const Touch& touch : touches) {
    const int entry = FindTouchEntry(touch.handle);
    // The same rule as for moves: an end for an unknown touch empties the table, and the rest of
    // the batch then takes this branch too.
    if (entry < 0) {
      adapter->num_touches = 0;
      continue;
    }
    // Closes the gap and keeps the order, so the entries in use stay at the front: with A, B, C
    // held, ending B leaves A, C and a count of 2.
    for (int i = entry; i + 1 < adapter->num_touches; ++i) {
      adapter->touches[static_cast<std::size_t>(i)] = adapter->touches[static_cast<std::size_t>(i + 1)];
    }
    --adapter->num_touches;
  }
}

void IPhoneViewController::touchesCancelled() {
  QexUIInputAdapteriPhone* adapter = IPhoneApplication::GetInputAdapter();
  if (adapter == nullptr) return;
  adapter->OnTouchCancel();
  if (QexGestureRecogniser* recogniser = IPhoneApplication::GetGestureRecogniser()) recogniser->CancelGestures();
  adapter->num_touches = 0;
}

// The controller frees nothing itself; the work is left to whoever observes the notification.
void IPhoneViewController::memoryWarning() {
  ns::NotificationCenter::defaultCenter().postNotification(ui::kApplicationDidReceiveMemoryWarningNotification);
}

void IPhoneViewController::deviceOrientation(int orientation) { ui::Device::currentDevice().setOrientation(orientation); }

void IPhoneViewController::typed(const std::string& text) {
  if (!ui::Keyboard::shared().type(text))
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_WARN, "input: no text field takes the typed text; dropped");
}

void IPhoneViewController::keyPressed(Key key) {
  ui::Keyboard& keyboard = ui::Keyboard::shared();
  // Any key other than Return acts as a backspace.
  const bool taken = key == Key::Return ? keyboard.pressReturn() : keyboard.deleteBackward();
  if (!taken)
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_WARN, "input: no text field takes the %s key; dropped",
                key == Key::Return ? "return" : "backspace");
}

// Goes through the shared accelerometer, whose delegate receives the sample. That is this object
// when the configuration asked for the accelerometer in loadView, and the sample then arrives in
// accelerometer() below.
void IPhoneViewController::acceleration(float x, float y, float z) {
  plat::Accelerometer::sharedAccelerometer().deliverSample(x, y, z);
}

void IPhoneViewController::accelerometer(plat::Accelerometer&, const plat::Acceleration& acceleration) {
  if (QexUIInputAdapteriPhone* adapter = IPhoneApplication::GetInputAdapter()) {
    adapter->UpdateAccelerometer(static_cast<float>(acceleration.x), static_cast<float>(acceleration.y),
                                 static_cast<float>(acceleration.z));
  }
}

void IPhoneViewController::lifeCycle(LifeCycle event) {
  // The platform tells the application delegate, which forwards to this controller.
  if (app_delegate_ == nullptr) return;
  switch (event) {
    case LifeCycle::ResignActive:
      app_delegate_->applicationWillResignActive();
      break;
    case LifeCycle::EnterBackground:
      app_delegate_->applicationDidEnterBackground();
      break;
    case LifeCycle::EnterForeground:
      app_delegate_->applicationWillEnterForeground();
      break;
    case LifeCycle::BecomeActive:
      app_delegate_->applicationDidBecomeActive();
      break;
  }
}

// Silences the sounds and tells the game, but leaves the timer running; frames stop only in
// applicationDidEnterBackground.
void IPhoneViewController::applicationWillResignActive() {
  VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_INFO, "applicationWillResignActive - start");
  application_in_background_ = true;
  IPhoneApplication::SetApplicationInBackground(true);
  AudioManager::StopAllSounds();
  if (game_world_) game_world_->ApplicationWillResignActive();
  VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_INFO, "applicationWillResignActive - end");
}

void IPhoneViewController::applicationDidEnterBackground() {
  VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_INFO, "applicationDidEnterBackround - start");
  VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_INFO, "animTimer Stopped");
  // Stopping the timer keeps new frames from starting. The flag set next ends a frame already
  // under way, because tickGame tests it between its steps.
  anim_timer_->stopAnimation();
  application_suspended_ = true;
  application_in_background_ = true;
  IPhoneApplication::SetApplicationSuspended(true);
  IPhoneApplication::SetApplicationInBackground(true);
  AudioManager::ApplicationSuspended();
  VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_INFO, "applicationDidEnterBackround - end");
}

// Only logs. Sound and frames come back in applicationDidBecomeActive.
void IPhoneViewController::applicationWillEnterForeground() {
  VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_INFO, "applicationWillEnterForeground - start");
  VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_INFO, "applicationWillEnterForeground - end");
}

void IPhoneViewController::applicationDidBecomeActive() {
  VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_INFO, "applicationDidBecomeActive - start");
  // Only a return from the background has anything to restart. After a mere interruption the flag
  // is clear and the timer was not stopped by resigning.
  if (application_suspended_) {
    AudioManager::ApplicationResumed(true);
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_INFO, "animTimer Started");
    anim_timer_->startAnimation();
    application_suspended_ = false;
    IPhoneApplication::SetApplicationSuspended(false);
  }
  // Told after sound and timer are back. GetApplicationInBackground still answers true while this
  // handler runs, as that flag is cleared just afterwards.
  if (game_world_) game_world_->ApplicationDidBecomeActive();
  application_in_background_ = false;
  IPhoneApplication::SetApplicationInBackground(false);
  VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_INFO, "applicationDidBecomeActive - end");
}
