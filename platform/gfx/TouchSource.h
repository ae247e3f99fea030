// plat::TouchSource: touches, life-cycle events, accelerometer samples and keyboard input from a
// script or from the window's events.
//
// Script: one event per line, "#" starts a comment line, blank lines are skipped:
//   <frame> began|moved|ended|cancelled <touch id> <x> <y>    (window points, origin top left)
//   <frame> resign|background|foreground|active               (life cycle)
//   <frame> accel <x> <y> <z>                                  (the only accelerometer samples)
//   <frame> memory                                             (a memory warning)
//   <frame> orientation <0-6>                                  (the device turned)
//   <frame> type <text>                                        (typed on a keyboard: the rest of
//                                                               the line after one blank, as it is)
//   <frame> key return|backspace                               (a key that types no text)
//   <frame> dashboard <page> [<argument>]                      (the dashboard opened at a page)
//   <frame> wait <text>                                        (the run stands at the frame until
//                                                               the log has had a line holding the
//                                                               text, after the line that met the
//                                                               wait before: the rest of the line
//                                                               after one blank; before the frame's
//                                                               other events)
// Frames count from 0 and may not go back. Consecutive touch lines of one frame and phase form one
// report. A malformed line fails the whole load with a log line giving its number, what is wrong
// (a wrong field count says so) and the line in printable form.
//
// Window events: the left mouse button is one touch while it is held, each finger another; focus
// loss cancels a held mouse touch and gives resign-active, minimising enters the background,
// restoring enters the foreground and becomes active again. The keyboard's text input is typed
// text; its return (either enter key) and backspace keys are the two keys.
//
// Threads: main thread only.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/TouchListener.h"

union SDL_Event;

namespace plat {

class TouchSource {
 public:
  // The longest script file read (16 MiB, some half a million events).
  static constexpr std::size_t kMaximumScriptBytes = 16 * 1024 * 1024;

  // Replaces the script; false (keeping no events) on a read or format error, or for a file that is
  // no regular file or is longer than kMaximumScriptBytes.
  bool loadScriptFile(const std::filesystem::path& file);
  bool loadScript(const std::string& text);
  // The last frame the script has events for; -1 without any.
  int lastScriptFrame() const { return events_.empty() ? -1 : events_.back().frame; }

  // Reports the script's events of `frame`, in script order; its waits are the caller's (waitsAt).
  void deliverFrame(int frame, TouchListener& listener);
  // How many of the script's waits come at `frame`, before its events. The script's own clock says
  // nothing of the outside world (a server's answer, a page it fills): a wait lets it tap what has
  // come, however long that took.
  std::size_t waitsAt(int frame) const;
  // Every text the script waits for, in order, to be watched from the start.
  std::vector<std::string> waitTexts() const;
  // Reports one window event; `pointsPerPixel` converts window pixels to points.
  void handleEvent(const SDL_Event& event, TouchListener& listener, float pointsPerPixel);

 private:
  enum class Kind { Touch, LifeCycle, Acceleration, MemoryWarning, Orientation, Text, Key, Dashboard, Wait };
  struct ScriptEvent {
    int frame;
    Kind kind;
    TouchListener::Phase phase;
    TouchListener::LifeCycle lifeCycle;
    long long touchId;
    float values[3];
    TouchListener::Key key;
    std::string text;      // typed, the dashboard's page, or the log text waited for
    std::string argument;  // the dashboard page's
  };
  // Handle space: script ids, the mouse and fingers must not collide.
  enum class Origin { Script, Mouse, Finger };

  // Empty when the line is an event, else what is wrong with it.
  std::string parseLine(const std::string& line, ScriptEvent& event) const;
  // The text as one safe line of printable ASCII: other bytes as \xNN, cut after 80 bytes.
  static std::string printableLine(const std::string& text);
  const void* handleFor(Origin origin, long long id);
  void report(TouchListener& listener, TouchListener::Phase phase, const void* handle, float x, float y);
  // Reports the mouse touch and remembers where it is.
  void reportMouse(TouchListener& listener, TouchListener::Phase phase, float x, float y);

  std::vector<ScriptEvent> events_;
  std::size_t nextEvent_ = 0;
  std::map<std::pair<Origin, long long>, char> handles_;  // the entries' addresses are the handles
  bool mouseDown_ = false;
  float mouseX_ = 0.0f;  // the mouse touch's last point
  float mouseY_ = 0.0f;
};

}  // namespace plat
