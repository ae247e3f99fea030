// ui::Damage: what of a view tree changed since each compositor last drew it, in the top view's
// bounds coordinates (points). The top view of a tree holds one from the first time a compositor
// draws it; each change that alters the picture adds its area to every compositor's share, and a
// compositor takes its share before it draws. A compositor without a share (a new one, or the tree
// was taken into another) draws everything. Each share is one bounding rectangle: two far-apart
// changes redraw what lies between them, which costs time but never leaves a stale pixel.
//
// Main thread only.
#pragma once

#include <vector>

#include "platform/ui/views/Geometry.h"

namespace ui {

// A changed area: nothing, a rectangle, or everything (also what a change that cannot be bounded,
// such as a non-finite position, marks).
class DirtyArea {
 public:
  static DirtyArea everything();

  void add(const Rect& rect);
  void addEverything() { everything_ = true; }
  bool isClean() const { return !everything_ && !hasRect_; }
  bool isEverything() const { return everything_; }
  // The bounding rectangle of what changed; meaningful when neither clean nor everything.
  const Rect& rect() const { return rect_; }

 private:
  bool everything_ = false;
  bool hasRect_ = false;
  Rect rect_;
};

class Damage {
 public:
  void add(const Rect& rect);
  void addEverything();
  // The consumer's area since its last take (everything when it had no share yet); it keeps an
  // empty share from now on.
  DirtyArea take(const void* consumer);
  // Drops the consumer's share.
  void forget(const void* consumer);

 private:
  struct Share {
    const void* consumer;
    DirtyArea area;
  };
  std::vector<Share> shares_;
};

}  // namespace ui
