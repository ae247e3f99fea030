// The configured position answer.
#include "platform/plat/input/LocationSource.h"

#include <cmath>
#include <cstdlib>

#include "platform/plat/system/Log.h"

namespace plat {

namespace {

// Holds the one process-wide answer, which starts as none, and reads settings text into answers.
// Parsing only returns its result: requests see it once it is handed to setAnswer. Nothing here
// takes a lock.
LocationSource::Answer& configuredAnswer() {
  static LocationSource::Answer current;
  return current;
}

// A whole field of text as a finite number.
std::optional<double> parseDegrees(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The end must be the whole text's, so "12abc" fails; strtod also reads "inf" and "nan", which
  // the finite test drops.
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

LocationSource::Answer LocationSource::answer() { return configuredAnswer(); }

void LocationSource::setAnswer(Answer answer) { configuredAnswer() = std::move(answer); }

LocationSource::Answer LocationSource::parse(const std::string& text) {
  if (text == "refused") return Answer{Outcome::Refused, std::nullopt};
  const size_t comma = text.find(',');
  // Splits at the first comma; a second one stays in the longitude's text and makes it unreadable.
  if (comma != std::string::npos) {
    std::optional<double> latitude = parseDegrees(text.substr(0, comma));
    std::optional<double> longitude = parseDegrees(text.substr(comma + 1));
    // The limits themselves are valid, so "90,-180" is a fix.
    if (latitude && longitude && std::fabs(*latitude) <= 90.0 && std::fabs(*longitude) <= 180.0) {
      return Answer{Outcome::Fix, Location(*latitude, *longitude)};
    }
  }
  if (!text.empty()) Log("Unreadable location setting \"%s\"", text.c_str());
  return Answer{};
}

}  // namespace plat
