// VyrNURBSSpline: knots, Cox–de Boor evaluation, the curve's derivative for tangents, and the
// sample tables of the approximation.
#include "engine/VyrAdvMath/VyrNURBSSpline.h"

#include "engine/VyrCentral/types/VyrCentralTypeBinder.h"
#include "engine/VyrCentral/types/VyrMemberOffset.h"
#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/math/VyrMath.h"

namespace {

// Evaluate keeps u this far inside 0..1, so that the clamped ends are approached, never met.
constexpr float kEndOffset = 0.00001f;
// KnotParameter switches here from adding the offset to subtracting it, since adding it any later
// would carry u to 1 or beyond.
constexpr float kLastInside = 1.0f - kEndOffset;

VyrVector3 Blend(const VyrVector3& from, const VyrVector3& to, float fraction) {
  return from + (to - from) * fraction;
}

}  // namespace

VyrNURBSSpline::VyrNURBSSpline(int heap)
    : control_points_(heap),
      knots_(heap),
      parameters_(heap),
      positions_(heap),
      tangents_(heap),
      distances_(heap) {}

VyrNURBSSpline::~VyrNURBSSpline() = default;

// Sets the knots and the degree, without which Evaluate returns zero. The sample tables are not
// touched, so the approximation still needs BuildApproximationTables afterwards.
void VyrNURBSSpline::OnObjectDeserialised() { CreateStandardKnotVector(); }

void VyrNURBSSpline::CreateStandardKnotVector() {
  const int count = static_cast<int>(control_points_.size());
  const int order = count < 3 ? 2 : 3;
  degree_ = order - 1;
  knots_.clear();
  float value = 0.0f;
  for (int i = 0; i < count + order; ++i) {
    knots_.push_back(value);
    // The value rises only between the repeated ends. Five points of order 3 step after i = 2, 3
    // and 4, giving 0, 0, 0, 1, 2, 3, 3, 3; two points of order 2 give 0, 0, 1, 1.
    if (order - 2 < i && i < count) value += 1.0f;
  }
}

bool VyrNURBSSpline::HasKnots(long long first, long long last) const {
  return first >= 0 && first <= last && last < static_cast<long long>(knots_.size());
}

float VyrNURBSSpline::CoxDeBoor(float t, int i, int k) const {
  // i + k in 64 bits: a caller's huge index must not overflow on its way to the range check.
  if (k < 1 || !HasKnots(i, static_cast<long long>(i) + k)) return 0.0f;
  const VyrVector<float>& knot = knots_;
  if (k == 1) {
    if (knot[i] <= t && t < knot[i + 1]) return 1.0f;
    // With knots 0, 0, 0, 1, 2, 3, 3, 3 and t = 3, only span 4 (2 to 3) passes; the empty spans
    // after it fail the middle test, so the end is not counted twice.
    const bool closes_last_span = t == knot[i + 1] && knot[i] < knot[i + 1] && knot[i + 1] == knot.back();
    return closes_last_span ? 1.0f : 0.0f;
  }
  // Both recursive calls stay within K[i..i+k], which was checked above. The guards skip the zero
  // spans of repeated knots, which would divide by zero. With K = 0, 0, 0, 1, .. and t = 0.5, N(0,
  // 3) has no rising part and gives 0.5 × N(1, 2) = 0.5 × 0.5 = 0.25.
  float value = 0.0f;
  const float rise = knot[i + k - 1] - knot[i];
  if (rise > 0.0f) value += (t - knot[i]) / rise * CoxDeBoor(t, i, k - 1);
  const float fall = knot[i + k] - knot[i + 1];
  if (fall > 0.0f) value += (knot[i + k] - t) / fall * CoxDeBoor(t, i + 1, k - 1);
  return value;
}

// Needs at least one knot, since it reads the first and last; both callers test for that. Over
// knots 0..3, u = 1 becomes 0.99999 and so t is about 2.99997.
float VyrNURBSSpline::KnotParameter(float u) const {
  if (u > 1.0f) {
    u = kLastInside;
  } else if (u < 0.0f) {
    u = kEndOffset;
  } else if (u >= kLastInside) {
    u -= kEndOffset;
  } else {
    u += kEndOffset;
  }
  return knots_.front() + u * (knots_.back() - knots_.front());
}

VyrVector3 VyrNURBSSpline::Evaluate(float u) const {
  // Degree 0 means that CreateStandardKnotVector has not run yet.
  if (degree_ <= 0 || knots_.empty()) return VyrVector3::ZERO;
  const float t = KnotParameter(u);
  const int order = degree_ + 1;
  VyrVector3 point = VyrVector3::ZERO;
  for (int i = 0; i < static_cast<int>(control_points_.size()); ++i) {
    const float basis = CoxDeBoor(t, i, order);
    if (basis > kBasisCutOff) point += control_points_[i] * basis;
  }
  return point;
}

// Uses the B-spline rule: degree × (N(i, order − 1) / rise − N(i + 1, order − 1) / fall), summed
// over the points. For two points with knots 0, 0, 1, 1 the slopes are −1 and +1, so the result is
// the second point minus the first.
VyrVector3 VyrNURBSSpline::Derivative(float t) const {
  const int order = degree_ + 1;
  const float scale = static_cast<float>(degree_);
  VyrVector3 derivative = VyrVector3::ZERO;
  for (int i = 0; i < static_cast<int>(control_points_.size()); ++i) {
    // Points added after the knots were built have no knots of their own. Once one index runs out,
    // so do all later ones, hence break.
    if (!HasKnots(i, i + order)) break;
    float slope = 0.0f;
    const float rise = knots_[i + order - 1] - knots_[i];
    if (rise > 0.0f) slope += scale / rise * CoxDeBoor(t, i, order - 1);
    const float fall = knots_[i + order] - knots_[i + 1];
    if (fall > 0.0f) slope -= scale / fall * CoxDeBoor(t, i + 1, order - 1);
    derivative += control_points_[i] * slope;
  }
  return derivative;
}

