// plat::TouchListener: what receives the platform's touches, life-cycle events, accelerometer
// samples and keyboard input (the application shell's view controller and delegate). Positions are
// window points, origin top left. A touch keeps one handle from its beginning to its end; handles
// are compared, never dereferenced.
#pragma once

#include <string>
#include <vector>

namespace plat {

class TouchListener {
 public:
  struct Touch {
    const void* handle;
    float x;
    float y;
  };
  enum class Phase { Began, Moved, Ended, Cancelled };
  enum class LifeCycle { ResignActive, EnterBackground, EnterForeground, BecomeActive };
  // The keys of a keyboard that type no text.
  enum class Key { Return, Backspace };

  // One report for a set of touches that changed together.
  virtual void touches(Phase phase, const std::vector<Touch>& touches) = 0;
  virtual void lifeCycle(LifeCycle event) = 0;
  virtual void acceleration(float x, float y, float z) = 0;
  // The system runs short of memory.
  virtual void memoryWarning() {}
  // The device turned to the orientation (the platform's device orientation numbers, 0 to 6).
  virtual void deviceOrientation(int /*orientation*/) {}
  // Text typed on a keyboard (UTF-8), for whatever takes text now.
  virtual void typed(const std::string& /*text*/) {}
  virtual void keyPressed(Key /*key*/) {}
  // A script opens the application's dashboard at the page it names, with the page's argument (or
  // none); what the names mean is the application's.
  virtual void dashboardRequested(const std::string& /*page*/, const std::string& /*argument*/) {}
  // The window was closed.
  virtual void quitRequested() {}

 protected:
  ~TouchListener() = default;
};

}  // namespace plat
