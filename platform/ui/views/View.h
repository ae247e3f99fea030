// ui::View: a rectangle of the interface (the platform's view, which here is also its own layer).
//
// Geometry: the model state is the centre (in the superview's points), the bounds (origin and size:
// the view's own coordinate space) and a transform applied about the centre. frame() is the
// bounding box of the transformed bounds, as the platform gives it for a turned view; setFrame on a
// turned view sets the centre and the bounds size as if there were no transform.
//
// Animation: while an animation block is open (Animations), changes of centre, bounds, frame, alpha
// and transform animate; the model values change at once, and the presentation values (what is
// drawn) follow the run loop's clock. Conversions read model values; drawing and hit tests (so a
// touch lands on what is drawn under it, DrawnGeometry.h) read presentation values. Layer animations
// ("position.x", "position.y") and transitions are added with addAnimation.
//
// Tree: a view retains its subviews; a subview knows its superview without retaining it. Hooks run
// around every change of the tree. Resizing the bounds resizes the subviews by their autoresizing
// masks (when autoresizesSubviews) and asks for a layout pass; setNeedsDisplay asks for drawRect on
// the next display pass, which the compositor runs with the layout pass before each drawing.
//
// Damage: every change that alters the picture (setNeedsDisplay, geometry, alpha, hidden, clipping,
// the tree and its order) adds the area it touches, before and after, to the damage at the top of
// the tree (ui::Damage), and compositors redraw only that.
//
// Touches: the window delivers them to the view a touch began on; the default handlers pass them
// to the superview.
//
// First responder: at most one view of the application is the first responder (the Keyboard keeps
// which); a view that takes typed text shows the keyboard while it is. A view that leaves its
// superview resigns, with its subviews, first.
//
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/AffineTransform.h"
#include "platform/ui/drawing/Colour.h"
#include "platform/ui/interface/InterfaceDecodable.h"
#include "platform/ui/views/Geometry.h"
#include "platform/ui/views/Touch.h"

namespace ui {

class BasicAnimation;
class Context;
class Damage;
class Window;

// Autoresizing masks (the platform's bits): which margins and sizes follow the superview's size.
enum AutoresizingMask : unsigned {
  kAutoresizingNone = 0,
  kAutoresizingFlexibleLeftMargin = 1,
  kAutoresizingFlexibleWidth = 2,
  kAutoresizingFlexibleRightMargin = 4,
  kAutoresizingFlexibleTopMargin = 8,
  kAutoresizingFlexibleHeight = 16,
  kAutoresizingFlexibleBottomMargin = 32,
};

// How a view's content fills its bounds (the platform's numbers); image views read it.
enum class ContentMode : int {
  ScaleToFill = 0,
  ScaleAspectFit = 1,
  ScaleAspectFill = 2,
  Redraw = 3,
  Center = 4,
  Top = 5,
  Bottom = 6,
  Left = 7,
  Right = 8,
  TopLeft = 9,
  TopRight = 10,
  BottomLeft = 11,
  BottomRight = 12,
};

class View : public ns::Object, public InterfaceDecodable {
 public:
  explicit View(Rect frame = {});

  // Model geometry.
  Rect frame() const;
  virtual void setFrame(Rect frame);
  Rect bounds() const { return Rect{boundsOrigin_, boundsSize_}; }
  void setBounds(Rect bounds);
  Point center() const { return center_; }
  virtual void setCenter(Point center);
  AffineTransform transform() const { return transform_; }
  void setTransform(AffineTransform transform);

  // Presentation values: the model values with the running animations applied at the run loop's time.
  Point presentationCenter() const;
  Size presentationBoundsSize() const;
  double presentationAlpha() const;
  AffineTransform presentationTransform() const;
  Rect presentationFrame() const;

  // A number the owner picks to find the view again; 0 by default.
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  // The view itself when its tag matches, else the first match depth first among the subviews, in
  // order; null when none.
  View* viewWithTag(int tag);

  bool isHidden() const { return hidden_; }
  virtual void setHidden(bool hidden);
  double alpha() const { return alpha_; }
  void setAlpha(double alpha);
  bool isOpaque() const { return opaque_; }
  void setOpaque(bool opaque) { opaque_ = opaque; }
  bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
  Colour backgroundColour() const { return backgroundColour_; }
  virtual void setBackgroundColour(Colour colour);
  bool clipsToBounds() const { return clipsToBounds_; }
  void setClipsToBounds(bool clips);
  ContentMode contentMode() const { return contentMode_; }
  void setContentMode(ContentMode mode);
  unsigned autoresizingMask() const { return autoresizingMask_; }
  void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
  bool autoresizesSubviews() const { return autoresizesSubviews_; }
  void setAutoresizesSubviews(bool autoresizes) { autoresizesSubviews_ = autoresizes; }

  // The tree. addSubview appends the view on top, taking it from any superview it had.
  void addSubview(ns::Ref<View> view);
  // Puts the view at the index among the subviews (clamped to the end).
  void insertSubview(ns::Ref<View> view, std::size_t index);
  void insertSubviewBelow(ns::Ref<View> view, const View* sibling);
  void insertSubviewAbove(ns::Ref<View> view, const View* sibling);
  void bringSubviewToFront(const View* view);
  void sendSubviewToBack(const View* view);
  void exchangeSubviews(std::size_t first, std::size_t second);
  // Leaves the superview, which drops its reference; nothing when there is none.
  void removeFromSuperview();
  View* superview() const { return superview_; }
  const std::vector<ns::Ref<View>>& subviews() const { return subviews_; }
  // The window at the top of the tree, or null.
  Window* window() const;
  bool isDescendantOf(const View* view) const;

