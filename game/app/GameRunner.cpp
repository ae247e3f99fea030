// GameRunner: options, start, frames, captures and the end of the game's process.
#include "game/app/GameRunner.h"

#include <SDL2/SDL.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "framework/IPhoneApp/shell/FrameExactClock.h"
#include "game/app/AttractScript.h"
#include "game/app/EngineLogSink.h"
#include "game/app/EventLogFile.h"
#include "game/app/GameEventLog.h"
#include "game/app/GameOptions.h"
#include "game/app/LogLineWatch.h"
#include "game/app/RunInputs.h"
#include "game/app/RunPreparation.h"
#include "game/app/ZubAppDelegate.h"
#include "game/app/ZubViewController.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "platform/gfx/DisplayChoice.h"
#include "platform/gfx/HeadlessDisplayWarmUp.h"
#include "platform/gfx/Surface.h"
#include "platform/gfx/TouchSource.h"
#include "platform/gfx/X11Connection.h"
#include "platform/gk/GameCenterRecords.h"
#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/files/Paths.h"
#include "platform/plat/system/BrokenPipeSignal.h"
#include "platform/plat/system/Log.h"
#include "platform/plat/system/TerminationSignals.h"
#include "platform/ui/system/ImagePicker.h"
#include "platform/ui/system/Screen.h"

namespace {

// Window events: touches, keyboard input and the window's life cycle (focus, minimising, restoring)
// to the view controller; a closed window ends the run. A frame-exact run takes its life cycle from
// its script alone: it steps its frames whatever the window manager does, so that it plays on while
// its window is hidden and repeats the headless run, where a game sent to the background by its
// window would count frames it never draws.
class WindowInput final : public plat::TouchListener {
 public:
  enum class LifeCycleFrom { Window, ScriptAlone };
  WindowInput(IPhoneViewController& controller, LifeCycleFrom life_cycle_from)
      : controller_(controller), life_cycle_from_(life_cycle_from) {}
  void touches(Phase phase, const std::vector<Touch>& touches) override {
    controller_.touches(phase, touches);
  }
  void lifeCycle(LifeCycle event) override {
    if (life_cycle_from_ == LifeCycleFrom::Window) controller_.lifeCycle(event);
  }
  void acceleration(float x, float y, float z) override { controller_.acceleration(x, y, z); }
  void typed(const std::string& text) override { controller_.typed(text); }
  void keyPressed(Key key) override { controller_.keyPressed(key); }
  void quitRequested() override { quit_ = true; }
  bool quit() const { return quit_; }

 private:
  IPhoneViewController& controller_;
  const LifeCycleFrom life_cycle_from_;
  bool quit_ = false;
};

// Counts the frames drawn and writes every `every`th one into `folder` (none when empty).
class FrameCapture {
 public:
  FrameCapture(ZubViewController& controller, std::filesystem::path folder, int every)
      : controller_(controller), folder_(std::move(folder)), every_(every) {
    controller_.glView()->setCaptureHook([this] { Frame(); });
  }
  ~FrameCapture() {
    if (EAGLView* view = controller_.glView()) view->setCaptureHook(nullptr);
  }
  int drawn() const { return drawn_; }
  int captured() const { return captured_; }

 private:
  void Frame() {
    const int frame = drawn_++;
    if (folder_.empty() || frame % every_ != 0) return;
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", frame);
    if (controller_.glView()->context().capturePng(folder_ / name)) ++captured_;
  }

  ZubViewController& controller_;
  std::filesystem::path folder_;
  int every_;
  int drawn_ = 0;
  int captured_ = 0;
};

// The game terminated and torn down: the social client, presence thread included, stops once the
// game has handed over what it holds and before the framework goes.
void TearDown(std::unique_ptr<ZubAppDelegate>& delegate) {
  delegate->applicationWillTerminate();
  delegate.reset();
  VyrZuraDuzav::InstallClient(nullptr);
}

// The frames' side of a launched run (its event log and captures) and the one way it ends, whatever
// ended it: the last frame, the build's frame hook, the window closed or destroyed, its display gone,
// a termination signal. The window is kept to the very end: its X requests are the run's last, after
// everything the end saves and after the run's status is decided, so that a display lost even then
// cuts nothing short and Xlib's handler, ending the run from inside those requests, is handed that
// status.
class LaunchedRun {
 public:
  LaunchedRun(std::unique_ptr<ZubAppDelegate>& delegate, const std::filesystem::path& capture_folder,
              int capture_every, EventLogFile* event_log, const GameRunner::Hooks& hooks,
              const plat::TerminationSignals& termination)
      : delegate_(delegate),
        capture_folder_(capture_folder),
        event_log_(event_log),
        hooks_(hooks),
        termination_(termination) {
    ZubViewController& controller = *delegate->controller();
    log_.emplace(controller);
    capture_.emplace(controller, capture_folder, capture_every);
    // A pbuffer goes with the game.
    if (std::shared_ptr<plat::Surface> surface = controller.glView()->sharedSurface(); surface->isWindowed())
      window_ = std::move(surface);
  }

