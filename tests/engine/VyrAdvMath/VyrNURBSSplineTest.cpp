// VyrNURBSSpline: knot vectors, the basis, evaluation checked against de Boor's algorithm in double
// precision (written here from the textbook, not from the spline's code), the clamped ends, and
// the sample-table approximation checked against an independently measured arc length.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>
#include <vector>

#include "engine/VyrAdvMath/VyrNURBSSpline.h"
#include "engine/VyrCentral/objects/VyrCast.h"

namespace {

struct Point {
  double x, y, z;
};

::testing::AssertionResult Near(const VyrVector3& actual, const Point& expected, double tolerance) {
  // The tolerance applies to each axis on its own, not to the distance between the points. A NaN
  // in any component makes its comparison false and so ends in the failure below.
  if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
      std::fabs(actual.z - expected.z) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << tolerance
         << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

Point ToPoint(const VyrVector3& v) { return {v.x, v.y, v.z}; }

// The clamped uniform B-spline of degree p over control points P, evaluated by de Boor's
// algorithm at knot value t in [0, n - p].
class ReferenceSpline {
 public:
  // Two points give degree 1 and three or more give degree 2. At reads degree + 1 control points,
  // so at least two points are needed.
  explicit ReferenceSpline(const std::vector<VyrVector3>& points)
      : points_(points), degree_(points.size() < 3 ? 1 : 2) {
    const int n = static_cast<int>(points.size());
    // The end knots are repeated degree + 1 times, with the integers between them, which makes n +
    // degree + 1 knots in all. Six points of degree 2 give 0 0 0 1 2 3 4 4 4.
    for (int i = 0; i <= degree_; ++i) knots_.push_back(0.0);
    for (int i = 1; i < n - degree_; ++i) knots_.push_back(i);
    for (int i = 0; i <= degree_; ++i) knots_.push_back(n - degree_);
  }

  // The last knot, n - degree, which is also the number of spans: 4 for six points.
  double KnotRange() const { return knots_.back(); }

  Point At(double t) const {
    const int n = static_cast<int>(points_.size());
    // Looks for the span with knots_[span] <= t < knots_[span + 1]. Stopping at n - 1 puts t equal
    // to the last knot into the final span instead of past the end.
    int span = degree_;
    while (span < n - 1 && t >= knots_[span + 1]) ++span;
    std::vector<Point> d;
    // Only these degree + 1 control points influence the curve within the span.
    for (int j = 0; j <= degree_; ++j) d.push_back(ToPoint(points_[j + span - degree_]));
    for (int r = 1; r <= degree_; ++r) {
      // Runs downwards because d is overwritten in place: d[j - 1] must still hold the value of
      // the previous round when d[j] is computed.
      for (int j = degree_; j >= r; --j) {
        const double left = knots_[j + span - degree_];
        // The divisor is never zero: its upper knot is at or after span + 1, its lower one at or
        // before span, and those two differ. For four points at t = 1 the span is 3; the first
        // round leaves d[2] = P2 and d[1] = (P1 + P2) / 2, and the second has alpha 0, so the
        // result is that midpoint.
        const double alpha = (t - left) / (knots_[j + 1 + span - r] - left);
        d[j] = {(1 - alpha) * d[j - 1].x + alpha * d[j].x, (1 - alpha) * d[j - 1].y + alpha * d[j].y,
                (1 - alpha) * d[j - 1].z + alpha * d[j].z};
      }
    }
    return d[degree_];
  }

  // The curve parameter u mapped as the engine maps it: just inside 0..1, then over the knots.
  Point AtCurveParameter(float u) const {
    // Kept in float so that the rounding follows the engine's: u = 0 becomes 0.00001, and both 1
    // and anything above it end up at about 0.99999.
    float inside;
    if (u > 1.0f) {
      inside = 0.99999f;
    } else if (u < 0.0f) {
      inside = 0.00001f;
    } else if (u >= 0.99999f) {
      inside = u - 0.00001f;
    } else {
      inside = u + 0.00001f;
    }
    // The product is formed in float and widened only afterwards. Multiplying in double could fall
    // on the other side of a knot from a float evaluation.
    return At(static_cast<double>(inside * static_cast<float>(KnotRange())));
  }

  // Arc length over the whole curve as a polyline of `segments` chords.
  double Length(int segments) const {
    // Chords cut corners, so the sum approaches the true length from below as segments grows. With
    // segments below 1 the loop does not run and the length is 0.
    double length = 0.0;
    Point previous = At(0.0);
    for (int s = 1; s <= segments; ++s) {
      const Point next = At(KnotRange() * s / segments);
      length += std::sqrt((next.x - previous.x) * (next.x - previous.x) +
                          (next.y - previous.y) * (next.y - previous.y) +
                          (next.z - previous.z) * (next.z - previous.z));
      previous = next;
    }
    return length;
  }

 private:
  // A copy, so the spline may be built from a temporary and is unaffected by later changes to the
  // caller's points.
  std::vector<VyrVector3> points_;
  int degree_;
  std::vector<double> knots_;
};

// The generator is taken by reference and moves on, so successive calls within a test give
// different points, while its fixed seed makes runs repeatable. The distribution's output may
// differ between standard libraries, so no test should depend on particular coordinates.
std::vector<VyrVector3> RandomPoints(std::mt19937& random, int count) {
  std::uniform_real_distribution<float> component(-10.0f, 10.0f);
  std::vector<VyrVector3> points;
  for (int i = 0; i < count; ++i) points.push_back({component(random), component(random), component(random)});
  return points;
}

// The points have to be in place first, because the knot vector is built from their number.
void Fill(VyrNURBSSpline& spline, const std::vector<VyrVector3>& points) {
  spline.GetControlPoints().assign(points.begin(), points.end());
  spline.CreateStandardKnotVector();
}

TEST(VyrNURBSSplineTest, StandardKnotVectorIsClampedUniform) {
  struct Case {
    int points;
    int degree;
    std::vector<float> knots;
  };
  // The number of knots is points + degree + 1, for instance 4 + 2 + 1 = 7. The degree rises from
  // 1 to 2 at three points, and the cases with no point and one point hold only zeros.
  const Case cases[] = {
      {0, 1, {0, 0}},
      {1, 1, {0, 0, 0}},
      {2, 1, {0, 0, 1, 1}},
      {3, 2, {0, 0, 0, 1, 1, 1}},
      {4, 2, {0, 0, 0, 1, 2, 2, 2}},
      {6, 2, {0, 0, 0, 1, 2, 3, 4, 4, 4}},
  };
  for (const Case& c : cases) {
    VyrNURBSSpline spline;
    // Only the number of points matters for the knots, so their positions are left unset.
    spline.GetControlPoints().resize(c.points);
    spline.CreateStandardKnotVector();
    EXPECT_EQ(spline.GetDegree(), c.degree) << c.points << " points";
    EXPECT_EQ(std::vector<float>(spline.GetKnots().begin(), spline.GetKnots().end()), c.knots)
        << c.points << " points";
  }
}

TEST(VyrNURBSSplineTest, EvaluateMatchesDeBoor) {
  std::mt19937 random(1107);
  for (int count : {2, 3, 4, 5, 8, 13}) {
    const std::vector<VyrVector3> points = RandomPoints(random, count);
    VyrNURBSSpline spline;
    Fill(spline, points);
    const ReferenceSpline reference(points);
    // Both ends are included, so the two branches that pull u inwards near 0 and 1 are compared as
    // well.
    for (int step = 0; step <= 400; ++step) {
      const float u = static_cast<float>(step) / 400.0f;
      // Basis values up to 1e-5 are left out, which may move a point by that much per coordinate unit.
      EXPECT_TRUE(Near(spline.Evaluate(u), reference.AtCurveParameter(u), 1e-3))
          << count << " points, u = " << u;
    }
  }
}

// For four points the knot range is 2, and u = 0.49999 lands exactly on the interior knot 1 after
// the end offset is added: a basis that counted both ends of every span doubled the point there.
TEST(VyrNURBSSplineTest, EvaluateOnAnInteriorKnotMatchesDeBoor) {
  const std::vector<VyrVector3> points = {{0, 0, 0}, {2, 4, 0}, {6, 4, 2}, {8, 0, 2}};
  VyrNURBSSpline spline;
  Fill(spline, points);
  const ReferenceSpline reference(points);
  float u = 0.49999f;
  // Steps back 40 neighbouring floats; the next loop then walks 80 forward, so that the values
  // just before, on and just after the knot are all tried whichever way the additions round.
  for (int step = 0; step < 40; ++step) u = std::nextafter(u, 0.0f);
  for (int step = 0; step < 80; ++step, u = std::nextafter(u, 1.0f)) {
    EXPECT_TRUE(Near(spline.Evaluate(u), reference.AtCurveParameter(u), 1e-4)) << "u = " << u;
  }
  // The midpoint of the two middle control points is where the quadratic crosses its interior knot.
  EXPECT_TRUE(Near(spline.Evaluate(0.49999f), {4, 4, 1}, 1e-4));
}

// With every weight 1 the rational denominator is the sum of the basis functions, which must be 1
// throughout the knot range, ends and interior knots included; otherwise the curve would not move
// with its control points.
TEST(VyrNURBSSplineTest, BasisIsAPartitionOfUnityAndTheCurveMovesWithItsPoints) {
  std::mt19937 random(7);
  for (int count : {2, 3, 4, 7}) {
    VyrNURBSSpline spline;
    Fill(spline, RandomPoints(random, count));
    // CoxDeBoor takes the order, which is one more than the degree: 3 for a quadratic.
    const int order = spline.GetDegree() + 1;
    const float range = spline.GetKnots().back();
    for (int step = 0; step <= 8 * static_cast<int>(range); ++step) {
      // Comes to steps of one eighth, so every eighth sample falls on a knot. Seven points have
      // range 5 and are sampled 41 times, from 0 to 5 inclusive.
      const float t = range * static_cast<float>(step) / (8.0f * range);
      float sum = 0.0f;
      for (int i = 0; i < count; ++i) sum += spline.CoxDeBoor(t, i, order);
      EXPECT_NEAR(sum, 1.0f, 1e-5f) << count << " points, t = " << t;
    }
    VyrNURBSSpline moved(spline);
    const VyrVector3 offset(3.0f, -2.0f, 5.0f);
    // Because the basis sums to 1, adding the same offset to each control point must add just that
    // offset to the curve. The knots depend only on the number of points and need no rebuilding.
    for (VyrVector3& point : moved.GetControlPoints()) point += offset;
    for (float u : {0.0f, 0.1f, 0.24999f, 0.33332333f, 0.49999f, 0.75f, 1.0f}) {
      EXPECT_TRUE(Near(moved.Evaluate(u), ToPoint(spline.Evaluate(u) + offset), 1e-4))
          << count << " points, u = " << u;
    }
  }
}

TEST(VyrNURBSSplineTest, ClampedEndsMeetTheEndPointsAndHoldOutsideTheRange) {
  std::mt19937 random(42);
  for (int count : {2, 3, 4, 9}) {
    const std::vector<VyrVector3> points = RandomPoints(random, count);
    VyrNURBSSpline spline;
    Fill(spline, points);
    // The tolerance is wider because the curve is evaluated slightly inside its ends: for nine
    // points, whose range is 7, u = 0 means knot value 0.00007 and not 0.
    EXPECT_TRUE(Near(spline.Evaluate(0.0f), ToPoint(points.front()), 2e-3)) << count << " points";
    EXPECT_TRUE(Near(spline.Evaluate(1.0f), ToPoint(points.back()), 2e-3)) << count << " points";
    // Compared exactly, since a parameter outside 0..1 must give the very same point as the nearer
    // end.
    EXPECT_EQ(spline.Evaluate(2.0f), spline.Evaluate(1.0f));
    EXPECT_EQ(spline.Evaluate(-3.0f), spline.Evaluate(0.0f));
  }
}

TEST(VyrNURBSSplineTest, TwoPointsGiveTheirMidpointHalfWay) {
  VyrNURBSSpline spline;
  Fill(spline, {{-2, 4, 6}, {2, 0, 10}});
  // The inward shift evaluates this at 0.50001, which moves x by 4 * 0.00001 = 0.00004 and so
  // stays within the tolerance.
  EXPECT_TRUE(Near(spline.Evaluate(0.5f), {0, 2, 8}, 1e-4));
}

TEST(VyrNURBSSplineTest, TooFewPointsOrNoKnotsEvaluateToZero) {
  // Three separate ways to have no curve: a single point with knots, no points at all, and enough
  // points whose knots were never built.
  VyrNURBSSpline single;
  Fill(single, {{5, 6, 7}});
  VyrNURBSSpline empty;
  empty.CreateStandardKnotVector();
  VyrNURBSSpline without_knots;
  without_knots.GetControlPoints().assign({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}});
  for (float u : {0.0f, 0.5f, 1.0f}) {
    EXPECT_EQ(single.Evaluate(u), VyrVector3::ZERO);
    EXPECT_EQ(empty.Evaluate(u), VyrVector3::ZERO);
    EXPECT_EQ(without_knots.Evaluate(u), VyrVector3::ZERO);
  }
}

// Points added after the knots were built have no knots of their own: they are left out, never read
// past the knot vector.
TEST(VyrNURBSSplineTest, PointsBeyondTheKnotsAreIgnored) {
  const std::vector<VyrVector3> points = {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}};
  VyrNURBSSpline spline;
  Fill(spline, points);
  const VyrVector3 before = spline.Evaluate(0.3f);
  // Three points of degree 2 have six knots, and the basis function of a fourth would need a
  // seventh. The new point is placed far away so that any influence on the curve would show.
  spline.GetControlPoints().push_back({100, 100, 100});
  EXPECT_EQ(spline.Evaluate(0.3f), before);
}

