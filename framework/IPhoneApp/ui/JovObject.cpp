// JovObject: transforms, the tree, functor and behaviour passes, drawing order.
#include "framework/IPhoneApp/ui/JovObject.h"

#include <GLES/gl.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/IPhoneApp/functors/JovBaseFunctor.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "framework/IPhoneApp/ui/JovHelperFunctions.h"
#include "framework/IPhoneApp/ui/JovRenderer.h"
#include "framework/IPhoneApp/widgets/JovBaseBehaviour.h"

namespace {

// One renderer serves all nodes. Holding it in a function-local static means it is set up on first
// use, whatever the order of static initialisation.
std::unique_ptr<JovRenderer>& CurrentRenderer() {
  static std::unique_ptr<JovRenderer> renderer;
  return renderer;
}

// Removes one occurrence and reports whether there was one, so callers act only on items that were
// really in the list.
template <typename T>
bool EraseFirst(VyrVector<T*>& list, T* item) {
  const auto found = std::find(list.begin(), list.end(), item);
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

}  // namespace

// The corner order is bottom left, bottom right, top left, top right with y up. JovImage's
// triangles, IsPointInside and the debug outline depend on it.
void JovObject::JovBox::CalculateVertPosition(const VyrVector3& dimensions) {
  corners[0] = VyrVector3(0.0f, 0.0f, 0.0f);
  corners[1] = VyrVector3(dimensions.x, 0.0f, 0.0f);
  corners[2] = VyrVector3(0.0f, dimensions.y, 0.0f);
  corners[3] = VyrVector3(dimensions.x, dimensions.y, 0.0f);
}

// Edges count as inside and z is ignored. The test reads just corners 0 and 3, so it needs an
// upright box with corner 0 at the lower left, as moving and positive scaling keep it.
bool JovObject::JovBox::IsPointInside(const VyrVector3& point) const {
  return corners[0].x <= point.x && point.x <= corners[3].x && corners[0].y <= point.y &&
         point.y <= corners[3].y;
}

void JovObject::JovBox::TransformVerts(const VyrMatrix& matrix) {
  for (VyrVector3& corner : corners) corner = matrix.TransformPos(corner);
}

// During construction the virtual CalculateArea resolves to this class's version, so a derived
// class's vertices are not touched before they exist.
JovObject::JovObject() { CalculateTransform(); }

JovObject::~JovObject() {
  // Expiring the lifetime first lets a Tick of this node that is still on the call stack see that
  // the node is gone.
  lifetime_.reset();
  RemoveAllFunctors();
  RemoveAllBehaviours();
  // Last to first; each child is out of the list before it goes, so it does not look for this node.
  while (!children_.empty()) {
    JovObject* child = children_.back();
    children_.pop_back();
    child->parent_ = nullptr;
    delete child;
  }
  // A node deleted on its own leaves its parent's list, so the parent keeps no pointer to it.
  if (parent_ != nullptr) parent_->RemoveObject(this);
}

JovRenderer* JovObject::GetCurrentRenderer() { return CurrentRenderer().get(); }

// Replaces and destroys the previous renderer. After a null one, the next DrawTopLevelObject
// creates a renderer again.
void JovObject::SetCurrentRenderer(std::unique_ptr<JovRenderer> renderer) {
  CurrentRenderer() = std::move(renderer);
}

void JovObject::SetPosition(const VyrVector3& position) {
  position_ = position;
  CalculateTransform();
}

void JovObject::SetScale(const VyrVector3& scale) {
  scale_ = scale;
  CalculateTransform();
}

void JovObject::SetDimensions(const VyrVector3& dimensions) {
  dimensions_ = dimensions;
  CalculateTransform();
}

void JovObject::SetAlignment(const VyrVector3& alignment) {
  alignment_ = alignment;
  CalculateTransform();
}

void JovObject::SetRotation(const VyrVector3& radians) {
  rotation_ = radians;
  // The rotation matrix is kept, so changes of position, scale or size do not compute it again.
  rotation_matrix_.RotMatrix(radians.x, radians.y, radians.z);
  CalculateTransform();
}

// Factors act from left to right: the alignment point moves to the origin, the box turns and
// scales about it, then goes to its position. A 100-wide box with alignment 0.5 at x = 160 spans
// 110 to 210. Only the local transform changes here; the absolute one follows in the next Tick.
void JovObject::CalculateTransform() {
  VyrMatrix anchor;
  anchor.TransMatrix(-dimensions_.x * alignment_.x, -dimensions_.y * alignment_.y, 0.0f);
  VyrMatrix scale;
  scale.ScaleMatrix(scale_.x, scale_.y, scale_.z);
  VyrMatrix position;
  position.TransMatrix(position_.x, position_.y, position_.z);
  local_transform_ = anchor * rotation_matrix_ * scale * position;
  CalculateArea();
}

// The box stays in the node's own space with corner 0 at the origin; alignment and position live
// in the transform alone.
void JovObject::CalculateArea() { box_.CalculateVertPosition(dimensions_); }

JovObject* JovObject::GetObject(int index) const {
  if (index < 0 || index >= GetNumberOfObjects()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

// The node now owns the child and deletes it in its destructor. The child must not be null and
// should have no parent, because it is not taken out of another node's list.
void JovObject::AddObject(JovObject* child) {
  children_.push_back(child);
  child->parent_ = this;
}

// Detaches without deleting, so ownership goes back to the caller. A node that is not a child here
// is left alone.
void JovObject::RemoveObject(JovObject* child) {
  if (EraseFirst(children_, child)) child->parent_ = nullptr;
}

// The children are detached and not deleted; whoever calls this must hold on to them.
void JovObject::RemoveAllObjects() {
  for (JovObject* child : children_) child->parent_ = nullptr;
  children_.clear();
}

void JovObject::Enable() {
  for (JovBaseBehaviour* behaviour : behaviours_) behaviour->Enable();
}

void JovObject::Disable() {
  for (JovBaseBehaviour* behaviour : behaviours_) behaviour->Disable();
}

// Enable and Disable reach only a node's own behaviours, so this walks the whole subtree below the
// node and leaves the node itself as it is.
void JovObject::SetChildrenActive(bool active) {
  for (JovObject* child : children_) {
    if (active) {
      child->Enable();
    } else {
      child->Disable();
    }
    child->SetChildrenActive(active);
  }
}

void JovObject::SetVisible(bool visible, bool recursive) {
  visible_ = visible;
  if (recursive) SetChildrenVisible(visible, true);
}

void JovObject::SetChildrenVisible(bool visible, bool recursive) {
  for (JovObject* child : children_) {
    // Passing false keeps SetVisible from descending too, so the recursion below sets each node
    // once.
    child->SetVisible(visible, false);
    if (recursive) child->SetChildrenVisible(visible, true);
  }
}

void JovObject::SetColour(const VyrColour& colour, bool recursive) {
  colour_ = colour;
  if (!recursive) return;
  for (JovObject* child : children_) child->SetColour(colour, true);
}

// With `recursive`, the whole colour goes down the tree: descendants take this node's red, green
// and blue along with the alpha.
void JovObject::SetAlpha(float alpha, bool recursive) {
  VyrColour colour = colour_;
  colour.a = alpha;
  SetColour(colour, recursive);
}

// A new functor waits in the pending list until the next TickFunctors, so adding one during a tick
// does not change the list being walked. The node owns it from here.
void JovObject::AddFunctor(JovBaseFunctor* functor) { pending_functors_.push_back(functor); }

// Searches the functors that have already started; RemoveAllFunctors also covers the pending ones.
void JovObject::RemoveFunctor(JovBaseFunctor* functor) {
  if (EraseFirst(functors_, functor)) RetireFunctor(functor);
}

void JovObject::RemoveAllFunctors() {
  for (JovBaseFunctor* functor : functors_) RetireFunctor(functor);
  for (JovBaseFunctor* functor : pending_functors_) RetireFunctor(functor);
  functors_.clear();
  pending_functors_.clear();
}

// A functor may remove itself, or another, from inside its own Tick. Deleting it then would
// destroy an object whose method is still running, so it is parked until the walk is over.
void JovObject::RetireFunctor(JovBaseFunctor* functor) {
  if (ticking_functors_) {
    retired_functors_.push_back(functor);
  } else {
    delete functor;
  }
}

void JovObject::AddBehaviour(JovBaseBehaviour* behaviour) { behaviours_.push_back(behaviour); }

JovBaseBehaviour* JovObject::GetBehaviour(int index) const {
  if (index < 0 || index >= GetNumberOfBehaviours()) return nullptr;
  return behaviours_[static_cast<std::size_t>(index)];
}

void JovObject::RemoveAllBehaviours() {
  for (auto it = behaviours_.rbegin(); it != behaviours_.rend(); ++it) delete *it;
  behaviours_.clear();
}

// The order matters: functors move the node first, then the absolute transform is built, then
// behaviours run with the current placement. Children come last because they multiply by this
// node's absolute transform.
void JovObject::Tick(float dt) {
  const std::weak_ptr<const void> alive = Lifetime();
  TickFunctors(dt);
  absolute_transform_ =
      parent_ != nullptr ? local_transform_ * parent_->absolute_transform_ : local_transform_;
  if (!TickBehaviours(dt, alive)) return;
  // Over a copy: a tick may add or delete children (a button's delegate changing its screen). Those
  // added start with the next tick; those gone are passed over. A child is known by its lifetime, not
  // its address, which a node added in the meantime may have taken over.
  std::vector<std::pair<JovObject*, std::weak_ptr<const void>>> children;
  children.reserve(children_.size());
  for (JovObject* child : children_) children.emplace_back(child, child->Lifetime());
  for (const auto& [child, child_alive] : children) {
    // The expiry test must come first, as reading `parent_` of a deleted child would be invalid.
    // The second test passes over children that were removed or moved elsewhere during this walk.
    if (child_alive.expired() || child->parent_ != this) continue;
    child->Tick(dt);
    // A child's tick may have deleted this node, after which no member may be touched.
    if (alive.expired()) return;
  }
}

void JovObject::TickFunctors(float dt) {
  functors_.insert(functors_.end(), pending_functors_.begin(), pending_functors_.end());
  pending_functors_.clear();
  ticking_functors_ = true;
  const std::size_t count = functors_.size();
  // The size is checked again on each step because a functor may take others out of the list while
  // it runs.
  for (std::size_t i = 0; i < count && i < functors_.size(); ++i) {
    JovBaseFunctor* functor = functors_[i];
    const bool finished = functor->Tick(dt, this);
    // An empty list means the functor that just ran cleared it. The finished ones were retired
    // along with the rest, so they must not be removed again below.
    if (functors_.empty()) {
      finished_functors_.clear();
      break;
    }
    if (finished) finished_functors_.push_back(functor);
  }
  // The flag has to go off before the next loop, so that RemoveFunctor deletes finished functors
  // at once. One that was already removed during the walk is not found there and is deleted once,
  // from the retired list.
  ticking_functors_ = false;
  for (JovBaseFunctor* functor : finished_functors_) RemoveFunctor(functor);
  finished_functors_.clear();
  for (JovBaseFunctor* functor : retired_functors_) delete functor;
  retired_functors_.clear();
}

bool JovObject::TickBehaviours(float dt, const std::weak_ptr<const void>& alive) {
  // By index up to the count before the walk: behaviours a tick adds start with the next one.
  const std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count && i < behaviours_.size(); ++i) {
    behaviours_[i]->Tick(dt);
    // Checked before the loop condition reads `behaviours_` again, since a behaviour's tick may
    // delete the node. False tells Tick to stop as well.
    if (alive.expired()) return false;
  }
  return true;
}

// Visibility covers only the node's own drawing: children of a hidden node are still drawn. Hiding
// a whole subtree takes SetVisible with `recursive` set.
void JovObject::Draw(JovDrawTraversalState& state) {
  if (visible_) DrawSpecific(state);
  DrawChildren(state);
}

// Children draw after their parent and in list order; with the depth test off, later ones cover
// earlier ones.
void JovObject::DrawChildren(JovDrawTraversalState& state) {
  for (JovObject* child : children_) child->Draw(state);
}

void JovObject::DrawSpecific(JovDrawTraversalState& /*state*/) {}

// Entry point for the root of a tree. The renderer is chosen on the first draw and then kept, and
// any version other than 2 counts as ES 1. Placement comes from the last Tick, so a tree should be
// ticked before it is drawn.
void JovObject::DrawTopLevelObject() {
  const bool gl_es1 = IPhoneApplication::GetOpenGLVersion() != 2;
  if (CurrentRenderer() == nullptr) CurrentRenderer() = gl_es1 ? GetJovRendererGL1() : GetJovRendererGL2();
  const VyrPoint<float> origin = IPhoneApplication::GetViewportOrigin();
  const VyrPoint<float> size = IPhoneApplication::GetFramebufferSize();
  glViewport(static_cast<GLint>(origin.x), static_cast<GLint>(origin.y), static_cast<GLsizei>(size.x),
             static_cast<GLsizei>(size.y));
  glDisable(GL_DEPTH_TEST);
  // Texturing switches and client arrays exist only in the fixed-function pipeline.
  if (gl_es1) {
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  JovDrawTraversalState state{JovHelperFunctions::CreateViewMatrix(),
                              JovHelperFunctions::CreateProjectionMatrix()};
  CurrentRenderer()->BeginRendering();
  Draw(state);
  // The vertex array stays enabled; only the colour and texture coordinate arrays are switched
  // off.
  if (gl_es1) {
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
}

void JovObject::DrawDebug() {
  if (debug_draw_) {
    // Corners 2, 3, 1, 0 and 2 again go once round the box and close the outline, hence five
    // points.
    const GLfloat strip[] = {box_.corners[2].x, box_.corners[2].y, box_.corners[3].x, box_.corners[3].y,
                             box_.corners[1].x, box_.corners[1].y, box_.corners[0].x, box_.corners[0].y,
                             box_.corners[2].x, box_.corners[2].y};
    // These are fixed-function calls, so the outline needs an ES 1 context. The absolute transform
    // replaces the model-view matrix, and the push and pop around it restore the caller's.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadMatrixf(absolute_transform_.m);
    glColor4f(1.0f, 0.0f, 1.0f, 1.0f);
    glLineWidth(1.0f);
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, strip);
    glDrawArrays(GL_LINE_STRIP, 0, 5);
    glPopMatrix();
  }
  // Children are visited even when this node's own outline is off. An override may end the walk,
  // as JovLabel's empty one does for everything below a label.
  for (JovObject* child : children_) child->DrawDebug();
}