float VyrNURBSSpline::EvaluateDistance(float) { return 0.0f; }

bool VyrNURBSSpline::BuildApproximationTables(int sample_count) {
  if (sample_count < 2) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR,
                "VyrNURBSSpline: %d approximation samples, at least 2 needed", sample_count);
    return false;
  }
  // Cleared only after the count is accepted, so a refused call keeps the old tables. The four
  // tables are filled together and share one index.
  parameters_.clear();
  positions_.clear();
  tangents_.clear();
  distances_.clear();
  // KnotParameter must not be called without knots, so the tangents of an empty spline start from
  // zero.
  const bool has_curve = degree_ > 0 && !knots_.empty();
  float distance = 0.0f;
  for (int j = 0; j < sample_count; ++j) {
    // Five samples give u = 0, 0.25, 0.5, 0.75 and 1.
    const float u =
        j == sample_count - 1 ? 1.0f : static_cast<float>(j) / static_cast<float>(sample_count - 1);
    const VyrVector3 position = Evaluate(u);
    VyrVector3 tangent = has_curve ? Derivative(KnotParameter(u)) : VyrVector3::ZERO;
    tangent.Normalise();
    // Has to come before the push below, while back() is still the previous sample.
    if (j > 0) distance += (position - positions_.back()).Magnitude();
    parameters_.push_back(u);
    positions_.push_back(position);
    tangents_.push_back(tangent);
    distances_.push_back(distance);
  }
  return true;
}

int VyrNURBSSpline::FindIndex(float u) const {
  if (parameters_.size() < 2) return 0;
  const int last = static_cast<int>(parameters_.size()) - 2;
  // The first guess is made in float and clamped before it becomes an index (u may be anything).
  const float guess = static_cast<float>(last) * u;
  // Written as a negated test so that NaN gives 0; converting an out-of-range float to int would
  // be undefined. The loops then correct the guess: with five samples and u = 0.8, 3 × 0.8 = 2.4
  // starts at 2, and 0.8 > 0.75 moves it to 3.
  int i = !(guess > 0.0f) ? 0 : guess >= static_cast<float>(last) ? last : static_cast<int>(guess);
  while (i > 0 && u < parameters_[i]) --i;
  while (i < last && u > parameters_[i + 1]) ++i;
  return i;
}

float VyrNURBSSpline::Interpolate(int i, float u) const {
  if (i < 0 || static_cast<std::size_t>(i) + 1 >= parameters_.size()) return 0.0f;
  const float span = parameters_[i + 1] - parameters_[i];
  // Avoids a division by zero. For u = 0.8 in the interval 0.75..1 the result below is 0.05 / 0.25
  // = 0.2.
  if (VyrMath::Feq(span, 0.0f)) return 0.0f;
  return (u - parameters_[i]) / span;
}

void VyrNURBSSpline::Approximate(float u, VyrVector3* position, VyrVector3* tangent, VyrVector3* direction,
                                 float* distance) const {
  if (!HasApproximationTables()) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR,
                "VyrNURBSSpline: approximated before its tables were built");
    if (position != nullptr) *position = VyrVector3::ZERO;
    if (tangent != nullptr) *tangent = VyrVector3::ZERO;
    if (direction != nullptr) *direction = VyrVector3::ZERO;
    if (distance != nullptr) *distance = 0.0f;
    return;
  }
  // The negated comparison also sends NaN to the start of the curve.
  if (!(u >= 0.0f)) {
    u = 0.0f;
  } else if (u > 1.0f) {
    u = 1.0f;
  }
  const int i = FindIndex(u);
  // Stored even though the method is const; a call without tables has returned by now and leaves
  // the earlier index.
  last_index_ = i;
  const float fraction = Interpolate(i, u);
  if (position != nullptr) *position = Blend(positions_[i], positions_[i + 1], fraction);
  if (tangent != nullptr) {
    *tangent = Blend(tangents_[i], tangents_[i + 1], fraction);
    // A blend of two different unit vectors is shorter than 1, so its length has to be restored.
    tangent->Normalise();
  }
  if (direction != nullptr) {
    *direction = positions_[i + 1] - positions_[i];
    direction->Normalise();
  }
  if (distance != nullptr) *distance = distances_[i] + fraction * (distances_[i + 1] - distances_[i]);
}

VyrVector3 VyrNURBSSpline::Approximate(float u) {
  VyrVector3 position;
  Approximate(u, &position, nullptr, nullptr, nullptr);
  return position;
}

float VyrNURBSSpline::ApproximateDistance(float u) {
  float distance = 0.0f;
  Approximate(u, nullptr, nullptr, nullptr, &distance);
  return distance;
}

void VyrNURBSSpline::DefineVyrCentralInterfaces(VyrCentralTypeDatabase2* database) {
  auto binder = database->DefineType<VyrNURBSSpline>();
  // Knots and degree are not declared because OnObjectDeserialised derives them from these points.
  binder.DefineAttribute("control_points", VYR_MEMBER(VyrNURBSSpline, control_points_));
}
