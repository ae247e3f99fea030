// Script parsing and window-event translation for plat::TouchSource.
#include "gfx/TouchSource.h"

#include <SDL2/SDL.h>

#include <fstream>
#include <sstream>

#include "plat/Log.h"

namespace plat {
namespace {

using Phase = TouchListener::Phase;
using LifeCycle = TouchListener::LifeCycle;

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

}  // namespace

bool TouchSource::loadScriptFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    Log("TouchSource: cannot read script %s", file.c_str());
    events_.clear();
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return loadScript(text.str());
}

bool TouchSource::loadScript(const std::string& text) {
  events_.clear();
  nextEvent_ = 0;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    ScriptEvent event{};
    if (!parseLine(line, event) || (!events_.empty() && event.frame < events_.back().frame)) {
      Log("TouchSource: script line %d is not an event in frame order: %s", number, line.c_str());
      events_.clear();
      return false;
    }
    events_.push_back(event);
  }
  return true;
}

bool TouchSource::parseLine(const std::string& line, ScriptEvent& event) const {
  std::istringstream fields(line);
  std::string word;
  if (!(fields >> event.frame >> word) || event.frame < 0) return false;
  if (touchPhase(word, event.phase)) {
    event.kind = Kind::Touch;
    if (!(fields >> event.touchId >> event.values[0] >> event.values[1])) return false;
  } else if (lifeCycleEvent(word, event.lifeCycle)) {
    event.kind = Kind::LifeCycle;
  } else if (word == "accel") {
    event.kind = Kind::Acceleration;
    if (!(fields >> event.values[0] >> event.values[1] >> event.values[2])) return false;
  } else if (word == "memory") {
    event.kind = Kind::MemoryWarning;
  } else if (word == "orientation") {
    event.kind = Kind::Orientation;
    if (!(fields >> event.values[0]) || event.values[0] < 0 || event.values[0] > 6) return false;
  } else {
    return false;
  }
  std::string rest;
  return !(fields >> rest);
}

const void* TouchSource::handleFor(Origin origin, long long id) { return &handles_[{origin, id}]; }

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
      case Kind::Touch: {
        std::vector<TouchListener::Touch> set{{handleFor(Origin::Script, event.touchId), event.values[0], event.values[1]}};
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

void TouchSource::report(TouchListener& listener, Phase phase, const void* handle, float x, float y) {
  listener.touches(phase, {{handle, x, y}});
}

void TouchSource::reportMouse(TouchListener& listener, Phase phase, float x, float y) {
  mouseX_ = x;
  mouseY_ = y;
  report(listener, phase, handleFor(Origin::Mouse, 0), x, y);
}

void TouchSource::handleEvent(const SDL_Event& event, TouchListener& listener, float pointsPerPixel) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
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
      if (!mouseDown_ || event.button.button != SDL_BUTTON_LEFT) return;
      mouseDown_ = false;
      reportMouse(listener, Phase::Ended, event.button.x * pointsPerPixel, event.button.y * pointsPerPixel);
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int width = 0;
      int height = 0;
      if (SDL_Window* window = SDL_GetWindowFromID(event.tfinger.windowID)) SDL_GetWindowSize(window, &width, &height);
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
          listener.lifeCycle(LifeCycle::EnterForeground);
          listener.lifeCycle(LifeCycle::BecomeActive);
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
