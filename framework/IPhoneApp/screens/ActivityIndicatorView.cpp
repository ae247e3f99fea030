// The more-games busy box.
#include "framework/IPhoneApp/screens/ActivityIndicatorView.h"

// Centres the spinner once, from the bounds the given frame yields, and leaves starting and
// stopping it to callers through activityView().
ActivityIndicatorView::ActivityIndicatorView(ui::Rect frame)
    : ui::View(frame),
      activityView_(ns::make<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::WhiteLarge)) {
  activityView_->setCenter(bounds().center());
  addSubview(activityView_);
  setBackgroundColour(ui::Colour::clear());
  setOpaque(false);
  setUserInteractionEnabled(false);
}
