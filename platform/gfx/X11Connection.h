// plat::x11: what the window surface needs of Xlib beneath SDL: the process's error handlers and the
// state of the connection to the display.
//
// Xlib's own handlers end the process on any protocol error and on a lost connection, with exit()
// in the middle of whatever call noticed it, so that exit handlers destroy what the game still uses.
// Here an error on a window that no longer exists (another client destroyed it) marks the window
// gone and another error is logged once and ignored. A lost connection (the server gone, as when a
// desktop session ends or a forwarded display drops) is best found on the socket, before Xlib is
// asked anything: hungUp() sees the server's end closed, and the surface then makes no further call
// into SDL's X side, so that the run ends as a close ends it. Where Xlib notices first, inside one of
// its calls, it must not be returned into (its requests after a loss crash their caller): the
// handler marks the display lost, logs the one line, runs the ending a ScopedLossEnding installed
// there and exits with the status it returns, without exit handlers. With none installed (the start-up, before the
// game launched) the status is 2, as for a display that cannot be opened.
//
// One display at a time, as SDL opens one. Threads: the handlers run on the thread inside Xlib (the
// main thread, which alone calls SDL); the flags may be read from any thread.
#pragma once

#include <functional>

struct SDL_Window;

namespace plat::x11 {

// Installs the handlers, for the process (Xlib's are process-wide). SDL puts back the error handler
// it found as its video stops: install after every start of SDL's video.
void installHandlers();

// Whether an X error said the window no longer exists; forgotten as a window is made.
bool windowGone();
void forgetWindowGone();

// The descriptor of the connection under an SDL window of the x11 driver; -1 when it cannot be told.
int connectionOf(SDL_Window* window);
// True when the server has closed its end of the connection (the socket alone is asked).
bool hungUp(int connection);

// Marks the display lost and logs the one line saying so, the first time only, with what found it.
void reportLoss(const char* foundBy);
bool displayLost();

// How the process ends when Xlib finds the connection lost: `ending` runs inside the Xlib call that
// noticed, must ask nothing more of the display (a window surface, which sees displayLost(), asks
// nothing), and returns the exit status. Installed for the object's life; the one it replaced comes
// back at its destruction.
class ScopedLossEnding {
 public:
  explicit ScopedLossEnding(std::function<int()> ending);
  ~ScopedLossEnding();
  ScopedLossEnding(const ScopedLossEnding&) = delete;
  ScopedLossEnding& operator=(const ScopedLossEnding&) = delete;

 private:
  std::function<int()> previous_;
};

}  // namespace plat::x11
