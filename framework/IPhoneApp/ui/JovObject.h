// JovObject: a node of the 2D interface tree. A node has a local transform built from its anchor
// offset (alignment × dimensions), rotation, scale and position, applied in that order; an
// absolute transform refreshed by Tick; a box in local space; a colour; a visibility flag that
// hides only its own drawing; ordered children; behaviours (touch handling) and functors (timed
// changes). Units are points of the view's content size, origin bottom left, y up.
//
// Ownership: a node owns its children (deleted with it; RemoveObject and RemoveAllObjects hand
// them back to the caller), its behaviours and its functors. A deleted node leaves its parent.
// Ticking: a behaviour's tick (a button's delegate) may add or delete nodes anywhere, this node and
// its ancestors included; the walk passes over what is gone and stops where its own node went.
// Functors: those added during a tick wait for the next one. A functor removed while the functors
// tick (by itself, another one or RemoveAllFunctors) is deleted when the pass ends, so none is
// deleted while it runs; removing them all ends the pass.
// Threads: main thread only.
#pragma once

#include <memory>

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/math/VyrColour.h"
#include "engine/VyrCore/math/VyrMatrix.h"
#include "engine/VyrCore/math/VyrVector3.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "framework/IPhoneApp/ui/MatrixState.h"

class JovBaseBehaviour;
class JovBaseFunctor;
class JovRenderer;

class JovObject {
 public:
  // The four corners in local space: 0 = (0,0), 1 = (width,0), 2 = (0,height), 3 = (width,height).
  struct JovBox {
    VyrVector3 corners[4];

    void CalculateVertPosition(const VyrVector3& dimensions);
    // Edges inclusive; z ignored.
    bool IsPointInside(const VyrVector3& point) const;
    void TransformVerts(const VyrMatrix& matrix);
    float Width() const { return corners[3].x - corners[0].x; }
    float Height() const { return corners[3].y - corners[0].y; }
  };

  // Handed unchanged down the tree while drawing.
  struct JovDrawTraversalState {
    VyrMatrix view;
    VyrMatrix projection;
  };

  JovObject();
  JovObject(const JovObject&) = delete;
  JovObject& operator=(const JovObject&) = delete;
  virtual ~JovObject();

  // Functors, then the absolute transform, then behaviours, then children.
  virtual void Tick(float dt);
  // Expires when this node is deleted: a caller that may delete it (through a delegate) checks it
  // before touching the node again.
  std::weak_ptr<const void> Lifetime() const { return lifetime_; }
  // Outlines the box (when debug drawing is on), then the children's.
  virtual void DrawDebug();
  virtual void AddObject(JovObject* child);
  virtual void RemoveObject(JovObject* child);
  virtual void RemoveAllObjects();
  virtual void Enable();
  virtual void Disable();
  virtual void SetColour(const VyrColour& colour, bool recursive);
  virtual void SetAlpha(float alpha, bool recursive);
  virtual void DrawSpecific(JovDrawTraversalState& state);
  virtual void CalculateArea();

  void SetPosition(const VyrVector3& position);
  void SetScale(const VyrVector3& scale);
  void SetDimensions(const VyrVector3& dimensions);
  void SetAlignment(const VyrVector3& alignment);
  void SetRotation(const VyrVector3& radians);
  void CalculateTransform();

  const VyrVector3& GetPosition() const { return position_; }
  const VyrVector3& GetScale() const { return scale_; }
  const VyrVector3& GetDimensions() const { return dimensions_; }
  const VyrVector3& GetAlignment() const { return alignment_; }
  const VyrVector3& GetRotation() const { return rotation_; }
  const VyrColour& GetColour() const { return colour_; }
  const VyrMatrix& GetLocalTransform() const { return local_transform_; }
  const VyrMatrix& GetAbsoluteTransform() const { return absolute_transform_; }
  const JovBox& GetBox() const { return box_; }
  JovObject* GetParent() const { return parent_; }
  // The child at `index`, or null when out of range.
  JovObject* GetObject(int index) const;
  int GetNumberOfObjects() const { return static_cast<int>(children_.size()); }

