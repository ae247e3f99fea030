// ui::BasicAnimation: an animation added to a view's layer (the platform's basic animation of a key
// path, and its transition): it changes what is drawn, never the model value.
//
// A basic animation runs "position.x" or "position.y" (the view's centre) from `from` to `to` (the
// model value when unset) over `duration` seconds with a timing curve. When it ends it is removed
// (removedOnCompletion, the default) and the drawing shows the model value again; kept, it holds its
// end value when its fill mode reaches forwards. Before it starts (a begin delay) it shows the model
// value unless the fill mode reaches backwards.
//
// A transition (type move-in or reveal, four subtypes) runs over the whole view: move-in slides the
// view's present content in from the subtype's side; reveal slides a picture of the content as it
// was when the transition was added out toward the far side, uncovering the present content.
//
// The delegate hears didStop once, with finished false when the animation was removed or replaced
// before its end. Main thread only.
#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"

namespace ui {

// Timing curves (the platform's animation curve numbers and media timing functions).
enum class AnimationCurve : int { EaseInOut = 0, EaseIn = 1, EaseOut = 2, Linear = 3 };
// The curve's progress at time fraction t (0..1).
double animationProgress(AnimationCurve curve, double t);

enum class FillMode { Removed, Forwards, Backwards, Both };
enum class TransitionType { None, MoveIn, Reveal };
enum class TransitionSubtype { FromRight, FromLeft, FromTop, FromBottom };

class BasicAnimation : public ns::Object {
 public:
  using DidStop = std::function<void(BasicAnimation& animation, bool finished)>;

  // A basic animation of the key path ("position.x" or "position.y").
  static ns::Ref<BasicAnimation> animationWithKeyPath(std::string keyPath);
  // A transition of the type and subtype.
  static ns::Ref<BasicAnimation> transition(TransitionType type, TransitionSubtype subtype);

  const std::string& keyPath() const { return keyPath_; }
  TransitionType transitionType() const { return type_; }
  TransitionSubtype transitionSubtype() const { return subtype_; }

  std::optional<double> fromValue;
  std::optional<double> toValue;
  double duration = 0.25;
  // Seconds after being added before it starts.
  double beginDelay = 0.0;
  AnimationCurve curve = AnimationCurve::Linear;
  bool removedOnCompletion = true;
  FillMode fillMode = FillMode::Removed;
  DidStop didStop;

  // The picture a reveal slides away (set when it is added); null otherwise.
  const std::shared_ptr<cairo_surface_t>& snapshot() const { return snapshot_; }
  void setSnapshot(std::shared_ptr<cairo_surface_t> snapshot) { snapshot_ = std::move(snapshot); }

 private:
  BasicAnimation(std::string keyPath, TransitionType type, TransitionSubtype subtype)
      : keyPath_(std::move(keyPath)), type_(type), subtype_(subtype) {}
  ~BasicAnimation() override = default;

  std::string keyPath_;
  TransitionType type_;
  TransitionSubtype subtype_;
  std::shared_ptr<cairo_surface_t> snapshot_;
};

}  // namespace ui
