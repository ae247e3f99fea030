// The contrast ratio of a text's colour as seen against the backdrop read from the window's pixels.
#include "tests/game/bridge/standin/pagecheck/ContrastRule.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace page_check {
namespace {

// Measures how clearly each text stands out from what is really drawn behind it. The page supplies
// the texts and the composed picture; `backdrop` estimates the colour behind a text from the
// picture's pixels, the text's colour is blended over it, and `luminance` turns both into a ratio
// held against this minimum. Texts with too few pixels to judge are passed over.
constexpr double kMinimumContrast = 3;

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// Relative luminance of a colour (channels 0 to 1).
double luminance(const Rgb& colour) {
  // Undoes the sRGB curve before weighting. White gives 1 and black 0, so the highest ratio is
  // 1.05 / 0.05 = 21.
  const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

// What lies behind the text: the median colour of the pixels of its rectangle farthest from the
// text's own colour (glyphs cover well under half of their rectangle).
std::optional<Rgb> backdrop(const Picture& picture, const ui::Rect& rect, const Rgb& ink) {
  std::vector<std::pair<double, Rgb>> pixels;
  // Rounded outwards to whole pixels, then clipped to the picture so that no read falls outside
  // it.
  const int left = std::max(0, static_cast<int>(std::floor(rect.minX())));
  const int right = std::min(picture.width, static_cast<int>(std::ceil(rect.maxX())));
  const int top = std::max(0, static_cast<int>(std::floor(rect.minY())));
  const int bottom = std::min(picture.height, static_cast<int>(std::ceil(rect.maxY())));
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const std::uint8_t* p = picture.pixel(x, y);
      const Rgb colour{p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
      const double distance = std::abs(colour.r - ink.r) + std::abs(colour.g - ink.g) + std::abs(colour.b - ink.b);
      pixels.emplace_back(distance, colour);
    }
  }
  // Also catches a rectangle wholly off the picture, whose loops add nothing.
  if (pixels.size() < 4) return std::nullopt;
  std::sort(pixels.begin(), pixels.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  // Sorted farthest first, so shrinking keeps the pixels least like the text: 100 pixels leave 40.
  pixels.resize(std::max<std::size_t>(1, pixels.size() * 2 / 5));
  const auto median = [&](double Rgb::*channel) {
    std::vector<double> values;
    for (const auto& [distance, colour] : pixels) values.push_back(colour.*channel);
    // Each channel's median is taken on its own, so the result may be a colour no single pixel
    // has.
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
  };
  return Rgb{median(&Rgb::r), median(&Rgb::g), median(&Rgb::b)};
}

}  // namespace

void checkContrast(const ShownPage& page, std::vector<std::string>& findings) {
  for (const Text& text : page.texts()) {
    if (text.placeholder || !page.counts(*text.shown)) continue;
    const ui::Rect rect = text.drawn.intersection(text.shown->visible);
    // The two opacities multiply: a half-clear colour in a half-clear view counts as 0.25.
    const double alpha = text.colour.alpha * text.shown->alpha;
    const Rgb ink{text.colour.red, text.colour.green, text.colour.blue};
    const std::optional<Rgb> behind = backdrop(page.picture(), rect, ink);
    if (!behind) continue;
    // At opacity 0 this equals the backdrop, giving the lowest ratio, 1.
    const Rgb seen{ink.r * alpha + behind->r * (1 - alpha), ink.g * alpha + behind->g * (1 - alpha),
                   ink.b * alpha + behind->b * (1 - alpha)};
    const double a = luminance(seen);
    const double b = luminance(*behind);
    const double ratio = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    if (ratio < kMinimumContrast) {
      char figure[32];
      std::snprintf(figure, sizeof figure, "%.2f", ratio);
      findings.push_back("\"" + text.text + "\" stands only " + figure + ":1 against what is behind it");
    }
  }
}

}  // namespace page_check
