// The recorded application icon badge.
#include "platform/ui/system/ApplicationIconBadge.h"

namespace ui {

ApplicationIconBadge& ApplicationIconBadge::shared() {
  static ApplicationIconBadge badge;
  return badge;
}

}  // namespace ui