TEST(VyrNURBSSplineTest, BasisOutsideTheKnotsIsZero) {
  VyrNURBSSpline spline;
  Fill(spline, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  struct Case {
    int i;
    int k;
  };
  // Basis function i of order k rests on knots i to i + k, and the seven knots here have indices 0
  // to 6. So i = 5 with k = 3 would need knot 8, and i = 6 with k = 1 would need knot 7. The
  // INT_MAX cases would overflow a plain i + k.
  for (const Case& c :
       {Case{-1, 2}, Case{5, 3}, Case{6, 1}, Case{0, 0}, Case{0, -4}, Case{INT_MAX, 3}, Case{0, INT_MAX}}) {
    EXPECT_EQ(spline.CoxDeBoor(1.0f, c.i, c.k), 0.0f) << "i " << c.i << ", k " << c.k;
  }
}

TEST(VyrNURBSSplineTest, EvaluateDistanceIsAlwaysZero) {
  VyrNURBSSpline spline;
  Fill(spline, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  // The curve is 20 units of control polygon long, yet the result is 0 for parameters inside and
  // outside 0..1. Arc length comes from ApproximateDistance, which needs the tables.
  for (float u : {-1.0f, 0.0f, 0.5f, 1.0f, 7.0f}) EXPECT_EQ(spline.EvaluateDistance(u), 0.0f);
}

TEST(VyrNURBSSplineTest, DeserialisationBuildsTheKnots) {
  VyrNURBSSpline spline;
  spline.GetControlPoints().assign({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}});
  // Stands in for the explicit CreateStandardKnotVector call: the points are assigned first, as a
  // reader would do, and without knots Evaluate would return zero.
  spline.OnObjectDeserialised();
  EXPECT_EQ(spline.GetDegree(), 2);
  EXPECT_EQ(spline.GetKnots().size(), 7u);
  EXPECT_TRUE(Near(spline.Evaluate(1.0f), {3, 1, 0}, 2e-3));
}

TEST(VyrNURBSSplineTest, IsARuntimeTypedObject) {
  VyrNURBSSpline spline;
  VyrObject* object = &spline;
  // The cast starts from the base pointer, so it must find the derived class from the object's
  // runtime type.
  EXPECT_EQ(VyrCast<VyrNURBSSpline>(object), &spline);
  EXPECT_STREQ(object->RTTGetClassName(), "VyrNURBSSpline");
  EXPECT_TRUE(object->RTTImmediateSubClassOf(VyrObject::class_RTTID));
}

TEST(VyrNURBSSplineTest, ApproximationWithoutTablesGivesZeros) {
  VyrNURBSSpline spline;
  Fill(spline, {{1, 1, 1}, {4, 5, 6}, {7, 0, 3}});
  EXPECT_FALSE(spline.HasApproximationTables());
  // A table needs two samples to have an interval, so counts of 1 and below are refused and the
  // spline remains without tables.
  EXPECT_FALSE(spline.BuildApproximationTables(1));
  EXPECT_FALSE(spline.BuildApproximationTables(-5));
  // Preset to 9 so that the zeros checked below must have been written by Approximate, not left
  // over.
  VyrVector3 position(9, 9, 9), tangent(9, 9, 9), direction(9, 9, 9);
  float distance = 9.0f;
  spline.Approximate(0.5f, &position, &tangent, &direction, &distance);
  EXPECT_EQ(position, VyrVector3::ZERO);
  EXPECT_EQ(tangent, VyrVector3::ZERO);
  EXPECT_EQ(direction, VyrVector3::ZERO);
  EXPECT_EQ(distance, 0.0f);
  EXPECT_EQ(spline.Approximate(0.5f), VyrVector3::ZERO);
  EXPECT_EQ(spline.ApproximateDistance(0.5f), 0.0f);
  EXPECT_EQ(spline.FindIndex(0.5f), 0);
  EXPECT_EQ(spline.Interpolate(0, 0.5f), 0.0f);
}

TEST(VyrNURBSSplineTest, ApproximationFollowsTheCurve) {
  std::mt19937 random(5);
  const std::vector<VyrVector3> points = RandomPoints(random, 6);
  VyrNURBSSpline spline;
  Fill(spline, points);
  // 1001 samples make 1000 intervals of 0.001. The reference length uses 100000 chords, fine
  // enough for its own error to be negligible beside the tolerance below.
  ASSERT_TRUE(spline.BuildApproximationTables(1001));
  const ReferenceSpline reference(points);
  const double length = reference.Length(100000);

  EXPECT_NEAR(spline.ApproximateDistance(0.0f), 0.0, 1e-6);
  EXPECT_NEAR(spline.ApproximateDistance(1.0f), length, length * 1e-3);
  EXPECT_EQ(spline.ApproximateDistance(3.0f), spline.ApproximateDistance(1.0f));
  EXPECT_EQ(spline.ApproximateDistance(-3.0f), spline.ApproximateDistance(0.0f));

  // Starts below any distance so that the first sample, at about 0, passes; from then on the
  // distance may not decrease.
  float previous_distance = -1.0f;
  for (int step = 0; step <= 250; ++step) {
    const float u = static_cast<float>(step) / 250.0f;
    VyrVector3 position, tangent, direction;
    float distance = 0.0f;
    spline.Approximate(u, &position, &tangent, &direction, &distance);
    EXPECT_TRUE(Near(position, reference.AtCurveParameter(u), 2e-2)) << "u = " << u;
    EXPECT_GE(distance, previous_distance) << "u = " << u;
    previous_distance = distance;

    // The reference tangent: a central difference of de Boor's point, away from the ends.
    const double t =
        std::clamp(static_cast<double>(u) * reference.KnotRange(), 1e-3, reference.KnotRange() - 1e-3);
    // t was kept 0.001 away from both ends, so stepping 0.0001 either way stays on the curve. The
    // difference is not divided by the step because normalising removes its length.
    const Point ahead = reference.At(t + 1e-4);
    const Point behind = reference.At(t - 1e-4);
    VyrVector3 expected_tangent(static_cast<float>(ahead.x - behind.x),
                                static_cast<float>(ahead.y - behind.y),
                                static_cast<float>(ahead.z - behind.z));
    expected_tangent.Normalise();
    EXPECT_TRUE(Near(tangent, ToPoint(expected_tangent), 2e-2)) << "u = " << u;
    EXPECT_NEAR(tangent.Magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR(direction.Magnitude(), 1.0f, 1e-4f);
    // A dot product of unit vectors above 0.99 allows an angle of about 8 degrees; direction only
    // has to follow the tangent, not equal it.
    EXPECT_GT(direction.Dot(tangent), 0.99f) << "u = " << u;
  }
}

TEST(VyrNURBSSplineTest, ApproximationAlongAStraightLine) {
  VyrNURBSSpline spline;
  // Each step of (3, 4, 0) is 5 long, so the whole line measures 20 and its unit direction is
  // (0.6, 0.8, 0). As it starts at the origin, the distance covered equals the magnitude of the
  // position.
  Fill(spline, {{0, 0, 0}, {3, 4, 0}, {6, 8, 0}, {9, 12, 0}, {12, 16, 0}});
  ASSERT_TRUE(spline.BuildApproximationTables(11));
  // 0.13 and 0.77 lie between the samples, which are 0.1 apart, so the interpolation is tested and
  // not just the stored values.
  for (float u : {0.0f, 0.13f, 0.5f, 0.77f, 1.0f}) {
    VyrVector3 position, tangent, direction;
    float distance = 0.0f;
    spline.Approximate(u, &position, &tangent, &direction, &distance);
    EXPECT_NEAR(distance, position.Magnitude(), 1e-3f) << "u = " << u;
    EXPECT_TRUE(Near(tangent, {0.6, 0.8, 0}, 1e-4)) << "u = " << u;
    EXPECT_TRUE(Near(direction, {0.6, 0.8, 0}, 1e-4)) << "u = " << u;
  }
  EXPECT_NEAR(spline.ApproximateDistance(1.0f), 20.0f, 1e-3f);
}

TEST(VyrNURBSSplineTest, FindIndexAndInterpolateLocateTheSampleInterval) {
  VyrNURBSSpline spline;
  Fill(spline, {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}});
  ASSERT_TRUE(spline.BuildApproximationTables(5));  // parameters 0, 0.25, 0.5, 0.75, 1
  struct Case {
    float u;
    int index;
    float fraction;
  };
  // A parameter on a sample belongs to the interval that ends there: 0.25 gives index 0 with
  // fraction 1. Otherwise 0.3 gives (0.3 - 0.25) / 0.25 = 0.2 in interval 1. The index is held to
  // 0..3 but the fraction is not: 5 gives (5 - 0.75) / 0.25 = 17.
  for (const Case& c : {Case{0.0f, 0, 0.0f}, Case{0.1f, 0, 0.4f}, Case{0.25f, 0, 1.0f}, Case{0.3f, 1, 0.2f},
                        Case{0.74f, 2, 0.96f}, Case{0.9f, 3, 0.6f}, Case{1.0f, 3, 1.0f}, Case{5.0f, 3, 17.0f},
                        Case{-1.0f, 0, -4.0f}}) {
    const int index = spline.FindIndex(c.u);
    EXPECT_EQ(index, c.index) << "u = " << c.u;
    EXPECT_NEAR(spline.Interpolate(index, c.u), c.fraction, 1e-5f) << "u = " << c.u;
  }
  EXPECT_EQ(spline.FindIndex(std::nanf("")), 0);
  // Five samples have four intervals, so -1 and 4 are the first invalid indices on either side.
  EXPECT_EQ(spline.Interpolate(-1, 0.5f), 0.0f);
  EXPECT_EQ(spline.Interpolate(4, 0.5f), 0.0f);

  // Approximate also records the interval it used: 0.8 lies in interval 3, and the NaN that
  // follows sets the record back to 0.
  spline.Approximate(0.8f);
  EXPECT_EQ(spline.GetLastIndex(), 3);
  spline.Approximate(std::nanf(""));
  EXPECT_EQ(spline.GetLastIndex(), 0);
}

}  // namespace
