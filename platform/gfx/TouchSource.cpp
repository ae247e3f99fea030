// Script parsing and window-event translation for plat::TouchSource.
#include "platform/gfx/TouchSource.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "platform/gfx/SdlLibrary.h"
#include "platform/plat/files/FileContents.h"
#include "platform/plat/system/Log.h"

namespace plat {
namespace {

using Phase = TouchListener::Phase;
using LifeCycle = TouchListener::LifeCycle;

// Turns a text script and SDL window events into calls on a TouchListener. Loading parses the
// script's lines into one list ordered by frame, and a single bad line empties it; delivery then
// walks the list with a cursor that moves forward until the next load, so frames are to be asked
// for in rising order. Window events bypass the list and are reported at once, with the mouse's
// held state and last point kept between them. Both inputs draw touch handles from one map, keyed
// by origin and id.
bool touchPhase(const std::string& word, Phase& phase) {
  static const std::pair<const char*, Phase> kPhases[] = {
      {"began", Phase::Began}, {"moved", Phase::Moved}, {"ended", Phase::Ended}, {"cancelled", Phase::Cancelled}};
  for (const auto& [name, value] : kPhases) {
    if (word == name) {
      phase = value;
      return true;
    }
  }
  return false;
}

// Leaves `event` untouched when the word is not in the table, so parseLine can go on trying the
// word as something else.
bool lifeCycleEvent(const std::string& word, LifeCycle& event) {
  static const std::pair<const char*, LifeCycle> kEvents[] = {{"resign", LifeCycle::ResignActive},
                                                              {"background", LifeCycle::EnterBackground},
                                                              {"foreground", LifeCycle::EnterForeground},
                                                              {"active", LifeCycle::BecomeActive}};
  for (const auto& [name, value] : kEvents) {
    if (word == name) {
      event = value;
      return true;
    }
  }
  return false;
}

bool keyName(const std::string& word, TouchListener::Key& key) {
  static const std::pair<const char*, TouchListener::Key> kKeys[] = {
      {"return", TouchListener::Key::Return}, {"backspace", TouchListener::Key::Backspace}};
  for (const auto& [name, value] : kKeys) {
    if (word == name) {
      key = value;
      return true;
    }
  }
  return false;
}

// What follows the event's word and one blank on the line: the text, blanks and all (but a line end's
// \r).
std::string textAfter(const std::string& line, const std::string& word) {
  // The first match is the event's word itself: parseLine has already found a whole number in the
  // field before it, and digits cannot hold "type" or "wait".
  const std::size_t at = line.find(word);
  // The one blank after the word is skipped and further ones stay: "12 type  hi" gives " hi".
  // Where the line ends at the word, the start would lie past its end and substr would throw; the
  // minimum turns that into an empty text, which parseLine refuses.
  std::string text = line.substr(std::min(line.size(), at + word.size() + 1));
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return text;
}

}  // namespace

bool TouchSource::loadScriptFile(const std::filesystem::path& file) {
  // A folder, a FIFO or a device is refused, not played as no touches nor waited on.
  const BoundedFile read = readRegularFile(file, kMaximumScriptBytes);
  if (read.status != BoundedFile::Status::Read) {
    Log("TouchSource: cannot read script %s: %s", file.c_str(), read.problem.c_str());
    // loadScript, which clears the list itself, is not reached here; without this the script
    // loaded before would go on playing after a failed load.
    events_.clear();
    return false;
  }
  return loadScript(read.contents);
}

bool TouchSource::loadScript(const std::string& text) {
  events_.clear();
  nextEvent_ = 0;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // \r counts as blank, so the empty lines of a file with CRLF ends are skipped too. A "#" opens
    // a comment only as the first character that is not blank; further along it is part of the
    // event.
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    // Fresh and zeroed for each line: parseLine sets only the fields that the line's kind uses.
    ScriptEvent event{};
    std::string problem = parseLine(line, event);
    // Equal frames pass and keep their script order; 10, 10, 9 fails at the third. deliverFrame's
    // cursor and lastScriptFrame both rely on this order.
    if (problem.empty() && !events_.empty() && event.frame < events_.back().frame) {
      problem = "frame " + std::to_string(event.frame) + " comes after frame " +
                std::to_string(events_.back().frame) + " (frames may not go back)";
    }
    if (!problem.empty()) {
      Log("TouchSource: script line %d: %s: %s", number, problem.c_str(), printableLine(line).c_str());
      events_.clear();
      return false;
    }
    events_.push_back(event);
  }
  return true;
}

