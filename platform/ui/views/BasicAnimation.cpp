// Layer animations and timing curves.
#include "platform/ui/views/BasicAnimation.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

// The y of a cubic Bezier timing curve from (0,0) to (1,1) at x = t, found by bisection on x.
double bezierProgress(double x1, double y1, double x2, double y2, double t) {
  // One axis of the curve at parameter s. The end points are fixed at 0 and 1, so the first term
  // drops out and the last is s cubed.
  auto coordinate = [](double p1, double p2, double s) {
    const double inverse = 1 - s;
    return 3 * inverse * inverse * s * p1 + 3 * inverse * s * s * p2 + s * s * s;
  };
  double low = 0, high = 1, s = t;
  // Bisection needs x to rise with s, which holds while x1 and x2 lie within 0..1. Fifty halvings
  // bring s down to about double precision.
  for (int step = 0; step < 50; ++step) {
    s = (low + high) / 2;
    if (coordinate(x1, x2, s) < t) {
      low = s;
    } else {
      high = s;
    }
  }
  return coordinate(y1, y2, s);
}

}  // namespace

// Clamping keeps late or early times at the end values. For example, EaseIn at t = 0.6575 solves
// to s = 0.5 and gives 0.5, while EaseOut gets there already at t = 0.3425.
double animationProgress(AnimationCurve curve, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (curve) {
    case AnimationCurve::EaseInOut:
      return bezierProgress(0.42, 0, 0.58, 1, t);
    case AnimationCurve::EaseIn:
      return bezierProgress(0.42, 0, 1, 1, t);
    case AnimationCurve::EaseOut:
      return bezierProgress(0, 0, 0.58, 1, t);
    case AnimationCurve::Linear:
      break;
  }
  return t;
}

ns::Ref<BasicAnimation> BasicAnimation::animationWithKeyPath(std::string keyPath) {
  return ns::Ref<BasicAnimation>::adopt(
      new BasicAnimation(std::move(keyPath), TransitionType::None, TransitionSubtype::FromRight));
}

ns::Ref<BasicAnimation> BasicAnimation::transition(TransitionType type, TransitionSubtype subtype) {
  return ns::Ref<BasicAnimation>::adopt(new BasicAnimation("transition", type, subtype));
}

}  // namespace ui