  GameEventLog& log() { return *log_; }
  const FrameCapture& capture() const { return *capture_; }

  // Ends the run and returns the process's exit status: 0, or 3 when the event log or stored values
  // could not be written. A signal's run first resigns active, saving the session as a device asks
  // an application before ending it. Called again (by Xlib's handler, as the window goes), it only
  // returns the status.
  int End() {
    if (ending_) return status_;
    ending_ = true;
    status_ = Finish();
    window_.reset();  // the run's last X requests
    return status_;
  }

 private:
  // Everything the end saves, and the status that says whether it was kept. Asks the display
  // nothing: the game's view leaves the window's context to the window, which goes after.
  int Finish() {
    if (termination_.received()) {
      std::printf("game: %s received; ending the run\n", strsignal(termination_.signalNumber()));
      delegate_->applicationWillResignActive();
    }
    if (hooks_.finishing) hooks_.finishing();
    const int drawn = capture_->drawn();
    const int captured = capture_->captured();
    bool kept = event_log_ == nullptr || event_log_->Write(log_->Lines());
    capture_.reset();
    log_.reset();
    std::printf("game: %d frames drawn, %d captured%s%s\n", drawn, captured, captured > 0 ? " in " : "",
                captured > 0 ? capture_folder_.c_str() : "");
    TearDown(delegate_);
    // The store said so when its writes began to fail; what it holds now is lost.
    if (!ns::UserDefaults::standardUserDefaults().writeProblem().empty()) kept = false;
    return kept ? 0 : 3;
  }

