// ZDTimerHeartbeat: one pulse of the timer.
#include "social/core/requests/ZDTimerHeartbeat.h"

void ZDTimerHeartbeat::pulse() {
  if (ns::Ref<ns::Object> target = mTarget.lock()) mSelector(*target);
}
