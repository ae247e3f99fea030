// plat::SdlWindowSurface on an X display whose server goes away: each case runs in a child process
// of its own (SDL's video and Xlib's handlers are the process's), which starts an Xvfb, opens a
// window with a GL ES context on it, ends the server and goes on. Xlib's own handler ended the
// process there with exit(1), whatever it was doing.
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/gfx/SdlLibrary.h"
#include "platform/gfx/SdlWindowSurface.h"
#include "platform/gfx/X11Connection.h"

namespace {

// An Xvfb of the child's own, on a display number the server picks and names once it accepts
// connections.
class DisplayServer {
 public:
  DisplayServer() {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      const std::string descriptor = std::to_string(ready[1]);
      execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", descriptor.c_str(), "-screen", "0", "320x480x24",
            "-nolisten", "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ready[1]);
    std::string number;
    for (char digit = 0; read(ready[0], &digit, 1) == 1 && digit != '\n';) number += digit;
    close(ready[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~DisplayServer() { End(); }

  // ":N"; empty when the server did not start.
  const std::string& name() const { return name_; }

  // Ends the server and waits until it is gone.
  void End() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// What a child found wrong: the line on standard error, status 1.
[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "child: %s\n", what);
  std::fflush(stderr);
  _exit(1);
}

// A window, drawn and shown once, on a server of its own, which has just ended under it.
struct WindowWithoutItsDisplay {
  DisplayServer server;
  std::unique_ptr<plat::SdlWindowSurface> window;

  WindowWithoutItsDisplay() {
    if (server.name().empty()) Fail("no Xvfb");
    setenv("DISPLAY", server.name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    plat::SurfaceOptions options;
    options.widthPoints = 64;
    options.heightPoints = 64;
    window = plat::SdlWindowSurface::create(options);
    const bool shown = window && (window->pumpEvents(nullptr), window->present());
    server.End();
    if (!shown) Fail("no window shown");
  }
};

// The loss found on the socket at the next events: the run is handed one close request, and the
// surface asks SDL's X side nothing more. The frame drawn before that is presented into the dead
// connection unharmed.
void FoundByTheWindow() {
  WindowWithoutItsDisplay lost;
  lost.window->present();
  int quits = 0;
  for (int pass = 0; pass < 3; ++pass) {
    lost.window->pumpEvents([&](const SDL_Event& event) { quits += event.type == SDL_QUIT; });
  }
  if (quits != 1) Fail("not one close request");
  if (lost.window->loss() != plat::SdlWindowSurface::Loss::DisplayGone) Fail("the loss is not the display's");
  if (lost.window->present()) Fail("a frame was shown without a display");
  if (!lost.window->makeCurrent()) Fail("the context is no longer current");
  lost.window.reset();
  _exit(0);
}

// Xlib asked first (SDL's events read behind the surface's back): its handler runs the installed
// ending, or stops a start-up with 2, and never returns.
void FoundByXlib(bool endingInstalled) {
  WindowWithoutItsDisplay lost;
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
      {"found on the socket", FoundByTheWindow, 0, "its server closed the connection", false},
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
