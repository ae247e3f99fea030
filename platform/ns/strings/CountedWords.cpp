// Counts and waits in words.
#include "platform/ns/strings/CountedWords.h"

#include <algorithm>
#include <cmath>

namespace ns {

// Joins a count to the fitting form of its noun, and words a wait by choosing a unit and passing
// the count on.
std::string countedNoun(long long count, std::string_view singular, std::string_view plural) {
  return std::to_string(count) + " " + std::string(count == 1 || count == -1 ? singular : plural);
}

std::string durationInWords(double seconds) {
  constexpr long long kMinute = 60;
  constexpr long long kHour = 60 * kMinute;
  const long long whole = static_cast<long long>(std::ceil(std::max(0.0, seconds)));
  if (whole < 2 * kMinute) return countedNoun(whole, "second", "seconds");
  // Adding 59 before dividing rounds up: 121 seconds give 180 / 60 = 3 minutes.
  if (whole < 2 * kHour) return countedNoun((whole + kMinute - 1) / kMinute, "minute", "minutes");
  return countedNoun((whole + kHour - 1) / kHour, "hour", "hours");
}

}  // namespace ns