  std::unique_ptr<ZubAppDelegate>& delegate_;
  std::filesystem::path capture_folder_;
  EventLogFile* event_log_;
  const GameRunner::Hooks& hooks_;
  const plat::TerminationSignals& termination_;
  std::shared_ptr<plat::Surface> window_;
  std::optional<GameEventLog> log_;
  std::optional<FrameCapture> capture_;
  bool ending_ = false;
  // Until Finish() decides it: what the end saves is not known kept.
  int status_ = 3;
};

// The longest a touch script's wait stands, in wall time: as long as the client waits for a reply.
constexpr auto kLongestWait = std::chrono::seconds(120);

// A window's events to the script's listener (a closed window ends the run).
void PumpWindow(plat::TouchSource& script, ZubViewController& controller, WindowInput& window) {
  plat::Surface& surface = controller.glView()->context();
  surface.pumpEvents([&](const SDL_Event& event) {
    script.handleEvent(event, window, 1.0f / static_cast<float>(surface.scale()));
  });
}

// Stands at the frame until the script's wait of that place is met (LogLineWatch): nothing is drawn
// and no time moves (the frames the script names stay the frames it meant), while the run loop
// answers what comes from outside (replies, work other threads post) and a window's events are
// pumped. False when the run is to end instead (a termination signal, the window closed); after
// kLongestWait the log says so and the script goes on.
bool StandUntilLogged(std::size_t wait, int frame, const LogLineWatch& watch, plat::TouchSource& script,
                      ZubViewController& controller, WindowInput* window,
                      const plat::TerminationSignals& termination) {
  if (watch.Met(wait)) return true;
  const auto start = std::chrono::steady_clock::now();
  while (!watch.Met(wait)) {
    if (termination.received() || (window != nullptr && window->quit())) return false;
    if (std::chrono::steady_clock::now() - start > kLongestWait) {
      plat::Log("touch script: the wait at frame %d was not met in %lld s; the script goes on", frame,
                static_cast<long long>(kLongestWait.count()));
      return true;
    }
    if (window != nullptr) PumpWindow(script, controller, *window);
    ns::RunLoop::main().waitAndRunOnce(0.05);
  }
  // Its text is not repeated: the line would meet a later wait for the same text.
  const std::chrono::duration<double> stood = std::chrono::steady_clock::now() - start;
  plat::LogInfo("touch script: frame %d stood %.1f s for its wait", frame, stood.count());
  return true;
}

// Steps whole frames of the manual clock, each frame's script events first (after its waits, which
// stand until their lines are logged); in a window the window's events are pumped too. `frames` below
// 0 sets no limit: the window's closing ends the run. `frame_done` (when set) may end the run after
// any frame, and a termination signal ends it after the frame it came in.
void RunFrameExact(int frames, FrameExactClock& clock, plat::TouchSource& script, const LogLineWatch& watch,
                   ZubViewController& controller, GameEventLog& log, WindowInput* window,
                   const std::function<bool(ZubViewController&)>& frame_done,
                   const plat::TerminationSignals& termination) {
  std::size_t waits = 0;
  for (int frame = 0;
       (frames < 0 || frame < frames) && (window == nullptr || !window->quit()) && !termination.received();
       ++frame) {
    log.SetFrame(frame);
    if (window != nullptr) PumpWindow(script, controller, *window);
    for (std::size_t at = script.waitsAt(frame); at > 0; --at) {
      if (!StandUntilLogged(waits++, frame, watch, script, controller, window, termination)) return;
    }
    script.deliverFrame(frame, controller);
    clock.AdvanceFrame();
    if (frame_done && !frame_done(controller)) break;
  }
}

// Runs on the display's own time until the window closes, `frames` are drawn or a termination
// signal comes (the loop wakes on it; a frame runs whole within one pass of the loop).
void RunInWindow(int frames, plat::TouchSource& input_source, ZubViewController& controller,
                 GameEventLog& log, const FrameCapture& capture, WindowInput& input,
                 const plat::TerminationSignals& termination) {
  plat::Surface& window = controller.glView()->context();
  const float points_per_pixel = 1.0f / static_cast<float>(window.scale());
  ns::RunLoop& loop = ns::RunLoop::main();
  loop.setEventSource([&] {
    return window.pumpEvents(
        [&](const SDL_Event& event) { input_source.handleEvent(event, input, points_per_pixel); });
  });
  if (termination.descriptor() >= 0)
    loop.watchDescriptor(termination.descriptor(), POLLIN,
                         [&termination](int, short) { termination.drain(); });
  int delivered = -1;
  while (!input.quit() && !termination.received() && (frames < 0 || capture.drawn() < frames)) {
    for (; delivered < capture.drawn(); ++delivered) input_source.deliverFrame(delivered + 1, controller);
    log.SetFrame(capture.drawn());
    loop.waitAndRunOnce(1.0);
  }
  if (termination.descriptor() >= 0) loop.unwatchDescriptor(termination.descriptor());
  loop.setEventSource(nullptr);
}

}  // namespace

