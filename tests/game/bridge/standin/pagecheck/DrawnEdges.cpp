// A picture's drawn outline: drawn alone into a clear buffer, then read edge by edge.
#include "tests/game/bridge/standin/pagecheck/DrawnEdges.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ui/drawing/Compositor.h"
#include "platform/ui/drawing/ImageView.h"

namespace page_check {
namespace {

// A level run of the outline at least this long is a part of it; a rounded end's levels are shorter.
constexpr int kDrawnPartLength = 8;
// Two parts a point apart in height already show as a step in the button's border.
constexpr int kDrawnStepHeight = 1;
constexpr std::uint8_t kDrawnSolid = 128;

// Column by column, the first solid row from the top (or, `fromBottom`, the last one); -1 for a clear
// column.
std::vector<int> drawnEdge(const std::vector<std::uint8_t>& rgba, int width, int height, bool fromBottom) {
  std::vector<int> edge(static_cast<std::size_t>(width), -1);
  for (int x = 0; x < width; ++x) {
    for (int step = 0; step < height; ++step) {
      const int y = fromBottom ? height - 1 - step : step;
      if (rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] >= kDrawnSolid) {
        edge[static_cast<std::size_t>(x)] = y;
        break;
      }
    }
  }
  return edge;
}

// Whether two long level runs of the edge lie at different heights.
bool edgeSteps(const std::vector<int>& edge) {
  std::vector<int> levels;
  for (std::size_t start = 0; start < edge.size();) {
    std::size_t end = start;
    while (end < edge.size() && edge[end] == edge[start]) ++end;
    if (edge[start] >= 0 && end - start >= kDrawnPartLength) levels.push_back(edge[start]);
    start = end;
  }
  if (levels.empty()) return false;
  const auto [low, high] = std::minmax_element(levels.begin(), levels.end());
  return *high - *low >= kDrawnStepHeight;
}

}  // namespace

std::optional<DrawnOutline> drawnOutline(const ns::Ref<ui::Image>& image, ui::Size size) {
  const int width = static_cast<int>(std::lround(size.width));
  const int height = static_cast<int>(std::lround(size.height));
  if (!image || !image->hasPixels() || width <= 0 || height <= 0) return std::nullopt;
  auto alone = ns::make<ui::ImageView>(image);
  alone->setFrame(ui::Rect::make(0, 0, width, height));
  alone->setContentMode(ui::ContentMode::ScaleToFill);
  alone->setBackgroundColour(ui::Colour::clear());
  ui::Compositor compositor(width, height, 1.0);
  compositor.compose(alone.get());
  const std::vector<std::uint8_t>& rgba = compositor.pixels();
  return DrawnOutline{drawnEdge(rgba, width, height, false), drawnEdge(rgba, width, height, true)};
}

std::optional<std::string> steppedEdge(const ns::Ref<ui::Image>& image, ui::Size size) {
  const std::optional<DrawnOutline> outline = drawnOutline(image, size);
  if (!outline) return std::nullopt;
  if (edgeSteps(outline->top)) return "top";
  if (edgeSteps(outline->bottom)) return "bottom";
  return std::nullopt;
}

bool insideRim(const DrawnOutline& outline, const ui::Rect& rect, bool underEnds) {
  const int width = static_cast<int>(outline.top.size());
  const int first = static_cast<int>(std::floor(rect.minX() + 0.5)) - kRim;
  const int last = static_cast<int>(std::ceil(rect.maxX() - 0.5)) - 1 + kRim;
  if (first < 0 || last >= width) return false;
  for (int x = first; x <= last; ++x) {
    const auto column = static_cast<std::size_t>(x);
    if (outline.top[column] < 0) return false;
    if (underEnds && (rect.minY() + 0.5 < outline.top[column] + kRim ||
                      rect.maxY() - 0.5 > outline.bottom[column] + 1 - kRim))
      return false;
  }
  return true;
}

}  // namespace page_check
