// GameRunner: the game's process from its command line to its exit: the options, the folders, the
// social client handed to the bridge, the launch and first become-active, then frames until the
// window closes or the frame count is reached, then termination. SIGPIPE is ignored (a write to a
// peer that has gone fails instead of ending the game). Once the game has launched, SIGTERM, SIGINT
// or SIGHUP ends the frames after the one it came in, and the game resigns active (saving the
// session) before it terminates; a second one while that runs ends the process at once, as one
// does during the start (before the launch nothing waits to be saved). Every end of a launched run
// (the last frame, the frame hook, the window closed or destroyed, its display gone, a signal) goes
// through one ending: the event log written, the game terminated and torn down, the social client
// stopped (its threads joined) once the game is gone and before the framework is, the status decided,
// and only then the window let go, its X requests the run's last.
//
// The display going away ends the run within moments, on the main thread, whatever the GL driver
// does. The window swaps each frame on a thread of its own while the main thread waits on the swap
// done or the X connection closed (plat::SwapThread): a swap that does not come back (Mesa's software
// path can spin on a lost connection for a minute) is left behind, and the frame in hand ends as
// the server's end closes; the loss is also looked for on the socket before every swap and every
// pass over the window's events. The run then ends as a close ends it: the ending's saves (stored
// values, statistics, the social client's stop, the offline database) are made once, by the one
// ending, on the thread that owns what they save, and nothing more is asked of the display (no
// context let go or deleted, no window destroyed). The process ends with the run's status without
// exit handlers (plat::x11::endProcessAfterLoss), as a swap may still be running. SIGTERM meanwhile
// is honoured as at any frame's end, since no frame waits on the lost display. A display that stops
// answering without closing is given up as one that closed (plat::DisplayWatchdog, which the window
// is handed the termination signals for): a call on it that waits seconds with nothing taken or
// answered, or that still waits two seconds after a signal, ends so. Where Xlib finds the
// loss first, inside one of its calls, the ending runs from there and the process ends at once
// (Xlib must not be returned into); a loss it finds in the window's own last requests is handed the
// status already decided. Until the game has launched, a display that goes away stops the start
// with status 2 and one line saying so, before the social client starts.
// One run at a time holds a documents folder.
// Headless (no display named, or --headless) it draws into a pbuffer from a manual clock, plays the
// touch script (the attract script when none is given) and writes frames as PNG; in a window the
// mouse is one finger, and --frame-exact (or a touch script) steps the same manual clock so that a
// window run repeats a headless one: its life cycle then comes from the script alone, and it plays
// on while its window is hidden.
//
// Threads: main thread only.
#pragma once

#include <functional>
#include <memory>

class SocialClient;
class ZubViewController;

namespace GameRunner {

// What a build of the game adds around the run (its test build drives its fake client here).
struct Hooks {
  // Before the launch, while a headless display's set-up runs beside it: start-up work that needs
  // neither the display nor the game.
  std::function<void()> launching;
  // After the launch and the first become-active, before the first frame.
  std::function<void()> started;
  // After every frame of a frame-exact run (headless or --frame-exact); false ends the run there.
  std::function<bool(ZubViewController&)> frameDone;
  // After the last frame, while the game and its social client still exist.
  std::function<void()> finishing;
};

// The process's exit status: 0 after a run, 1 when nothing can be drawn, 2 for bad options or
// settings, a display that cannot be opened (or goes away during the start), a folder that cannot
// be made or that another run holds, stored values, a keychain or a touch script that cannot be
// read (no regular file, or too long),
// a link, FIFO, device or folder in the place of a file the game writes in its documents folder,
// stored values or an event log that cannot be written, an event log or capture folder among the
// game's own files or over a file the run reads or holds, a missing or damaged pack; 3 when the run
// ended with stored values it could not write (said on the console when the writes began to fail)
// or an event log it could not write.
int Run(int argc, char** argv, std::unique_ptr<SocialClient> client, const Hooks& hooks = {});

}  // namespace GameRunner
