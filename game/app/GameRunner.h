// GameRunner: the game's process from its command line to its exit: the options, the folders, the
// social client handed to the bridge, the launch and first become-active, then frames until the
// window closes or the frame count is reached, then termination. SIGPIPE is ignored (a write to a
// peer that has gone fails instead of ending the game). Once the game has launched, SIGTERM, SIGINT
// or SIGHUP ends the frames after the one it came in, and the game resigns active (saving the
// session) before it terminates; a second one while that runs ends the process at once, as one
// does during the start (before the launch nothing waits to be saved). Every end of a launched run
// (the last frame, the frame hook, the window closed or destroyed, its display gone, a signal) goes
// through one ending: the event log written, the game terminated and torn down, the social client
// stopped (its threads joined) once the game is gone and before the framework is, the window let go
// last. Where Xlib finds the display lost before the window does, that ending runs from inside the
// Xlib call and the process exits with its status at once (Xlib must not be returned into).
// One run at a time holds a documents folder.
// Headless (no display named, or --headless) it draws into a pbuffer from a manual clock, plays the
// touch script (the attract script when none is given) and writes frames as PNG; in a window the
// mouse is one finger, and --frame-exact (or a touch script) steps the same manual clock so that a
// window run repeats a headless one.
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
