// VyrTime: conversions and the engine clock over CLOCK_MONOTONIC (or a test's clock source).
#include "engine/VyrCore/time/VyrTime.h"

#include <cmath>
#include <ctime>

namespace {

// Engine time is a signed count of microseconds, and the clock behind it is a replaceable function
// pointer whose reading has a start-up stamp subtracted. The clock getters go through
// GetSystemTime, so they share one source and one stamp. Initialise takes that stamp once; until
// then it is 0 and readings are the source's raw values. With the stamp at 5,000,000, a source
// reading of 5,250,000 yields 250,000.
long long ReadMonotonicMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000LL + now.tv_nsec / 1000;
}

VyrTime::ClockSource clock_source = ReadMonotonicMicroseconds;
bool initialised = false;
long long startup_stamp = 0;

}  // namespace

VyrTime::VyrTime(float seconds) {
  const float microseconds = seconds * 1000000.0f;
  // 2^63 is exactly representable as a float; anything at or beyond it does not fit a long long.
  constexpr float kLimit = 9223372036854775808.0f;
  // Casting a NaN or out-of-range float to an integer is undefined behaviour, so those cases are
  // settled before the cast.
  if (std::isnan(microseconds)) {
    microseconds_ = 0;
  } else if (microseconds >= kLimit) {
    microseconds_ = 9223372036854775807LL;
  } else if (microseconds < -kLimit) {
    microseconds_ = -9223372036854775807LL - 1;
  } else {
    microseconds_ = static_cast<long long>(microseconds);
  }
}

VyrTime VyrTime::FromMicroSeconds(long long microseconds) {
  VyrTime time;
  time.microseconds_ = microseconds;
  return time;
}

// A float has 24 significant bits: after one hour (3,600,000,000 microseconds) neighbouring values
// lie 256 microseconds apart. Take differences in microseconds first, then convert.
float VyrTime::ToSeconds() const { return static_cast<float>(microseconds_) * 1e-6f; }

VyrTime& VyrTime::operator+=(const VyrTime& other) {
  microseconds_ += other.microseconds_;
  return *this;
}

VyrTime VyrTime::operator-(const VyrTime& other) const {
  return FromMicroSeconds(microseconds_ - other.microseconds_);
}

void VyrTime::GetSystemTime(long long& out) { out = clock_source() - startup_stamp; }

VyrTime VyrTime::GetCurrentVyrTime() {
  long long microseconds = 0;
  GetSystemTime(microseconds);
  return FromMicroSeconds(microseconds);
}

float VyrTime::GetCurrentTime() {
  long long microseconds = 0;
  GetSystemTime(microseconds);
  return static_cast<float>(microseconds) * 1e-6f;
}

void VyrTime::Initialise() {
  if (initialised) return;
  initialised = true;
  // The stamp is 0 while the clock is read, so the subtraction leaves the raw reading, which then
  // lands in the stamp itself.
  startup_stamp = 0;
  GetSystemTime(startup_stamp);
}

void VyrTime::SetClockSource(ClockSource source) {
  clock_source = source != nullptr ? source : ReadMonotonicMicroseconds;
}
