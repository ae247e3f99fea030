// The held-back refreshes.
#include "social/pages/common/ZDRefreshStall.h"

// Keeps at most one refresh waiting; schedule() delays every call, whether or not the stall is
// armed.
ZDRefreshStall::~ZDRefreshStall() {
  if (mTimer) mTimer->invalidate();
}

void ZDRefreshStall::schedule(std::function<void()> refresh) {
  if (mTimer) mTimer->invalidate();
  mTimer = ns::Timer::scheduledTimer(kDelay, false, [refresh = std::move(refresh)](ns::Timer&) { refresh(); });
}
