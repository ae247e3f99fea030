// ZDShownPercent: a percentage with the precision its text shows.
#include "social/services/achievements/ZDShownPercent.h"

#include <cmath>

#include "platform/ns/strings/StringConversions.h"
#include "social/services/achievements/ZDAchievementService.h"

namespace {

// The most decimals the device writes a percentage with ("%lf").
constexpr int kDeviceDecimals = 6;

// The decimals a figure of the device's own needs, up to the six it writes.
int decimalsOfNumber(double value) {
  int decimals = 0;
  double scale = 1.0;
  while (decimals < kDeviceDecimals && std::abs(value * scale - std::round(value * scale)) > 1e-7) {
    ++decimals;
    scale *= 10.0;
  }
  return decimals;
}

// The digits after the text's decimal point, up to an exponent or the end.
int decimalsOfText(std::string_view text) {
  const size_t point = text.find('.');
  if (point == std::string_view::npos) return 0;
  int decimals = 0;
  for (size_t index = point + 1; index < text.size() && text[index] >= '0' && text[index] <= '9'; ++index) {
    ++decimals;
  }
  return decimals;
}

}  // namespace

ZDShownPercent ZDShownPercent::fromText(std::string_view text) {
  ZDShownPercent shown(ns::doubleValue(text));
  shown.decimals_ = decimalsOfText(text);
  return shown;
}

bool ZDShownPercent::acknowledges(double stored) const {
  if (ZDAchievementService::keptPercent(value_) == stored) return true;
  const int decimals = decimals_ >= 0 ? decimals_ : decimalsOfNumber(value_);
  // Half a unit of the last decimal shown, widened by a hair for the binary form of both figures.
  return std::abs(value_ - stored) <= 0.5 * std::pow(10.0, -decimals) * (1.0 + 1e-9);
}
