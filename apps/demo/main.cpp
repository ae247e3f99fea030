// The demonstration of the application shell: parses the command line, starts the framework with
// the demonstration's delegate and runs frames, headless from a frame-exact clock and a touch
// script, or in a window from the display's events.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "apps/demo/DemoAppDelegate.h"
#include "apps/demo/DemoOptions.h"
#include "apps/demo/DemoScript.h"
#include "apps/demo/DemoViewController.h"
#include "apps/demo/DemoWidgetsPhase.h"
#include "apps/demo/DemoWidgetsScript.h"
#include "framework/IPhoneApp/shell/FrameExactClock.h"
#include "platform/gfx/DisplayChoice.h"
#include "platform/gfx/TouchSource.h"
#include "platform/gfx/X11Connection.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/files/Paths.h"
#include "platform/plat/files/WritableFolder.h"
#include "platform/ui/system/Screen.h"

namespace {

// Window events: touches and life cycle to the view controller, a closed window ends the run.
class WindowInput : public plat::TouchListener {
 public:
  explicit WindowInput(IPhoneViewController& controller) : controller_(controller) {}
  void touches(Phase phase, const std::vector<Touch>& touches) override { controller_.touches(phase, touches); }
  void lifeCycle(LifeCycle event) override { controller_.lifeCycle(event); }
  void acceleration(float x, float y, float z) override { controller_.acceleration(x, y, z); }
  void quitRequested() override { quit_ = true; }
  bool quit() const { return quit_; }

 private:
  IPhoneViewController& controller_;
  bool quit_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  DemoOptions options;
  if (!options.Parse(argc, argv)) return 2;
  if (options.help) {
    std::fputs(DemoOptions::Usage(argv[0]).c_str(), stdout);
    return 0;
  }
  // The demonstration keeps its documents (frames, log.txt) apart from the game's.
  plat::Paths::setDocumentsDirectory(plat::Paths::dataHome() / "bramblehoofball-demo");
  if (!plat::Paths::configureFromCommandLine(argc, argv)) return 2;
  // A phone's screen: 320 by 480 points at the scale asked for, the status bar hidden.
  ui::Screen::mainScreen().configure(ui::Size{320, 480}, options.scale, 0);
  const plat::DisplayChoice display = plat::ChooseDisplay(options.headless);
  if (!display.problem.empty()) {
    std::fprintf(stderr, "demo: %s; --headless runs without one\n", display.problem.c_str());
    return 2;
  }
  const bool headless = display.headless;
  // No sound server is looked for without a display.
  if (headless) setenv("ALSOFT_DRIVERS", "null", 0);

  plat::TouchSource touch_source;
  if (!options.touchScript.empty()) {
    if (!touch_source.loadScriptFile(options.touchScript)) return 2;
  } else if (headless) {
    touch_source.loadScript(options.widgets ? kWidgetsScript : kDemoScript);
  }
  std::filesystem::path capture = options.captureFolder;
  if (capture.empty() && headless) capture = plat::Paths::documentsDirectory() / "frames";
  for (const std::filesystem::path& folder : {plat::Paths::documentsDirectory(), capture}) {
    if (folder.empty()) continue;
    const std::string problem = plat::MakeWritableFolder(folder);
    if (problem.empty()) continue;
    std::fprintf(stderr, "demo: the folder %s %s\n", folder.c_str(), problem.c_str());
    return 2;
  }

  // Headless frames are exact steps of a manual clock, installed before the engine reads time.
  std::unique_ptr<FrameExactClock> clock;
  if (headless) clock = std::make_unique<FrameExactClock>();

  plat::SurfaceOptions surface;
  surface.headless = headless;
  DemoAppDelegate delegate(surface);
  if (!delegate.Setup(DemoAppDelegate::MakeConfig(options.glVersion), delegate)) {
    std::fprintf(stderr, "demo: no GL ES context could be made current; nothing can be drawn\n");
    delegate.Terminate();
    return 1;
  }
  auto& controller = static_cast<DemoViewController&>(*delegate.gameViewController());
  controller.setCapture(capture, options.captureEvery);
  if (options.widgets) controller.switchScreenMode(DemoWidgetsPhase::kNumber);

  const int frames = options.frames > 0 ? options.frames : (headless ? DemoOptions::kDefaultHeadlessFrames : -1);
  if (clock) {
    for (int frame = 0; frame < frames; ++frame) {
      touch_source.deliverFrame(frame, controller);
      clock->AdvanceFrame();
    }
  } else {
    WindowInput input(controller);
    plat::Surface& window = controller.glView()->context();
    const float points_per_pixel = 1.0f / static_cast<float>(window.scale());
    ns::RunLoop::main().setEventSource([&] {
      return window.pumpEvents([&](const SDL_Event& event) { touch_source.handleEvent(event, input, points_per_pixel); });
    });
    int delivered = -1;
    while (!input.quit() && (frames < 0 || controller.framesDrawn() < frames)) {
      for (; delivered < controller.framesDrawn(); ++delivered) touch_source.deliverFrame(delivered + 1, controller);
      ns::RunLoop::main().waitAndRunOnce(1.0);
    }
    ns::RunLoop::main().setEventSource(nullptr);
  }
  std::printf("demo: %d frames drawn, %d captured%s%s\n", controller.framesDrawn(), controller.framesCaptured(),
              controller.framesCaptured() > 0 ? " in " : "", controller.framesCaptured() > 0 ? capture.c_str() : "");
  delegate.Terminate();
  if (plat::x11::displayLost()) plat::x11::endProcessAfterLoss(0);
  return 0;
}
