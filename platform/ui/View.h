// ui::View: a rectangle of the interface (the platform's view): frame in its superview's points,
// visibility, alpha, background, whether it takes touches, and an ordered list of subviews. A view
// retains its subviews; a subview knows its superview without retaining it. Nothing is drawn yet:
// views hold the state a renderer will read. Main thread only.
#pragma once

#include <vector>

#include "ns/Object.h"
#include "ns/Ref.h"
#include "ui/AffineTransform.h"
#include "ui/Colour.h"
#include "ui/Geometry.h"

namespace ui {

class View : public ns::Object {
 public:
  explicit View(Rect frame = {}) : frame_(frame) {}

  Rect frame() const { return frame_; }
  void setFrame(Rect frame) { frame_ = frame; }
  // The view's own coordinate space: its frame's size at origin 0, 0.
  Rect bounds() const { return Rect{Point{}, frame_.size}; }
  // Keeps the origin and changes the size.
  void setBounds(Rect bounds) { frame_.size = bounds.size; }
  // The transform applied about the centre when drawn; the identity by default.
  AffineTransform transform() const { return transform_; }
  void setTransform(AffineTransform transform) { transform_ = transform; }
  // A number the owner picks to find the view again among its siblings; 0 by default.
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  // The frame's centre, in the superview's points; moving it keeps the size.
  Point center() const { return frame_.center(); }
  void setCenter(Point center);

  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden) { hidden_ = hidden; }
  double alpha() const { return alpha_; }
  void setAlpha(double alpha) { alpha_ = alpha; }
  bool isOpaque() const { return opaque_; }
  void setOpaque(bool opaque) { opaque_ = opaque; }
  bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
  Colour backgroundColour() const { return backgroundColour_; }
  void setBackgroundColour(Colour colour) { backgroundColour_ = colour; }

  // Appends the view on top of the subviews, taking it from any superview it had.
  void addSubview(ns::Ref<View> view);
  // Leaves the superview, which drops its reference; nothing when there is none.
  void removeFromSuperview();
  View* superview() const { return superview_; }
  const std::vector<ns::Ref<View>>& subviews() const { return subviews_; }

 protected:
  ~View() override;

 private:
  Rect frame_;
  AffineTransform transform_;
  int tag_ = 0;
  bool hidden_ = false;
  double alpha_ = 1.0;
  bool opaque_ = true;
  bool userInteractionEnabled_ = true;
  Colour backgroundColour_ = Colour::clear();
  View* superview_ = nullptr;
  std::vector<ns::Ref<View>> subviews_;
};

}  // namespace ui
