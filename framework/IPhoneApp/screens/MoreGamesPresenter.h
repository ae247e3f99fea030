// MoreGamesPresenter: what the more-games page needs of the view controller that presents it (the
// application shell's): the rectangle the page may cover, the content scale for the game's
// navigation bar, and a way to close the page.
#pragma once

#include "platform/ui/views/Geometry.h"

class MoreGamesPresenter {
 public:
  // The presenter's view rectangle, in points.
  virtual ui::Rect calculateViewBounds() const = 0;
  // Points of the navigation bar per point of the page.
  virtual double contentScale() const = 0;
  // Closes the page (dismisses it).
  virtual void hideMoreGamesBrowser() = 0;

 protected:
  ~MoreGamesPresenter() = default;
};
