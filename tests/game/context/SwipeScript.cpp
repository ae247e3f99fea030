// SwipeScript: building the script lines.
#include "tests/game/context/SwipeScript.h"

#include <array>
#include <sstream>
#include <vector>

namespace {

// Turns a list of input points into text with one touch event per line, flipping y to 480 - y on
// the way out. Swipe writes its lines through Line, and ExampleKickPoints supplies point lists
// that can be fed to it.
void Line(std::ostringstream& out, int frame, const char* phase, int id, const VyrVector2& point) {
  out << frame << ' ' << phase << ' ' << id << ' ' << point.x << ' ' << SwipeScript::kScreenHeight - point.y
      << '\n';
}

std::vector<VyrVector2> PointsOf(int index) {
  std::vector<VyrVector2> points;
  for (const ExampleKickPoint& point : ExampleKicks::Get(index)) points.emplace_back(point.x, point.y);
  return points;
}

}  // namespace

std::string SwipeScript::Swipe(std::span<const VyrVector2> points, int touch_id, int first_frame, bool hold) {
  std::ostringstream out;
  if (points.empty()) return out.str();
  for (std::size_t i = 0; i < points.size(); ++i) {
    Line(out, first_frame + static_cast<int>(i), i == 0 ? "began" : "moved", touch_id, points[i]);
  }
  // Three points from frame 0 give began on 0, moved on 1 and 2, and ended on 3 at the last point
  // again.
  if (!hold) Line(out, first_frame + static_cast<int>(points.size()), "ended", touch_id, points.back());
  return out.str();
}

std::span<const VyrVector2> SwipeScript::ExampleKickPoints(int index) {
  // Built on the first call and kept for the whole run, so the returned span stays valid.
  static const std::array<std::vector<VyrVector2>, ExampleKicks::kCount> kPoints{
      PointsOf(0), PointsOf(1), PointsOf(2), PointsOf(3), PointsOf(4), PointsOf(5)};
  return kPoints.at(static_cast<std::size_t>(index));
}
