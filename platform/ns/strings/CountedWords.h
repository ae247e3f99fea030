// Counts in words, as a player reads them: the one place a number meets the noun it counts, so that
// no text says "1 points" or "2 achievement" (ns::countedNoun), and a wait told in the unit that
// reads best (ns::durationInWords). English: one thing is singular, any other count plural.
#pragma once

#include <string>
#include <string_view>

namespace ns {

// "1 point", "0 points", "2 points", "-1 point": the count, a space and the noun in its number.
std::string countedNoun(long long count, std::string_view singular, std::string_view plural);

// A wait of so many seconds, whole and rounded up, in seconds below two minutes ("1 second",
// "90 seconds"), in minutes below two hours ("2 minutes"), else in hours ("3 hours").
std::string durationInWords(double seconds);

}  // namespace ns