// Reads the frame and the word, and lets the word pick the kind. Kinds made of a fixed count of
// numbers only set `wanted` and `form` and share the checks after the chain; text, wait, dashboard
// and key lines are finished in their own branch. The first check that fails gives the message.
std::string TouchSource::parseLine(const std::string& line, ScriptEvent& event) const {
  std::vector<std::string> fields;
  std::istringstream words(line);
  for (std::string word; words >> word;) fields.push_back(word);
  const auto number = [](const std::string& text, auto& value) {
    // The whole field has to be used up: "12x" stops at the x and is refused, as is a value too
    // large for its type. One lambda serves the int frame, the long long touch id and the float
    // values.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
  };
  if (fields.empty() || !number(fields[0], event.frame) || event.frame < 0)
    return "the line does not begin with a frame number (a whole number from 0)";
  if (fields.size() < 2) return "no event after the frame";
  const std::string& word = fields[1];
  // Counts all fields, the frame and the word included: "0 began 1 10 20" has 5.
  std::size_t wanted = 0;
  const char* form = "";
  if (touchPhase(word, event.phase)) {
    event.kind = Kind::Touch;
    wanted = 5;
    form = "<frame> <phase> <touch id> <x> <y>";
  } else if (lifeCycleEvent(word, event.lifeCycle)) {
    event.kind = Kind::LifeCycle;
    wanted = 2;
    form = "<frame> <event>";
  } else if (word == "accel") {
    event.kind = Kind::Acceleration;
    wanted = 5;
    form = "<frame> accel <x> <y> <z>";
  } else if (word == "memory") {
    event.kind = Kind::MemoryWarning;
    wanted = 2;
    form = "<frame> memory";
  } else if (word == "orientation") {
    event.kind = Kind::Orientation;
    wanted = 3;
    form = "<frame> orientation <0-6>";
  } else if (word == "type") {
    event.kind = Kind::Text;
    // Cut from the raw line, since splitting into fields has lost how many blanks stood between
    // the words.
    event.text = textAfter(line, word);
    if (event.text.empty()) return "nothing to type (<frame> type <text>)";
    return {};
  } else if (word == "wait") {
    event.kind = Kind::Wait;
    event.text = textAfter(line, word);
    if (event.text.empty()) return "nothing to wait for (<frame> wait <text of a log line>)";
    return {};
  } else if (word == "dashboard") {
    event.kind = Kind::Dashboard;
    if (fields.size() != 3 && fields.size() != 4)
      return "a dashboard line is <frame> dashboard <page> [<argument>]";
    event.text = fields[2];
    if (fields.size() == 4) event.argument = fields[3];
    return {};
  } else if (word == "key") {
    event.kind = Kind::Key;
    if (fields.size() != 3 || !keyName(fields[2], event.key))
      return "a key line is <frame> key return|backspace";
    return {};
  } else {
    return "\"" + printableLine(word) +
           "\" is not an event (began, moved, ended, cancelled, resign, background, foreground, active, "
           "accel, "
           "memory, orientation, type, key, dashboard, wait)";
  }
  // Has to come before the fields are read below: it keeps `next` within the fields and the axis
  // within the three places of `values`.
  if (fields.size() != wanted) {
    return std::to_string(fields.size()) + " fields, but " + word + " lines have " + std::to_string(wanted) + " (" +
           form + ")";
  }
  // Field 2 is a touch's id, so its x and y land in values[0] and values[1]; for accel it is
  // already the first of three values. Lines of two fields skip the loop.
  std::size_t next = 2;
  if (event.kind == Kind::Touch && !number(fields[next++], event.touchId)) return "the touch id is not a whole number";
  for (int axis = 0; next < fields.size(); ++axis, ++next) {
    // from_chars also accepts "inf" and "nan", so finiteness is checked apart.
    if (!number(fields[next], event.values[axis]) || !std::isfinite(event.values[axis]))
      return "\"" + printableLine(fields[next]) + "\" is not a number";
  }
  if (event.kind == Kind::Orientation && (event.values[0] < 0 || event.values[0] > 6))
    return "the orientation is not from 0 to 6";
  return {};
}

