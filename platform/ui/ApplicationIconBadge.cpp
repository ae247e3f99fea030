// The recorded application icon badge.
#include "ui/ApplicationIconBadge.h"

namespace ui {

ApplicationIconBadge& ApplicationIconBadge::shared() {
  static ApplicationIconBadge badge;
  return badge;
}

}  // namespace ui
