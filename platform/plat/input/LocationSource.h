// plat::LocationSource: the device's position source as this machine has it (there is no receiver):
// one answer, set by the application shell from its settings or by a test, that every request for
// a fix gets: a fix, a refusal (the player denied access), or none (no fix ever comes). The answer is
// read synchronously; the caller brings it to its run loop. Process-wide, main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/plat/input/Location.h"

namespace plat {

class LocationSource {
 public:
  enum class Outcome { Fix, Refused, None };

  struct Answer {
    Outcome outcome = Outcome::None;
    std::optional<Location> fix;
  };

  // The answer requests get now; none until one is set.
  static Answer answer();
  static void setAnswer(Answer answer);
  // The settings text: "refused", "latitude,longitude" in degrees, anything else none (logged when
  // it is not empty).
  static Answer parse(const std::string& text);
};

}  // namespace plat