std::string TouchSource::printableLine(const std::string& text) {
  constexpr std::size_t kLongest = 80;
  std::string shown;
  for (std::size_t i = 0; i < text.size() && i < kLongest; ++i) {
    // Unsigned, because a byte from 0x80 up would be negative where char is signed and would print
    // as more than two hex digits.
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7f) {
      shown += static_cast<char>(byte);
    } else {
      // Backslash, x, two digits and the closing null make five.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      shown += escaped;
    }
  }
  if (text.size() > kLongest) shown += "...";
  return shown;
}

// The lookup creates the entry on first use, and a std::map never moves its entries, so the
// address stays the same for as long as the source lives. Entries are not erased: an id used again
// gets its old handle back.
const void* TouchSource::handleFor(Origin origin, long long id) { return &handles_[{origin, id}]; }

// Events of frames that were passed over are dropped, not reported late: after frame 3, a call for
// frame 7 skips those of 5.
void TouchSource::deliverFrame(int frame, TouchListener& listener) {
  while (nextEvent_ < events_.size() && events_[nextEvent_].frame < frame) ++nextEvent_;
  while (nextEvent_ < events_.size() && events_[nextEvent_].frame == frame) {
    const ScriptEvent& event = events_[nextEvent_++];
    switch (event.kind) {
      case Kind::LifeCycle:
        listener.lifeCycle(event.lifeCycle);
        break;
      case Kind::Acceleration:
        listener.acceleration(event.values[0], event.values[1], event.values[2]);
        break;
      case Kind::MemoryWarning:
        listener.memoryWarning();
        break;
      case Kind::Orientation:
        listener.deviceOrientation(static_cast<int>(event.values[0]));
        break;
      case Kind::Text:
        listener.typed(event.text);
        break;
      case Kind::Key:
        listener.keyPressed(event.key);
        break;
      case Kind::Dashboard:
        listener.dashboardRequested(event.text, event.argument);
        break;
      case Kind::Wait:  // the runner's, before the frame (waitsAt)
        break;
      case Kind::Touch: {
        std::vector<TouchListener::Touch> set{{handleFor(Origin::Script, event.touchId), event.values[0], event.values[1]}};
        // Takes in the touch lines that follow directly, moving the same cursor. Any other event
        // between two touches, even a wait, splits them into two reports.
        while (nextEvent_ < events_.size() && events_[nextEvent_].frame == frame &&
               events_[nextEvent_].kind == Kind::Touch && events_[nextEvent_].phase == event.phase) {
          const ScriptEvent& more = events_[nextEvent_++];
          set.push_back({handleFor(Origin::Script, more.touchId), more.values[0], more.values[1]});
        }
        listener.touches(event.phase, set);
        break;
      }
    }
  }
}

// Searches the whole list without touching the cursor, so it can be asked before deliverFrame, and
// more than once.
std::size_t TouchSource::waitsAt(int frame) const {
  return static_cast<std::size_t>(std::count_if(
      events_.begin(), events_.end(),
      [frame](const ScriptEvent& event) { return event.frame == frame && event.kind == Kind::Wait; }));
}

std::vector<std::string> TouchSource::waitTexts() const {
  std::vector<std::string> texts;
  for (const ScriptEvent& event : events_) {
    if (event.kind == Kind::Wait) texts.push_back(event.text);
  }
  return texts;
}

void TouchSource::report(TouchListener& listener, Phase phase, const void* handle, float x, float y) {
  listener.touches(phase, {{handle, x, y}});
}

