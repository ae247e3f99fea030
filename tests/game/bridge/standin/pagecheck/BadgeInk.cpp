// A badge's ink: the panel found by its clear corners and its cover, then its outline's pixels
// measured against where the panel is solid, row by row and column by column.
#include "tests/game/bridge/standin/pagecheck/BadgeInk.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "tests/game/bridge/standin/pagecheck/DrawnEdges.h"
#include "tests/game/bridge/standin/pagecheck/ShownPictures.h"

namespace page_check {

Ink inkOf(const ui::Image& image) {
  Ink ink;
  const int width = static_cast<int>(image.size().width);
  const int height = static_cast<int>(image.size().height);
  if (width < 8 || height < 8 || image.rgba().size() < static_cast<std::size_t>(width) * height * 4) return ink;
  const auto solid = [&](int x, int y) { return pixelAt(image, x, y)[3] >= 128; };
  // A panel: clear corners, solid across most of its middle row and over most of the picture.
  int across = 0;
  for (int x = 0; x < width; ++x) across += solid(x, height / 2) ? 1 : 0;
  int covered = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) covered += solid(x, y) ? 1 : 0;
  ink.badgeArt = !solid(0, 0) && !solid(width - 1, 0) && !solid(0, height - 1) &&
                 !solid(width - 1, height - 1) && across * 10 >= width * 6 &&
                 covered * 10 >= width * height * 6;
  if (!ink.badgeArt) return ink;
  // Where the panel is solid, row by row and column by column.
  std::vector<std::pair<int, int>> rows(height, {width, -1});
  std::vector<std::pair<int, int>> columns(width, {height, -1});
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!solid(x, y)) continue;
      rows[y] = {std::min(rows[y].first, x), std::max(rows[y].second, x)};
      columns[x] = {std::min(columns[x].first, y), std::max(columns[x].second, y)};
    }
  }
  const auto white = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const std::uint8_t* p = pixelAt(image, x, y);
    return p[3] >= 160 && std::min({p[0], p[1], p[2]}) >= 200;
  };
  const auto besideWhite = [&](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx)
        if (white(x + dx, y + dy)) return true;
    }
    return false;
  };
  const int rim = std::clamp(std::min(width, height) / 8, 1, kRim);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = pixelAt(image, x, y);
      if (p[3] < 160 || std::max({p[0], p[1], p[2]}) > 70 || !besideWhite(x, y)) continue;
      ink.outline.emplace_back(x, y);
      if (x < rows[y].first + rim || x > rows[y].second - rim || y < columns[x].first + rim ||
          y > columns[x].second - rim)
        ink.overEdge = true;
    }
  }
  return ink;
}

}  // namespace page_check
