// ZDRefreshStall: a page's refreshes held back once it has asked for its first page: each then
// runs kDelay seconds later from a one-shot timer, a newer one replacing the one waiting. The timer
// goes with the stall. Main thread.
#pragma once

#include <functional>

#include "platform/ns/objects/Ref.h"
#include "platform/ns/runloop/Timer.h"

class ZDRefreshStall {
 public:
  static constexpr double kDelay = 5.0;

  ZDRefreshStall() = default;
  ZDRefreshStall(const ZDRefreshStall&) = delete;
  ZDRefreshStall& operator=(const ZDRefreshStall&) = delete;
  ~ZDRefreshStall();

  // From now on refreshes wait.
  void arm() { mArmed = true; }
  bool armed() const { return mArmed; }
  // Runs the refresh kDelay seconds from now.
  void schedule(std::function<void()> refresh);

 private:
  bool mArmed = false;
  ns::Ref<ns::Timer> mTimer;
};