  // Hooks around tree changes; the defaults do nothing.
  virtual void willMoveToSuperview(View* /*superview*/) {}
  virtual void didMoveToSuperview() {}
  virtual void didAddSubview(View* /*subview*/) {}
  virtual void willRemoveSubview(View* /*subview*/) {}

  // Layout pass: setNeedsLayout marks; layoutIfNeeded lays out the marked views of this tree, top
  // down, calling layoutSubviews.
  void setNeedsLayout() { needsLayout_ = true; }
  bool needsLayout() const { return needsLayout_; }
  void layoutIfNeeded();
  virtual void layoutSubviews() {}
  // The size that fits the view's content within `size`; the default keeps the current size.
  virtual Size sizeThatFits(Size size) const;
  void sizeToFitContent();

  // Display pass: the view's own content, drawn in bounds coordinates by drawRect with the rectangle
  // to draw; the default draws nothing over the background. Any change of what a view draws must
  // come with setNeedsDisplay: a compositor redraws only the areas marked.
  void setNeedsDisplay();
  bool needsDisplay() const { return needsDisplay_; }
  virtual void drawRect(Context& context, const Rect& rect);
  // Draws the view's own content by drawRect for the renderer: clears needsDisplay and keeps the
  // area it covered, which a later change marks as well (a smaller picture must not leave the rest
  // of a larger one behind).
  void display(Context& context, const Rect& rect);
  // Whether the last display drew nothing over the background (drawRect is the default one): the
  // view then draws no more than an axis-aligned box. False before the first.
  bool drewOnlyBackground() const { return drewOnlyBackground_; }
  // Where drawRect may draw, in bounds coordinates: the bounds, unless the view draws past them (an
  // image at its own size, a text shadow), when it must say so here: damage and partial redraws
  // go by it.
  virtual Rect drawingArea() const { return bounds(); }
  // The background and drawing area with the pixels that strokes along their edges and
  // antialiasing reach.
  Rect touchedArea() const;

  // Conversions between this view's coordinates and another view's (the window's when null), by
  // model values.
  Point convertPointToView(Point point, const View* view) const;
  Point convertPointFromView(Point point, const View* view) const;
  Rect convertRectToView(const Rect& rect, const View* view) const;
  Rect convertRectFromView(const Rect& rect, const View* view) const;

  // Hit testing in this view's coordinates: the deepest visible, interactive view drawn under the
  // point (subviews where they are drawn now); null when the point is outside or the view is hidden,
  // nearly transparent (alpha below 0.01) or takes no touches.
  virtual View* hitTest(Point point);
  virtual bool pointInside(Point point) const { return bounds().contains(point); }

  // Touches delivered by the window; the defaults pass them to the superview.
  virtual void touchesBegan(const std::vector<Touch>& touches);
  virtual void touchesMoved(const std::vector<Touch>& touches);
  virtual void touchesEnded(const std::vector<Touch>& touches);
  virtual void touchesCancelled(const std::vector<Touch>& touches);

  // First responder. becomeFirstResponder asks the present one to resign first; both answer whether
  // the change happened. Views take no focus by default.
  virtual bool canBecomeFirstResponder() const { return false; }
  virtual bool becomeFirstResponder();
  virtual bool resignFirstResponder();
  bool isFirstResponder() const;

  // Layer animations: runs `animation` under the key, replacing one of the same key (which stops
  // unfinished); a null animation only removes.
  void addAnimation(ns::Ref<BasicAnimation> animation, const std::string& key);
  void removeAnimationForKey(const std::string& key);
  void removeAllAnimations();
  // The animation under the key, while it runs (or holds its end); null otherwise.
  ns::Ref<BasicAnimation> animationForKey(const std::string& key) const;

  // The changed areas of the tree this view is the top of, for compositors (made on first use; a
  // view taken into another tree drops it).
  Damage& damage();

  // A short text for logs: the class's name and the frame.
  std::string describe() const;

 protected:
  ~View() override;

 private:
  // Resizes the subviews for a change of this view's bounds size by their masks.
  void resizeSubviews(Size oldSize);
  void autoresize(Size oldSuperSize, Size newSuperSize);
  // This view's coordinates to its superview's, and back (model values).
  Point toSuperview(Point point) const;
  Point fromSuperview(Point point) const;
  // This view's coordinates to those of the top of its tree, and back.
  Point toRoot(Point point) const;
  Point fromRoot(Point point) const;
  std::size_t siblingIndex(const View* view, const View* sibling) const;
  void moveInto(View& parent, std::size_t index, ns::Ref<View> view);
  void setBoundsSize(Size size);
  // The top of this view's tree.
  View* top();
  // Adds the view's own drawing, or its whole subtree's, to the damage of its tree's top.
  void markDirty();
  void markSubtreeDirty();
  // The subtree's drawing in the coordinates of the top of its tree.
  Rect subtreeAreaInTop() const;
  // What a change of the view's drawing touches: what it draws now and what it drew last.
  Rect changedArea() const;

  Point center_;
  Point boundsOrigin_;
  Size boundsSize_;
  AffineTransform transform_;
  int tag_ = 0;
  bool hidden_ = false;
  double alpha_ = 1.0;
  bool opaque_ = true;
  bool userInteractionEnabled_ = true;
  Colour backgroundColour_ = Colour::clear();
  bool clipsToBounds_ = false;
  ContentMode contentMode_ = ContentMode::ScaleToFill;
  unsigned autoresizingMask_ = kAutoresizingNone;
  bool autoresizesSubviews_ = true;
  bool needsLayout_ = false;
  bool needsDisplay_ = true;
  std::optional<Rect> drawnArea_;
  bool drewOnlyBackground_ = false;
  View* superview_ = nullptr;
  std::vector<ns::Ref<View>> subviews_;
  std::unique_ptr<Damage> damage_;
};

}  // namespace ui
