// The status bar across system versions.
#include "social/core/views/ApplicationZuraDuzav.h"

#include "social/core/device/ZDSystemVersion.h"

namespace ApplicationZuraDuzav {

// Chooses between two setHidden overloads by the type of the last argument, an animation style or
// a plain flag; the hidden value passes through unchanged.
void ZDhideStatusBar(ui::StatusBar& statusBar, bool hidden, bool animated) {
  if (is3Point2SystemVersion()) {
    statusBar.setHidden(hidden, animated ? ui::StatusBarAnimation::Fade : ui::StatusBarAnimation::None);
  } else {
    statusBar.setHidden(hidden, animated);
  }
}

}  // namespace ApplicationZuraDuzav
