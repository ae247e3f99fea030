// plat::x11: what the window surface needs of Xlib beneath SDL: the process's error handlers and the
// state of the connection to the display.
//
// Xlib's own handlers end the process on any protocol error and on a lost connection, with exit()
// in the middle of whatever call noticed it, so that exit handlers destroy what the game still uses.
// Here an error on a window that no longer exists (another client destroyed it) marks the window
// gone and another error is logged once and ignored. A lost connection (the server gone, as when a
// desktop session ends or a forwarded display drops, or given up as one that stopped answering by
// plat::DisplayWatchdog, which shuts the socket) is best found on the socket, before Xlib is
// asked anything: hungUp() sees the server's end closed, and waitForReadableOrHangUp() wakes on it
// while a buffer swap goes on elsewhere (plat::SwapThread); the surface then makes no further call
// into SDL's X side or the display's GL, so that the run ends as a close ends it. Where Xlib notices
// first, inside one of its calls, it must not be returned into (its requests after a loss crash their
// caller): the handler marks the display lost, logs the one line, runs the ending a ScopedLossEnding
// installed there and ends the process with the status it returns (endProcessAfterLoss). With none
// installed the status is 2, as for a display that cannot be opened.
//
// One display at a time, as SDL opens one. Threads: only the main thread calls Xlib (a swap thread
// reaches the display through EGL, which speaks xcb and never calls Xlib's handlers), so the handlers
// run there; the flags may be read, and a loss reported, from any thread.
#pragma once

#include <functional>

struct SDL_Window;

namespace plat::x11 {

// Installs the handlers, for the process (Xlib's are process-wide). SDL puts back the error handler
// it found as its video stops, and replaces it while its video runs: install before every start of
// SDL's video (a server gone during the start then meets these handlers, not Xlib's) and again
// after it.
void installHandlers();

// Whether an X error said the window no longer exists; forgotten as a window is made.
bool windowGone();
void forgetWindowGone();

// The descriptor of the connection under an SDL window of the x11 driver; -1 when it cannot be told.
int connectionOf(SDL_Window* window);
// True when the server has closed its end of the connection (the socket alone is asked).
bool hungUp(int connection);
// Waits until `descriptor` is readable or the server closes its end of `connection`, whichever comes
// first; true for the server's end closed (asked of the socket alone, as hungUp() does). False, with
// a log line, when the wait cannot be made: the caller then waits on `descriptor` alone.
bool waitForReadableOrHangUp(int descriptor, int connection);

// Marks the display lost and logs the one line saying so, the first time only, with what found it.
void reportLoss(const char* foundBy);
bool displayLost();

// Ends the process with `status` once the display is lost: standard streams flushed, no exit
// handlers, which would tear the GL driver down under a swap left running on the lost connection or
// call into a connection Xlib has given up.
[[noreturn]] void endProcessAfterLoss(int status);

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
