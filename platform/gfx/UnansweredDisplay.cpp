// The rule of plat::UnansweredDisplay.
#include "platform/gfx/UnansweredDisplay.h"

#include <algorithm>
#include <cstdio>

namespace plat {
namespace {

// Judges the display by comparing each look with the one before: a new call or a changed unsent
// count restarts the unanswered clock, while the termination time is noted once and kept across
// calls.
std::string phrase(const char* format, double seconds) {
  char text[96];
  std::snprintf(text, sizeof text, format, seconds);
  return text;
}

}  // namespace

std::string UnansweredDisplay::look(double now, uint64_t call, long unsent, bool terminationAsked) {
  if (terminationAsked && !terminationSeen_) {
    terminationSeen_ = true;
    terminationAt_ = now;
  }
  if (call == 0) {
    call_ = 0;
    return {};
  }
  if (call != call_) {
    call_ = call;
    callSeenAt_ = now;
    unsent_ = unsent;
    unchangedSince_ = now;
  } else if (unsent != unsent_) {
    unsent_ = unsent;
    unchangedSince_ = now;
  }
  if (now - unchangedSince_ >= bounds_.unanswered)
    return phrase("its server took and answered nothing for %g s", bounds_.unanswered);
  // The later time counts: with the default bounds, termination at 10 s and a call first seen at
  // 11 s give up from 13 s on.
  if (terminationSeen_ && now - std::max(callSeenAt_, terminationAt_) >= bounds_.afterTermination)
    return phrase("its server did not answer within %g s of the termination signal",
                  bounds_.afterTermination);
  return {};
}

}  // namespace plat
