// QexGesture: points, conditioning steps, the mapping back for drawing, and drawing.
#include "framework/IPhoneApp/input/QexGesture.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/VyrCore/time/VyrTimeScaled.h"

// Collects a stroke's points, normalises them in place for comparison and maps them back for
// drawing. Each conditioning step works on the points the step before it left, so the recorded
// angle, scale and offset belong together and only undo the steps in that order. Points added
// after conditioning would mix raw coordinates with normalised ones.
QexGesture::QexGesture(int heap) : points_(heap), point_times_(-1), heap_(heap) {}

QexGesture::~QexGesture() = default;

float QexGesture::Distance(const VyrVector2& a, const VyrVector2& b) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  const float squared = dx * dx + dy * dy;
  return squared < kZeroLengthSquared ? 0.0f : std::sqrt(squared);
}

VyrVector2 QexGesture::Rotate(const VyrVector2& vector, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return VyrVector2(vector.x * c - vector.y * s, vector.x * s + vector.y * c);
}

void QexGesture::AddPoint(const VyrVector2& point) { AddPoint(point, VyrTimeScaled::absolute_game_time); }

void QexGesture::AddPoint(const VyrVector2& point, float time) {
  // A dropped repeat leaves the time list alone too, so a finger at rest adds neither a point nor
  // a later time.
  if (!points_.empty() && points_.back() == point) return;
  points_.push_back(point);
  point_times_.push_back(time);
}

void QexGesture::ReplaceLastPoint(const VyrVector2& point) {
  if (points_.empty()) {
    points_.push_back(point);
  } else {
    points_.back() = point;
  }
}

VyrVector2 QexGesture::GetCentroid() const {
  if (points_.empty()) return VyrVector2();
  VyrVector2 sum;
  for (const VyrVector2& point : points_) sum = sum + point;
  return sum * (1.0f / static_cast<float>(points_.size()));
}

float QexGesture::GetPathLength() const {
  float length = 0.0f;
  for (std::size_t i = 1; i < points_.size(); ++i) length += Distance(points_[i - 1], points_[i]);
  return length;
}

void QexGesture::Resample(int count, bool force) {
  const int current = GetNumPoints();
  if (count < 1 || current <= 1 || (current == count && !force)) return;
  const auto wanted = static_cast<std::size_t>(count);
  // One point has to be handled before the interval is computed, because count - 1 would be a zero
  // divisor.
  if (count == 1) {
    points_.assign(1, GetCentroid());
    return;
  }
  // N points enclose N - 1 gaps: 16 points on a path of length 150 lie 10 apart.
  const float interval = GetPathLength() / static_cast<float>(count - 1);
  if (!(interval > 0.0f)) {
    points_.assign(wanted, points_.front());
    return;
  }
  VyrVector<VyrVector2> resampled(heap_);
  resampled.reserve(wanted);
  resampled.push_back(points_.front());
  float carried = 0.0f;  // distance walked since the last new point
  for (std::size_t i = 1; i < points_.size(); ++i) {
    const VyrVector2& from = points_[i - 1];
    const VyrVector2& to = points_[i];
    const float length = Distance(from, to);
    float remaining = length;
    // The last point is the path's own end, so the walk stops one short of it; this also bounds
    // the loop whatever rounding does.
    while (carried + remaining >= interval && resampled.size() + 1 < wanted) {
      // Segments of 4 and 6 with count 3 give interval 5: the first only carries 4, the second
      // places a point at t = (0 + 1) / 6, which is 5 along the path. A zero-length segment never
      // gets here, as the carried distance alone stays below the interval.
      const float t = ((length - remaining) + (interval - carried)) / length;
      resampled.push_back(from + (to - from) * t);
      remaining -= interval - carried;
      carried = 0.0f;
    }
    carried += remaining;
  }
  // Rounding may end the walk early; the path's end fills what is missing.
  while (resampled.size() < wanted) resampled.push_back(points_.back());
  // The swap waits until the walk is over, because from and to refer into the old points.
  points_ = std::move(resampled);
}

void QexGesture::RotateToOrigin() {
  if (points_.empty()) return;
  const VyrVector2 centroid = GetCentroid();
  // The angle points from the first point to the centroid, so turning by its negative puts the
  // first point directly left of the centroid. With the first point at (0, 0) and the centroid at
  // (1, 1), the angle is π/4.
  angle_ = std::atan2(centroid.y - points_.front().y, centroid.x - points_.front().x);
  for (VyrVector2& point : points_) point = centroid + Rotate(point - centroid, -angle_);
}

void QexGesture::ScaleToSquare() {
  if (points_.empty()) return;
  VyrVector2 low = points_.front();
  VyrVector2 high = points_.front();
  for (const VyrVector2& point : points_) {
    low = VyrVector2(std::min(low.x, point.x), std::min(low.y, point.y));
    high = VyrVector2(std::max(high.x, point.x), std::max(high.y, point.y));
  }
  // One divisor for both axes keeps the proportions: a box of 40 by 20 becomes 1 by 0.5.
  const float side = std::max(high.x - low.x, high.y - low.y);
  scale_ = side == 0.0f ? 1.0f : side;
  for (VyrVector2& point : points_) point = point * (1.0f / scale_);
}

void QexGesture::TranslateToOrigin() {
  offset_ = GetCentroid();
  for (VyrVector2& point : points_) point = point - offset_;
}

void QexGesture::Condition(int count, bool force) {
  // Conditioning a second time overwrites the recorded angle, scale and offset with those of
  // already normalised points, and the way back to the raw stroke is lost.
  Resample(count, force);
  RotateToOrigin();
  ScaleToSquare();
  TranslateToOrigin();
}

VyrVector2 QexGesture::TransformPoint(const VyrVector2& point, const QexGesture* reference,
                                      float angle) const {
  const QexGesture& source = reference != nullptr ? *reference : *this;
  const float rotation = reference != nullptr ? reference->angle_ - angle : angle_;
  // The offset was taken after scaling, so multiplying it by the scale restores the raw centroid:
  // offset (2, 1) at scale 20 gives (40, 20).
  return source.offset_ * source.scale_ + Rotate(point * source.scale_, rotation);
}

void QexGesture::Render(VyrColour colour, QexGesture* reference, float angle) {
  if (points_.empty()) return;
  VyrVector<GLfloat> vertices(heap_);
  vertices.reserve(points_.size() * 2);
  for (const VyrVector2& point : points_) {
    const VyrVector2 drawn = TransformPoint(point, reference, angle);
    vertices.push_back(drawn.x);
    vertices.push_back(drawn.y);
  }
  glLineWidth(kLineWidth);
  glColor4f(colour.r, colour.g, colour.b, colour.a);
  glEnableClientState(GL_VERTEX_ARRAY);
  // GL reads this client memory during the draw call, so the vertices must stay alive and unmoved
  // until then.
  glVertexPointer(2, GL_FLOAT, 0, vertices.data());
  glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(points_.size()));
  glDisableClientState(GL_VERTEX_ARRAY);
}
