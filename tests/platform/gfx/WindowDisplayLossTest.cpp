// plat::SdlWindowSurface on an X display whose server goes away: each case runs in a child process
// of its own (SDL's video and Xlib's handlers are the process's), which starts an Xvfb, opens a
// window with a GL ES context on it, ends the server and goes on. Xlib's own handler ended the
// process there with exit(1), whatever it was doing; and a frame swapped into the lost connection
// held the window for half a minute and more (Mesa's software path spins in its put-image path).
#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "platform/gfx/SdlLibrary.h"
#include "platform/gfx/SdlWindowSurface.h"
#include "platform/gfx/X11Connection.h"
#include "tests/support/DisplayServer.h"

namespace {

using test_support::DisplayServer;

// Far above what a swap needs to give way once the server's end is closed (a poll's wake-up), and
// far below the half minute a swap into the lost connection took.
constexpr std::chrono::seconds kSwapBound{5};

// What a child found wrong: the line on standard error, status 1.
[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "child: %s\n", what);
  std::fflush(stderr);
  _exit(1);
}

// A window of that many points, drawn and shown once, on a server of its own.
struct WindowOnItsDisplay {
  DisplayServer server{"640x960x24"};
  std::unique_ptr<plat::SdlWindowSurface> window;

  WindowOnItsDisplay(int width, int height) {
    if (server.name().empty()) Fail("no Xvfb");
    setenv("DISPLAY", server.name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    plat::SurfaceOptions options;
    options.widthPoints = width;
    options.heightPoints = height;
    window = plat::SdlWindowSurface::create(options);
    if (!window || (window->pumpEvents(nullptr), !window->present())) {
      server.End();
      Fail("no window shown");
    }
  }

  // A frame drawn (the driver asks the server about the window as it draws).
  static void Draw() {
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
  }

  // Presents the frame drawn, which must give way within the bound: false when it was not shown.
  bool Present() {
    const auto asked = std::chrono::steady_clock::now();
    const bool shown = window->present();
    if (std::chrono::steady_clock::now() - asked > kSwapBound)
      Fail("the swap held the window past the bound");
    return shown;
  }
};

// After the loss, however found: the run is handed one close request, and the surface asks the
// display nothing more (no frame shown, no context made current), down to its destruction.
[[noreturn]] void EndAfterTheLoss(WindowOnItsDisplay& lost) {
  int quits = 0;
  for (int pass = 0; pass < 3; ++pass) {
    lost.window->pumpEvents([&](const SDL_Event& event) { quits += event.type == SDL_QUIT; });
  }
  if (quits != 1) Fail("not one close request");
  if (lost.window->loss() != plat::SdlWindowSurface::Loss::DisplayGone) Fail("the loss is not the display's");
  if (lost.window->present()) Fail("a frame was shown without a display");
  if (lost.window->makeCurrent()) Fail("a context was made current on the lost display");
  lost.window.reset();
  plat::x11::endProcessAfterLoss(0);
}

// The loss found on the socket at the next events.
void FoundAtTheEvents() {
  WindowOnItsDisplay lost(64, 64);
  lost.server.End();
  EndAfterTheLoss(lost);
}

// A frame drawn once the server is gone, before the events are asked: never swapped into the dead
// connection (where Mesa's software path, the window's size no longer known, spent half a minute).
void DrawnAfterTheServerWent() {
  WindowOnItsDisplay lost(64, 64);
  lost.server.End();
  lost.Draw();
  if (lost.Present()) Fail("a frame was shown without a display");
  EndAfterTheLoss(lost);
}

// The server frozen once the frame is drawn, and ended as soon as its swap has sent what the frozen
// server cannot read: the surface gives way as the server's end closes.
void GoneInTheMiddleOfASwap() {
  WindowOnItsDisplay lost(320, 480);
  SDL_Window* sdlWindow = plat::SdlLibrary::get()->GetWindowFromID(1);
  const int connection = sdlWindow != nullptr ? plat::x11::connectionOf(sdlWindow) : -1;
  if (connection < 0) {
    lost.server.End();
    Fail("no X connection under the window");
  }
  lost.Draw();
  lost.server.Freeze();
  std::atomic<bool> presenting{false};
  std::thread ender([&] {
    int unread = 0;
    while (!presenting || (ioctl(connection, SIOCOUTQ, &unread) == 0 && unread == 0))
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    lost.server.End();
  });
  presenting = true;
  const bool shown = lost.Present();
  ender.join();
  if (shown) Fail("a frame was shown without a display");
  EndAfterTheLoss(lost);
}

// Xlib asked first (SDL's events read behind the surface's back): its handler runs the installed
// ending, or stops a start-up with 2, and never returns.
void FoundByXlib(bool endingInstalled) {
  WindowOnItsDisplay lost(64, 64);
  lost.server.End();
  std::unique_ptr<plat::x11::ScopedLossEnding> ending;
  if (endingInstalled) {
    ending = std::make_unique<plat::x11::ScopedLossEnding>([] {
      std::fputs("child: the run's ending ran\n", stderr);
      return 7;
    });
  }
  SDL_Event event;
  while (plat::SdlLibrary::get()->PollEvent(&event) != 0) {
  }
  Fail("Xlib returned from a lost connection");
}

struct Child {
  int status = -1;  // -1 when it did not exit (a signal)
  std::string output;
};

Child RunInChild(void (*body)()) {
  const std::filesystem::path output =
      std::filesystem::path(TEST_BINARY_DIR) / ("display_loss." + std::to_string(getpid()) + ".txt");
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, STDERR_FILENO);
    body();
    _exit(1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  Child child;
  if (WIFEXITED(status)) child.status = WEXITSTATUS(status);
  std::ifstream in(output);
  child.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::filesystem::remove(output);
  return child;
}

int Occurrences(const std::string& text, const std::string& part) {
  int found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

TEST(WindowDisplayLoss, AServerGoneEndsTheWindowAsACloseWouldWhereverItIsFound) {
  const struct {
    const char* name;
    void (*body)();
    int status;
    const char* foundBy;
    bool endingRan;
  } cases[] = {
      {"found on the socket at the next events", FoundAtTheEvents, 0, "its server closed the connection",
       false},
      {"a frame drawn once the server went", DrawnAfterTheServerWent, 0, "its server closed the connection",
       false},
      {"gone in the middle of a swap", GoneInTheMiddleOfASwap, 0,
       "its server closed the connection during a buffer swap", false},
      {"found by Xlib during a run", [] { FoundByXlib(true); }, 7, "Xlib lost the connection", true},
      {"found by Xlib during the start-up", [] { FoundByXlib(false); }, 2, "Xlib lost the connection", false},
  };
  for (const auto& loss : cases) {
    SCOPED_TRACE(loss.name);
    const Child child = RunInChild(loss.body);
    EXPECT_EQ(child.status, loss.status) << child.output;
    EXPECT_EQ(Occurrences(child.output, "the display is gone"), 1) << child.output;
    EXPECT_NE(child.output.find(std::string("the display is gone (") + loss.foundBy + ")"), std::string::npos)
        << child.output;
    EXPECT_EQ(child.output.find("child: the run's ending ran") != std::string::npos, loss.endingRan)
        << child.output;
  }
}

}  // namespace
