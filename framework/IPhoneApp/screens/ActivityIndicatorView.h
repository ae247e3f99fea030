// ActivityIndicatorView: the busy box of the more-games page: a large white spinner centred in a
// clear view that takes no touches; whoever shows it fades its alpha. (Its rounded, translucent
// black backing is drawn once the interface layer draws.) Main thread only.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/views/View.h"

class ActivityIndicatorView : public ui::View {
 public:
  explicit ActivityIndicatorView(ui::Rect frame);

  ui::ActivityIndicatorView& activityView() const { return *activityView_; }

 private:
  ns::Ref<ui::ActivityIndicatorView> activityView_;
};
