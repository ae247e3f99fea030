// VyrTime: the engine's time value, a signed 64-bit count of microseconds, and the engine clock.
// Clock readings count from VyrTime::Initialise; readings taken before it count from the clock
// source's own origin. The clock is CLOCK_MONOTONIC, so setting the wall clock never shows up as
// a jump in engine time. Tests install a clock source of their own.
//
// Threads: reading the clock is safe from any thread; Initialise and SetClockSource belong to
// start-up (or to a test) before other threads read the clock.
#pragma once

class VyrTime {
 public:
  // Gives the current time in microseconds from a fixed origin of its choosing.
  using ClockSource = long long (*)();

  VyrTime() = default;
  // Microseconds = seconds x 1,000,000 in single precision, truncated towards zero. Values beyond
  // the 64-bit range saturate; NaN gives 0.
  explicit VyrTime(float seconds);
  static VyrTime FromMicroSeconds(long long microseconds);

  long long ToMicroSeconds() const { return microseconds_; }
  float ToSeconds() const;

  VyrTime& operator+=(const VyrTime& other);
  VyrTime operator-(const VyrTime& other) const;
  bool operator==(const VyrTime& other) const = default;

  // Microseconds since Initialise.
  static void GetSystemTime(long long& out);
  static VyrTime GetCurrentVyrTime();
  // Seconds since Initialise.
  static float GetCurrentTime();
  // Takes the start-up stamp; only the first call does anything.
  static void Initialise();

  // Replaces the clock; null restores CLOCK_MONOTONIC. Install it before Initialise so that the
  // start-up stamp and later readings come from the same source.
  static void SetClockSource(ClockSource source);

 private:
  long long microseconds_ = 0;
};
