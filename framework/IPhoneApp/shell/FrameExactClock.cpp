// Installing one manual clock for the run loop and the engine's time.
#include "framework/IPhoneApp/shell/FrameExactClock.h"

#include "engine/VyrCore/time/VyrTime.h"
#include "platform/ns/runloop/RunLoop.h"

// Puts one manual clock behind the main run loop and the engine's time, so advancing the loop
// moves both together. The engine takes a bare function as its source, so installed_ tells that
// function which object's clock to read.
FrameExactClock* FrameExactClock::installed_ = nullptr;

FrameExactClock::FrameExactClock() : clock_(std::make_shared<plat::ManualClock>(1.0)) { Install(); }

FrameExactClock::~FrameExactClock() { Uninstall(); }

void FrameExactClock::Install() {
  // Checks the loop's clock as well, so a loop given another clock since is taken back.
  if (installed_ == this && ns::RunLoop::main().clock() == clock_) return;
  installed_ = this;
  ns::RunLoop::main().setClock(clock_);
  VyrTime::SetClockSource(&FrameExactClock::Microseconds);
}

void FrameExactClock::Uninstall() {
  // Destroying an instance that is no longer the installed one must not disturb the current one.
  if (installed_ != this) return;
  VyrTime::SetClockSource(nullptr);
  ns::RunLoop::main().setClock(nullptr);
  installed_ = nullptr;
}

void FrameExactClock::Advance(double seconds) { ns::RunLoop::main().advanceClock(seconds); }

long long FrameExactClock::Microseconds() {
  // Adding 0.5 rounds to the nearest microsecond where the cast alone would cut: 1.0166667 s reads
  // as 1016667, not 1016666.
  return installed_ != nullptr ? static_cast<long long>(installed_->clock_->now() * 1e6 + 0.5) : 0;
}