namespace GameRunner {

int Run(int argc, char** argv, std::unique_ptr<SocialClient> client, const Hooks& hooks) {
  // Until the frames begin, SIGTERM, SIGINT and SIGHUP end the start-up where it stands.
  plat::TerminationSignals termination(plat::TerminationSignals::FirstSignal::EndingAtOnce);
  // A server that closes its end never ends the game: a write to it fails instead.
  plat::ignoreBrokenPipeSignal();
  GameOptions options;
  if (!options.Parse(argc, argv)) return 2;
  if (options.help) {
    std::fputs(GameOptions::Usage(argv[0]).c_str(), stdout);
    return 0;
  }
  if (!plat::Paths::configureFromCommandLine(argc, argv)) return 2;
  // From here the platform's info lines (the stored values' start among them) wait for log.txt.
  EngineLogSink log_sink;
  ui::Screen::mainScreen().configure(ui::Size{320, 480}, options.scale, 0);
  // Until the game has launched, a display that Xlib finds gone stops the start, as one that cannot
  // be opened does.
  const plat::x11::ScopedLossEnding start_stopped_at_loss(RunPreparation::ReportLostDisplay);
  const plat::DisplayChoice display = plat::ChooseDisplay(options.headless);
  if (!display.problem.empty()) {
    std::fprintf(stderr, "game: %s; --headless runs without one\n", display.problem.c_str());
    return 2;
  }
  const bool headless = display.headless;
  if (headless) setenv("ALSOFT_DRIVERS", "null", 0);
  // OpenAL Soft's own error lines repeat what the audio layer says in one line (a user's setting wins).
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  // The display's set-up runs beside the rest of the start-up until the surface needs it.
  std::optional<plat::HeadlessDisplayWarmUp> display_warm_up;
  if (headless) display_warm_up.emplace();
  if (hooks.launching) hooks.launching();

  plat::TouchSource touch_source;
  if (!options.touchScript.empty()) {
    if (!touch_source.loadScriptFile(options.touchScript)) return 2;
  } else if (headless) {
    touch_source.loadScript(kAttractScript);
  }
  // Watched from before the client starts its threads to after they have stopped.
  const LogLineWatch script_waits(touch_source.waitTexts());
  if (!options.photoLibrary.empty()) ui::ImagePicker::setPhotoLibraryFolder(options.photoLibrary);
  std::filesystem::path capture_folder = options.captureFolder;
  if (capture_folder.empty() && headless)
    capture_folder = plat::Paths::documentsDirectory() / RunPreparation::kCaptureFolderName;
  const std::optional<SocialClient::ServerSettings> server = RunPreparation::ServerSettings(options);
  if (!server ||
      !RunPreparation::CheckOutputs(options.eventLog, capture_folder, RunInputs(options, server->caFile)) ||
      !RunPreparation::CheckOwnFiles(*client) || !RunPreparation::MakeFolders(capture_folder))
    return 2;
  const std::unique_ptr<plat::FolderLock> documents_lock = RunPreparation::LockDocuments();
  if (!documents_lock || !RunPreparation::CheckStoredValues() || !RunPreparation::CheckKeychain()) return 2;
  RunPreparation::RemoveInterruptedWrites(*client);
  // Held from here to the end: the lock now among the inputs, so /dev/fd/N cannot name it.
  std::unique_ptr<EventLogFile> event_log;
  if (!options.eventLog.empty()) {
    event_log = EventLogFile::Open(options.eventLog, RunInputs(options, server->caFile));
    if (!event_log) return 2;
  }
  // The game network's records of the player last from run to run, as its service keeps them.
  gk::GameCenterRecords::shared().keepInStoredValues();

  // Frame-exact runs step a manual clock, installed before the engine reads time. A script's events
  // are placed by frame, so a window playing one steps frames too: on wall time, a loaded machine
  // would draw fewer frames in the title's wait and the same script would act on another screen.
  std::unique_ptr<FrameExactClock> clock;
  if (headless || options.frameExact || !options.touchScript.empty())
    clock = std::make_unique<FrameExactClock>();

  client->useServer(*server);
  VyrZuraDuzav::InstallClient(std::move(client));
  ZubAppDelegate::Options delegate_options;
  delegate_options.surface.headless = headless;
  delegate_options.surface.termination = &termination;
  delegate_options.seed = options.seed;
  delegate_options.verboseConsole = options.verbose;
  auto delegate = std::make_unique<ZubAppDelegate>(delegate_options);
  const bool launched = delegate->didFinishLaunchingWithOptions(ns::Dictionary());
  // A window that could not be made, or a display lost while the game launched, is the display's
  // going away when it is gone now; the client has not started yet.
  if (!headless && delegate->fileSystemResult() == VyrFileSystemStartup::Result::Ready &&
      (launched ? plat::x11::displayLost() : plat::ChosenDisplayGone())) {
    TearDown(delegate);
    return RunPreparation::ReportLostDisplay();
  }
  if (!launched) {
    const int status = RunPreparation::ReportStoppedLaunch(delegate->fileSystemResult());
    TearDown(delegate);
    return status;
  }
  log_sink.Flush();
  ZubViewController& controller = *delegate->controller();
  // From here SIGTERM, SIGINT and SIGHUP end the run at a frame's end, with the session saved and
  // the social client (which becoming active starts, threads and all) stopped before the end.
  termination.deferFromNow();
  delegate->applicationDidBecomeActive();
  if (hooks.started) hooks.started();
  LaunchedRun run(delegate, capture_folder, options.captureEvery, event_log.get(), hooks, termination);
  // Where Xlib finds the display lost before the window does, the run ends from there, the same way.
  const plat::x11::ScopedLossEnding ending_at_loss([&run] { return run.End(); });
  const int frames =
      options.frames > 0 ? options.frames : (headless ? GameOptions::kDefaultHeadlessFrames : -1);
  if (clock) {
    std::unique_ptr<WindowInput> window;
    if (!headless)
      window = std::make_unique<WindowInput>(controller, WindowInput::LifeCycleFrom::ScriptAlone);
    RunFrameExact(frames, *clock, touch_source, script_waits, controller, run.log(), window.get(),
                  hooks.frameDone, termination);
  } else {
    WindowInput input(controller, WindowInput::LifeCycleFrom::Window);
    RunInWindow(frames, touch_source, controller, run.log(), run.capture(), input, termination);
  }
  const int status = run.End();
  if (plat::x11::displayLost()) plat::x11::endProcessAfterLoss(status);
  return status;
}

}  // namespace GameRunner
