// The view tree, geometry, autoresizing, layout, conversions, hit tests and touches.
#include "platform/ui/views/View.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/ui/drawing/Damage.h"
#include "platform/ui/drawing/ViewRenderer.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/views/Animations.h"
#include "platform/ui/views/BasicAnimation.h"
#include "platform/ui/views/DrawnGeometry.h"
#include "platform/ui/views/Window.h"

namespace ui {
namespace {

// How far a view's drawing may reach past its bounds: the half of a stroke along an edge, and the
// pixels that antialiasing touches.
constexpr double kDrawingMargin = 2.0;

// The slot order here is the one the presentation getters read back: x before y, width before
// height, and a, b, c, d, tx, ty for a transform. Change both sides together.
AnimatedValue pack(Point point) { return AnimatedValue{{point.x, point.y}}; }
AnimatedValue pack(Size size) { return AnimatedValue{{size.width, size.height}}; }
AnimatedValue pack(double value) { return AnimatedValue{{value}}; }
AnimatedValue pack(const AffineTransform& t) { return AnimatedValue{{t.a, t.b, t.c, t.d, t.tx, t.ty}}; }

// The rectangle of a view with the centre, bounds size and transform, in its superview's points.
Rect frameOf(Point center, Size size, const AffineTransform& transform) {
  // The rectangle is laid around (0, 0) so that the transform acts about the centre, which is
  // added last. A 100 by 40 view at (200, 100) with a quarter turn goes from (-50, -20, 100, 40)
  // to (-20, -50, 40, 100), and so to (180, 50, 40, 100).
  const Rect local = Rect::make(-size.width / 2, -size.height / 2, size.width, size.height);
  const Rect turned = transform.isIdentity() ? local : transform.apply(local);
  return turned.offsetBy(center.x, center.y);
}

// New start and length of one axis of a subview for a change of the superview's length. The
// flexible parts (leading margin, length, trailing margin) share the change in proportion to their
// present sizes, or equally when those are all zero.
void resizeAxis(double& start, double& length, double oldSuper, double newSuper, bool flexibleLead,
                bool flexibleLength, bool flexibleTrail) {
  const double delta = newSuper - oldSuper;
  // Negative when the subview reaches past the far edge of its superview.
  const double trail = oldSuper - (start + length);
  const double parts[3] = {start, length, trail};
  const bool flexible[3] = {flexibleLead, flexibleLength, flexibleTrail};
  double total = 0;
  int count = 0;
  for (int i = 0; i < 3; ++i) {
    if (!flexible[i]) continue;
    total += parts[i];
    ++count;
  }
  // With nothing flexible the start and length stay as they are and the trailing margin takes the
  // whole change. Leaving here also keeps the division by count below away from zero.
  if (count == 0 || delta == 0) return;
  // For a superview growing from 300 to 400 and a subview with start 50, length 150 and trail 100,
  // flexible in length and trail, the total is 250: the length gains 100 * 150 / 250 = 60 and the
  // trail the other 40, which follows without being stored. The sizes come from parts, so changing
  // start does not disturb the share of length. A negative total is split equally, like a zero
  // one.
  auto share = [&](int i) { return !flexible[i] ? 0.0 : total > 0 ? delta * parts[i] / total : delta / count; };
  start += share(0);
  length += share(1);
}

// The box around the rectangle's four corners as `convert` moves them.
template <typename Convert>
Rect boundingBox(const Rect& rect, Convert convert) {
  // Starting from a real corner keeps (0, 0) out of the box when the rectangle lies elsewhere. The
  // union must count a rectangle of zero size as a point.
  Rect box{convert(Point{rect.minX(), rect.minY()}), Size{}};
  for (Point corner : {Point{rect.maxX(), rect.minY()}, Point{rect.minX(), rect.maxY()}, Point{rect.maxX(), rect.maxY()}}) {
    box = box.unionWith(Rect{convert(corner), Size{}});
  }
  return box;
}

}  // namespace

// Sets the fields directly, so building a view runs no virtual setter and announces no change to
// Animations.
View::View(Rect frame) : center_(frame.center()), boundsSize_(frame.size) {}

// Subviews that others still retain outlive this view. Their superview pointer does not retain, so
// it is cleared here, or a later walk to the top of the tree would go through freed memory.
View::~View() {
  Animations::shared().viewDestroyed(*this);
  for (const ns::Ref<View>& subview : subviews_) subview->superview_ = nullptr;
}

Rect View::frame() const { return frameOf(center_, boundsSize_, transform_); }

// Goes through the two setters so that the centre and the size reach Animations as separate
// properties, and an overridden setCenter also sees moves made by frame.
void View::setFrame(Rect frame) {
  setCenter(frame.center());
  setBoundsSize(frame.size);
}

// A change of origin is not announced to Animations and takes effect at once, even inside an
// animation block, while the size part can animate.
void View::setBounds(Rect bounds) {
  if (bounds.origin != boundsOrigin_) {
    // The subviews move with the origin, and may lie outside the bounds.
    markSubtreeDirty();
    boundsOrigin_ = bounds.origin;
    markSubtreeDirty();
    setNeedsDisplay();
  }
  setBoundsSize(bounds.size);
}

void View::setBoundsSize(Size size) {
  if (size == boundsSize_) return;
  // Called before the field changes, with both the old and the new value.
  Animations::shared().propertyWillChange(*this, AnimatedProperty::BoundsSize, pack(boundsSize_), pack(size));
  markSubtreeDirty();
  const Size old = boundsSize_;
  boundsSize_ = size;
  // The subviews are resized between the two marks, so the damage covers where the subtree was and
  // where it ends up. boundsSize_ must already hold the new size, because resizeSubviews reads it
  // and takes just the old one as an argument.
  resizeSubviews(old);
  markSubtreeDirty();
  setNeedsLayout();
  setNeedsDisplay();
}

void View::setCenter(Point center) {
  // Comes before the equality test, so Animations hears of a centre set to its present value too,
  // unlike an unchanged size.
  Animations::shared().propertyWillChange(*this, AnimatedProperty::Center, pack(center_), pack(center));
  if (center == center_) return;
  markSubtreeDirty();
  center_ = center;
  markSubtreeDirty();
}

void View::setTransform(AffineTransform transform) {
  Animations::shared().propertyWillChange(*this, AnimatedProperty::Transform, pack(transform_), pack(transform));
  // Marked before and after, since a transform moves the drawing of the whole subtree and both
  // places need a redraw.
  markSubtreeDirty();
  transform_ = transform;
  markSubtreeDirty();
}

void View::setAlpha(double alpha) {
  Animations::shared().propertyWillChange(*this, AnimatedProperty::Alpha, pack(alpha_), pack(alpha));
  // One mark is enough here and for hiding: the area stays the same and just its look changes.
  if (alpha != alpha_) markSubtreeDirty();
  alpha_ = alpha;
}

void View::setHidden(bool hidden) {
  if (hidden != hidden_) markSubtreeDirty();
  hidden_ = hidden;
}

void View::setClipsToBounds(bool clips) {
  // The marked area takes in the subviews wherever they lie, whether clipped or not, so a single
  // mark covers both the clipped and the unclipped picture.
  if (clips != clipsToBounds_) markSubtreeDirty();
  clipsToBounds_ = clips;
}

void View::setBackgroundColour(Colour colour) {
  backgroundColour_ = std::move(colour);
  setNeedsDisplay();
}

void View::setNeedsDisplay() {
  needsDisplay_ = true;
  markDirty();
}

void View::setContentMode(ContentMode mode) {
  contentMode_ = mode;
  setNeedsDisplay();
}

Point View::presentationCenter() const {
  const AnimatedValue value = Animations::shared().present(*this, AnimatedProperty::Center, pack(center_));
  return Point{value.values[0], value.values[1]};
}

Size View::presentationBoundsSize() const {
  const AnimatedValue value = Animations::shared().present(*this, AnimatedProperty::BoundsSize, pack(boundsSize_));
  return Size{value.values[0], value.values[1]};
}

double View::presentationAlpha() const {
  return Animations::shared().present(*this, AnimatedProperty::Alpha, pack(alpha_)).values[0];
}

AffineTransform View::presentationTransform() const {
  const auto& v = Animations::shared().present(*this, AnimatedProperty::Transform, pack(transform_)).values;
  return AffineTransform{v[0], v[1], v[2], v[3], v[4], v[5]};
}

Rect View::presentationFrame() const {
  return frameOf(presentationCenter(), presentationBoundsSize(), presentationTransform());
}

View* View::viewWithTag(int tag) {
  // Tags start at 0, so a search for 0 from a view whose tag was not set returns that view itself.
  if (tag_ == tag) return this;
  for (const ns::Ref<View>& subview : subviews_) {
    if (View* found = subview->viewWithTag(tag)) return found;
  }
  return nullptr;
}

void View::resizeSubviews(Size oldSize) {
  if (!autoresizesSubviews_) return;
  // A copy: a subview's resizing may change this list through its hooks.
  const std::vector<ns::Ref<View>> subviews = subviews_;
  for (const ns::Ref<View>& subview : subviews) subview->autoresize(oldSize, boundsSize_);
}

void View::autoresize(Size oldSuperSize, Size newSuperSize) {
  const unsigned mask = autoresizingMask_;
  if (mask == kAutoresizingNone) return;
  Rect rect = frame();
  resizeAxis(rect.origin.x, rect.size.width, oldSuperSize.width, newSuperSize.width,
             mask & kAutoresizingFlexibleLeftMargin, mask & kAutoresizingFlexibleWidth,
             mask & kAutoresizingFlexibleRightMargin);
  resizeAxis(rect.origin.y, rect.size.height, oldSuperSize.height, newSuperSize.height,
             mask & kAutoresizingFlexibleTopMargin, mask & kAutoresizingFlexibleHeight,
             mask & kAutoresizingFlexibleBottomMargin);
  // setFrame leads to setBoundsSize, which resizes this view's own subviews in turn. The change
  // travels down the tree this way and stops at views whose size stays the same.
  setFrame(rect);
}

void View::moveInto(View& parent, std::size_t index, ns::Ref<View> view) {
  // Putting a view inside itself or one of its descendants would make a loop of superviews: walks
  // to the top would not end, and the views would retain one another.
  if (!view || view.get() == &parent || parent.isDescendantOf(view.get())) return;
  View* old = view->superview_;
  view->willMoveToSuperview(&parent);
  // Marked while the view still hangs in its old tree, so that the damage there includes the place
  // it leaves.
  view->markSubtreeDirty();
  if (old != nullptr) {
    old->willRemoveSubview(view.get());
    // The old parent's reference goes here; the view parameter keeps the view alive until the new
    // list holds it.
    std::erase_if(old->subviews_, [&view](const ns::Ref<View>& v) { return v.get() == view.get(); });
  }
  view->superview_ = &parent;
  // Changes below it now go to the new tree's top: a record of its own would miss them.
  view->damage_.reset();
  // Clamped after the removal, because a move within one parent has shortened the list. Moving a
  // view to index 3 among three subviews finds two left, and it goes in at 2.
  index = std::min(index, parent.subviews_.size());
  parent.subviews_.insert(parent.subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
  view->markSubtreeDirty();
  parent.didAddSubview(view.get());
  view->didMoveToSuperview();
}

void View::addSubview(ns::Ref<View> view) {
  // A null sibling matches no subview, so this counts the subviews other than the moved one, which
  // is the end of the list once it has left.
  const std::size_t end = siblingIndex(view.get(), nullptr);
  moveInto(*this, end, std::move(view));
}

void View::insertSubview(ns::Ref<View> view, std::size_t index) { moveInto(*this, index, std::move(view)); }

// The index a sibling has once `view` has left the list.
std::size_t View::siblingIndex(const View* view, const View* sibling) const {
  std::size_t index = 0;
  for (const ns::Ref<View>& subview : subviews_) {
    // In [A, B, C], moving A below C gives index 1, since A is not counted. With A gone the list
    // is [B, C], and inserting at 1 makes [B, A, C].
    if (subview.get() == sibling) return index;
    if (subview.get() != view) ++index;
  }
  return index;
}

void View::insertSubviewBelow(ns::Ref<View> view, const View* sibling) {
  // A view placed relative to itself stays where it is. A sibling that is not in the list gives
  // the end index, so the view then lands on top.
  if (view.get() == sibling) return;
  const std::size_t index = siblingIndex(view.get(), sibling);
  moveInto(*this, index, std::move(view));
}

void View::insertSubviewAbove(ns::Ref<View> view, const View* sibling) {
  if (view.get() == sibling) return;
  const std::size_t index = siblingIndex(view.get(), sibling);
  moveInto(*this, index + 1, std::move(view));
}

void View::bringSubviewToFront(const View* view) {
  auto found = std::find_if(subviews_.begin(), subviews_.end(), [view](const ns::Ref<View>& v) { return v.get() == view; });
  if (found == subviews_.end()) return;
  (*found)->markSubtreeDirty();
  // Later subviews slide down one place and keep their order: bringing B forward in [A, B, C, D]
  // gives [A, C, D, B]. The last one is on top. No hooks run, as the membership does not change.
  std::rotate(found, found + 1, subviews_.end());
}

void View::sendSubviewToBack(const View* view) {
  auto found = std::find_if(subviews_.begin(), subviews_.end(), [view](const ns::Ref<View>& v) { return v.get() == view; });
  if (found == subviews_.end()) return;
  (*found)->markSubtreeDirty();
  // Sending C back in [A, B, C, D] gives [C, A, B, D].
  std::rotate(subviews_.begin(), found, found + 1);
}

void View::exchangeSubviews(std::size_t first, std::size_t second) {
  if (first >= subviews_.size() || second >= subviews_.size()) return;
  subviews_[first]->markSubtreeDirty();
  subviews_[second]->markSubtreeDirty();
  std::swap(subviews_[first], subviews_[second]);
}

void View::removeFromSuperview() {
  View* parent = superview_;
  if (parent == nullptr) return;
  // The parent's reference may be the last one. Without this, erasing it would destroy the view
  // before didMoveToSuperview runs.
  ns::Ref<View> keepAlive(this);
  Keyboard::shared().viewWillLeave(*this);
  willMoveToSuperview(nullptr);
  parent->willRemoveSubview(this);
  // Must come before the pointer is cleared: afterwards top() is this view, and the tree it left
  // would get no damage.
  markSubtreeDirty();
  superview_ = nullptr;
  std::erase_if(parent->subviews_, [this](const ns::Ref<View>& view) { return view.get() == this; });
  didMoveToSuperview();
}

View* View::top() {
  View* top = this;
  while (top->superview_ != nullptr) top = top->superview_;
  return top;
}

Damage& View::damage() {
  if (!damage_) damage_ = std::make_unique<Damage>();
  return *damage_;
}

void View::markDirty() {
  View* root = top();
  // A tree whose top has no Damage yet records nothing and skips the area work. The first call of
  // damage() on the top starts the recording.
  if (!root->damage_) return;
  root->damage_->add(convertRectToView(changedArea(), nullptr));
}

void View::markSubtreeDirty() {
  View* root = top();
  if (!root->damage_) return;
  // The top's own geometry places the whole picture, which its own coordinates do not show.
  if (root == this) {
    damage_->addEverything();
    return;
  }
  root->damage_->add(subtreeAreaInTop());
}

Rect View::subtreeAreaInTop() const {
  Rect area = convertRectToView(changedArea(), nullptr);
  for (const ns::Ref<View>& subview : subviews_) area = area.unionWith(subview->subtreeAreaInTop());
  return area;
}

Rect View::changedArea() const { return drawnArea_ ? drawnArea_->unionWith(touchedArea()) : touchedArea(); }

void View::drawRect(Context& /*context*/, const Rect& /*rect*/) { drewOnlyBackground_ = true; }

void View::display(Context& context, const Rect& rect) {
  // Cleared first because the default drawRect sets it. An override that does not call the default
  // leaves it false.
  drewOnlyBackground_ = false;
  drawRect(context, rect);
  needsDisplay_ = false;
  drawnArea_ = touchedArea();
}

Rect View::touchedArea() const {
  // A negative inset grows the rectangle: bounds of (0, 0, 100, 40) become (-2, -2, 104, 44).
  return bounds().unionWith(drawingArea()).insetBy(-kDrawingMargin, -kDrawingMargin);
}

Window* View::window() const {
  const View* top = this;
  while (top->superview_ != nullptr) top = top->superview_;
  // Gives null when the top of the tree is an ordinary view, as in a tree not yet placed in a
  // window.
  return dynamic_cast<Window*>(const_cast<View*>(top));
}

bool View::isDescendantOf(const View* view) const {
  // The walk starts at the view itself, so a view counts as its own descendant.
  for (const View* v = this; v != nullptr; v = v->superview_) {
    if (v == view) return true;
  }
  return false;
}

void View::layoutIfNeeded() {
  if (needsLayout_) {
    // Cleared before the call, so a setNeedsLayout made inside layoutSubviews survives for the
    // next pass.
    needsLayout_ = false;
    layoutSubviews();
  }
  // Copied after layoutSubviews, so that subviews added there are laid out in this same pass. The
  // copy also retains them while the loop runs, should a layout change the list.
  const std::vector<ns::Ref<View>> subviews = subviews_;
  for (const ns::Ref<View>& subview : subviews) subview->layoutIfNeeded();
}

Size View::sizeThatFits(Size /*size*/) const { return boundsSize_; }

void View::sizeToFitContent() {
  Rect rect = frame();
  rect.size = sizeThatFits(boundsSize_);
  // Keeps the frame's top left corner and so moves the centre: an unturned view at (10, 10, 100,
  // 20) that fits in 60 by 20 has its centre go from (60, 20) to (40, 20).
  setFrame(rect);
}

Point View::toSuperview(Point point) const {
  // Measures from the middle of the bounds, the point that center_ places in the superview. With
  // bounds (0, 50, 100, 100), centre (50, 50) and no transform, the point (10, 60) becomes (-40,
  // -40) and then (10, 10): an origin of 50 shifts content up by 50.
  const Point local{point.x - boundsOrigin_.x - boundsSize_.width / 2, point.y - boundsOrigin_.y - boundsSize_.height / 2};
  const Point turned = transform_.apply(local);
  return Point{turned.x + center_.x, turned.y + center_.y};
}

Point View::fromSuperview(Point point) const {
  // Undoes toSuperview in the opposite order: centre, transform, then bounds origin.
  const Point local = transform_.inverted().apply(Point{point.x - center_.x, point.y - center_.y});
  return Point{local.x + boundsOrigin_.x + boundsSize_.width / 2, local.y + boundsOrigin_.y + boundsSize_.height / 2};
}

Point View::toRoot(Point point) const {
  // Stops at the top without applying its own centre or transform, so the result is in the top's
  // bounds coordinates.
  for (const View* v = this; v->superview_ != nullptr; v = v->superview_) point = v->toSuperview(point);
  return point;
}

Point View::fromRoot(Point point) const {
  // The chain is gathered from the bottom up but applied from the top down, since each step needs
  // a point in its superview's coordinates.
  std::vector<const View*> chain;
  for (const View* v = this; v->superview_ != nullptr; v = v->superview_) chain.push_back(v);
  for (auto v = chain.rbegin(); v != chain.rend(); ++v) point = (*v)->fromSuperview(point);
  return point;
}

Point View::convertPointToView(Point point, const View* view) const {
  // Goes by way of the top of the tree, so the two views must share one for the result to mean
  // anything.
  const Point root = toRoot(point);
  return view == nullptr ? root : view->fromRoot(root);
}

Point View::convertPointFromView(Point point, const View* view) const {
  return fromRoot(view == nullptr ? point : view->toRoot(point));
}

Rect View::convertRectToView(const Rect& rect, const View* view) const {
  // With a turned view on the way the result is the box around the turned rectangle, so converting
  // there and back can give a larger one.
  return boundingBox(rect, [&](Point point) { return convertPointToView(point, view); });
}

Rect View::convertRectFromView(const Rect& rect, const View* view) const {
  return boundingBox(rect, [&](Point point) { return convertPointFromView(point, view); });
}

View* View::hitTest(Point point) {
  // The point is tested against this view before its subviews, so a subview reaching past these
  // bounds takes no touches out there, even if it is drawn. alpha_ is the model value: a view
  // fading to 0 stops taking touches as soon as the fade is set up.
  if (hidden_ || !userInteractionEnabled_ || alpha_ < 0.01 || !pointInside(point)) return nullptr;
  // From the last subview to the first, because later ones lie on top.
  for (auto subview = subviews_.rbegin(); subview != subviews_.rend(); ++subview) {
    if (View* hit = (*subview)->hitTest(pointIntoViewAsDrawn(**subview, point))) return hit;
  }
  return this;
}

void View::touchesBegan(const std::vector<Touch>& touches) {
  // Touches climb until a view overrides the handler; at the top of the tree they are dropped.
  if (superview_ != nullptr) superview_->touchesBegan(touches);
}

void View::touchesMoved(const std::vector<Touch>& touches) {
  if (superview_ != nullptr) superview_->touchesMoved(touches);
}

void View::touchesEnded(const std::vector<Touch>& touches) {
  if (superview_ != nullptr) superview_->touchesEnded(touches);
}

void View::touchesCancelled(const std::vector<Touch>& touches) {
  if (superview_ != nullptr) superview_->touchesCancelled(touches);
}

bool View::becomeFirstResponder() { return Keyboard::shared().makeFirstResponder(*this); }

bool View::resignFirstResponder() { return Keyboard::shared().resignFirstResponder(*this); }

bool View::isFirstResponder() const { return Keyboard::shared().firstResponder() == this; }

void View::addAnimation(ns::Ref<BasicAnimation> animation, const std::string& key) {
  if (animation && animation->transitionType() == TransitionType::Reveal) {
    // The snapshot shows the subtree as it is at this call, so changes made to the view afterwards
    // are not in it.
    animation->setSnapshot(renderSubtree(*this, Screen::mainScreen().scale()));
  }
  Animations::shared().addLayerAnimation(*this, std::move(animation), key);
}

void View::removeAnimationForKey(const std::string& key) { Animations::shared().removeLayerAnimation(*this, key); }

void View::removeAllAnimations() { Animations::shared().removeLayerAnimations(*this); }

ns::Ref<BasicAnimation> View::animationForKey(const std::string& key) const {
  return Animations::shared().layerAnimation(*this, key);
}

std::string View::describe() const {
  int status = 0;
  // typeid on the object gives the derived class, not View. The demangled text is allocated with
  // malloc, hence the free as deleter; when demangling fails, the raw name is printed. Text beyond
  // 255 characters is cut off.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status),
                                             std::free);
  const Rect f = frame();
  char text[256];
  std::snprintf(text, sizeof text, "%s (%g, %g, %g, %g)", status == 0 ? name.get() : typeid(*this).name(), f.origin.x,
                f.origin.y, f.size.width, f.size.height);
  return text;
}

}  // namespace ui
