// VyrNURBSSpline: a clamped uniform B-spline curve through a list of control points (every weight
// is 1, so the rational form reduces to the plain one), as an engine object so that it can be
// created by type name and loaded from object files, where its only attribute is
// "control_points". Deserialisation builds the knots; evaluation follows the Cox–de Boor
// recursion. The approximation (Approximate, ApproximateDistance) reads sample tables that
// BuildApproximationTables fills; until then both answer zero.
//
// Order (degree + 1) is 2 for fewer than three control points, else 3. The curve parameter u runs
// 0..1 over the whole knot range; Evaluate keeps u a hair inside the ends.
//
// Threads: main thread only; the const operations may run concurrently with each other except
// Approximate, which remembers the sample interval it found.
#pragma once

#include "engine/VyrAdvMath/VyrCurve.h"
#include "engine/VyrCentral/objects/VyrObject.h"
#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/math/VyrVector3.h"

class VyrCentralTypeDatabase2;

class VyrNURBSSpline : public VyrObject, public VyrCurve {
  VYR_RUNTIME_TYPE(VyrNURBSSpline, VyrObject)

 public:
  // Basis values at or below this are left out of an evaluated point.
  static constexpr float kBasisCutOff = 1e-5f;

  // An empty spline (no control points, no knots, degree 0); its tables carry the heap tag.
  explicit VyrNURBSSpline(int heap = -1);
  // Copies are independent: every table is copied (with heap -1), the object part as VyrObject.
  VyrNURBSSpline(const VyrNURBSSpline& other) = default;
  VyrNURBSSpline& operator=(const VyrNURBSSpline& other) = default;
  ~VyrNURBSSpline() override;

  // Declares the type in `database` with its one attribute, "control_points" (type name "vector3",
  // a simple vector of VyrVector3, one "entry" per point).
  static void DefineVyrCentralInterfaces(VyrCentralTypeDatabase2* database);

  // Builds the knots for the control points just read.
  void OnObjectDeserialised() override;

  // Replaces the knots with the clamped uniform vector of the current control points and sets the
  // degree: n + order knots 0, .., 0, 1, 2, .., n − order + 1, .., n − order + 1 (each end repeated
  // `order` times). Call again after changing the control points.
  void CreateStandardKnotVector();

  // The basis function N(i, k) of order k at knot value t. Order 1 is 1 on the half-open span
  // K[i] ≤ t < K[i+1], the last non-empty span also taking its right end, so the basis sums to 1
  // everywhere in the knot range; a zero-length span contributes nothing. Indices whose knots do
  // not exist, and k < 1, give 0.
  float CoxDeBoor(float t, int i, int k) const;

  // The point at u (outside 0..1 taken at the nearer end). Zero without knots, and zero when there
  // are fewer control points than the order.
  VyrVector3 Evaluate(float u) const override;
  // Always 0: the spline measures no exact distances.
  float EvaluateDistance(float u) override;

  // Samples the curve at `sample_count` parameters evenly spread over 0..1 and fills the tables
  // that Approximate reads: position, unit tangent (the curve's derivative) and distance along the
  // curve (summed chord lengths between samples, 0 at the first). Needs at least two samples;
  // fewer logs an error, leaves the tables as they were and returns false.
  bool BuildApproximationTables(int sample_count);
  // True once the tables hold at least two samples.
  bool HasApproximationTables() const { return parameters_.size() >= 2; }

  // Reads the tables at u (clamped to 0..1) and writes, for each output given (any may be null):
  // the position and the unit tangent blended linearly between the two neighbouring samples, the
  // unit direction from the first of them to the second, and the blended distance. Without tables
  // every output given is set to zero.
  void Approximate(float u, VyrVector3* position, VyrVector3* tangent, VyrVector3* direction,
                   float* distance) const;
  VyrVector3 Approximate(float u) override;
  float ApproximateDistance(float u) override;

  // The sample interval i (0 ≤ i ≤ samples − 2) with parameter[i] ≤ u ≤ parameter[i+1], u clamped
  // to the table; 0 without tables.
  int FindIndex(float u) const;
  // Where u lies in sample interval i, 0..1; 0 for an empty interval or an i outside the table.
  float Interpolate(int i, float u) const;
  // The interval found by the last Approximate (0 at start).
  int GetLastIndex() const { return last_index_; }

  VyrVector<VyrVector3>& GetControlPoints() { return control_points_; }
  const VyrVector<VyrVector3>& GetControlPoints() const { return control_points_; }
  const VyrVector<float>& GetKnots() const { return knots_; }
  int GetDegree() const { return degree_; }

 private:
  // The knot value of curve parameter u, with u moved just inside 0..1.
  float KnotParameter(float u) const;
  // The curve's derivative with respect to the knot value at t.
  VyrVector3 Derivative(float t) const;
  // Whether knots K[first..last] exist (64-bit bounds, so index sums cannot overflow).
  bool HasKnots(long long first, long long last) const;

  VyrVector<VyrVector3> control_points_;
  VyrVector<float> knots_;
  int degree_ = 0;
  VyrVector<float> parameters_;
  VyrVector<VyrVector3> positions_;
  VyrVector<VyrVector3> tangents_;
  VyrVector<float> distances_;
  mutable int last_index_ = 0;
};