void TouchSource::reportMouse(TouchListener& listener, Phase phase, float x, float y) {
  // Kept because a focus loss brings no position: the cancelled touch is reported at this point.
  mouseX_ = x;
  mouseY_ = y;
  report(listener, phase, handleFor(Origin::Mouse, 0), x, y);
}

void TouchSource::handleEvent(const SDL_Event& event, TouchListener& listener, float pointsPerPixel) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL also makes mouse events out of touches, marked with this id; the finger events below
      // report those touches already, and they would count twice.
      if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) return;
      mouseDown_ = true;
      reportMouse(listener, Phase::Began, event.button.x * pointsPerPixel, event.button.y * pointsPerPixel);
      return;
    case SDL_MOUSEMOTION:
      // Motion without the left button held moves no touch, whatever became of the button's release.
      if (!mouseDown_ || event.motion.which == SDL_TOUCH_MOUSEID ||
          (event.motion.state & SDL_BUTTON_LMASK) == 0)
        return;
      reportMouse(listener, Phase::Moved, event.motion.x * pointsPerPixel, event.motion.y * pointsPerPixel);
      return;
    case SDL_MOUSEBUTTONUP:
      // After a focus loss has cancelled the touch, a release that still arrives finds mouseDown_
      // false and reports nothing, so the touch does not end twice.
      if (!mouseDown_ || event.button.button != SDL_BUTTON_LEFT) return;
      mouseDown_ = false;
      reportMouse(listener, Phase::Ended, event.button.x * pointsPerPixel, event.button.y * pointsPerPixel);
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int width = 0;
      int height = 0;
      const SdlLibrary* sdl = SdlLibrary::get();
      SDL_Window* window = sdl != nullptr ? sdl->GetWindowFromID(event.tfinger.windowID) : nullptr;
      // SDL gives finger positions as fractions of the window, so its size is needed: x 0.5 in a
      // window 800 wide, at 0.5 points per pixel, is 200 points. With no window found the size
      // stays 0 and the touch is reported at the origin, its phase kept.
      if (window != nullptr) sdl->GetWindowSize(window, &width, &height);
      const Phase phase = event.type == SDL_FINGERDOWN   ? Phase::Began
                          : event.type == SDL_FINGERUP ? Phase::Ended
                                                       : Phase::Moved;
      report(listener, phase, handleFor(Origin::Finger, static_cast<long long>(event.tfinger.fingerId)),
             event.tfinger.x * static_cast<float>(width) * pointsPerPixel,
             event.tfinger.y * static_cast<float>(height) * pointsPerPixel);
      return;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // The button's release may go to another window: a held mouse touch ends here.
          if (mouseDown_) {
            mouseDown_ = false;
            reportMouse(listener, Phase::Cancelled, mouseX_, mouseY_);
          }
          listener.lifeCycle(LifeCycle::ResignActive);
          return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          listener.lifeCycle(LifeCycle::BecomeActive);
          return;
        case SDL_WINDOWEVENT_MINIMIZED:
          listener.lifeCycle(LifeCycle::EnterBackground);
          return;
        case SDL_WINDOWEVENT_RESTORED:
          // Two steps in this order: the listener hears that it is in the foreground before it
          // becomes active.
          listener.lifeCycle(LifeCycle::EnterForeground);
          listener.lifeCycle(LifeCycle::BecomeActive);
          return;
        default:
          return;
      }
    case SDL_TEXTINPUT:
      listener.typed(event.text.text);
      return;
    case SDL_KEYDOWN:
      // Only keys that give no text are handled here; characters come through SDL_TEXTINPUT. A
      // held key sends further key-down events, and each is passed on.
      switch (event.key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          listener.keyPressed(TouchListener::Key::Return);
          return;
        case SDLK_BACKSPACE:
          listener.keyPressed(TouchListener::Key::Backspace);
          return;
        default:
          return;
      }
    case SDL_QUIT:
      listener.quitRequested();
      return;
    default:
      return;
  }
}

}  // namespace plat
