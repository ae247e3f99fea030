// The recorded network-activity indicator.
#include "platform/ui/system/NetworkActivityIndicator.h"

namespace ui {

NetworkActivityIndicator& NetworkActivityIndicator::shared() {
  static NetworkActivityIndicator indicator;
  return indicator;
}

void NetworkActivityIndicator::setVisible(bool visible) {
  // Counts changes from hidden to showing, not calls: true, true, false, true adds 2.
  if (visible && !visible_) ++timesShown_;
  visible_ = visible;
}

}  // namespace ui