  const VyrString& GetName() const { return name_; }
  void SetName(const VyrString& name) { name_ = name; }
  bool IsVisible() const { return visible_; }
  void SetVisible(bool visible, bool recursive);
  void SetChildrenVisible(bool visible, bool recursive);
  void SetChildrenActive(bool active);
  void SetDebugDraw(bool debug_draw) { debug_draw_ = debug_draw; }

  // Takes ownership; ticks from the next Tick on.
  void AddFunctor(JovBaseFunctor* functor);
  void RemoveFunctor(JovBaseFunctor* functor);
  void RemoveAllFunctors();
  int GetNumberOfFunctors() const { return static_cast<int>(functors_.size()); }
  // Functors added since the last tick (they start with the next).
  int GetNumberOfPendingFunctors() const { return static_cast<int>(pending_functors_.size()); }
  // Takes ownership.
  void AddBehaviour(JovBaseBehaviour* behaviour);
  void RemoveAllBehaviours();
  int GetNumberOfBehaviours() const { return static_cast<int>(behaviours_.size()); }
  // The behaviour at `index` in the order added, or null when out of range.
  JovBaseBehaviour* GetBehaviour(int index) const;

  // Own drawing when visible, then the children's, whether or not this node is visible.
  void Draw(JovDrawTraversalState& state);
  void DrawChildren(JovDrawTraversalState& state);
  // Draws a root as its screen does: viewport and client state, the process's renderer (picked by
  // GL ES version on first use), then the tree with the interface's view and projection. The caller
  // sets blending.
  void DrawTopLevelObject();
  // The renderer drawables use (null until one is set or DrawTopLevelObject picks one).
  static JovRenderer* GetCurrentRenderer();
  // Replaces the process's renderer (tests, and a context made again).
  static void SetCurrentRenderer(std::unique_ptr<JovRenderer> renderer);

 protected:
  // The node's matrices as a renderer takes them.
  MatrixState MatrixStateFor(const JovDrawTraversalState& state) const {
    return {absolute_transform_, state.view, state.projection};
  }
  VyrMatrix& MutableAbsoluteTransform() { return absolute_transform_; }
  // The colour as last stored (subclasses clamp it).
  void StoreColour(const VyrColour& colour) { colour_ = colour; }

 private:
  void TickFunctors(float dt);
  // False when a behaviour's tick deleted this node (`alive` expired).
  bool TickBehaviours(float dt, const std::weak_ptr<const void>& alive);
  // Deletes now, or at the end of the functor pass when one is running.
  void RetireFunctor(JovBaseFunctor* functor);

  bool visible_ = true;
  bool debug_draw_ = false;
  VyrString name_;
  VyrMatrix local_transform_;
  VyrMatrix absolute_transform_;
  VyrVector3 dimensions_;
  VyrVector3 alignment_;
  VyrMatrix rotation_matrix_;
  VyrVector3 scale_{1.0f, 1.0f, 1.0f};
  VyrVector3 position_;
  VyrVector3 rotation_;
  VyrColour colour_{1.0f, 1.0f, 1.0f, 1.0f};
  JovBox box_;
  JovObject* parent_ = nullptr;
  VyrVector<JovObject*> children_{-1};
  VyrVector<JovBaseBehaviour*> behaviours_{-1};
  VyrVector<JovBaseFunctor*> functors_{-1};
  VyrVector<JovBaseFunctor*> pending_functors_{-1};
  VyrVector<JovBaseFunctor*> finished_functors_{-1};
  VyrVector<JovBaseFunctor*> retired_functors_{-1};
  bool ticking_functors_ = false;
  std::shared_ptr<bool> lifetime_ = std::make_shared<bool>(true);
};
