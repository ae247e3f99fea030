// ZDTouchReceiverView: an invisible view that tells its delegate of single taps. Main thread.
#pragma once

#include <vector>

#include "platform/ui/views/Touch.h"
#include "platform/ui/views/View.h"

class ZDTouchReceiverView;

class ZDTouchReceiverDelegate {
 public:
  // Optional: a delegate that leaves it out ignores taps.
  virtual void touchReceiverWasTapped(ZDTouchReceiverView& /*view*/) {}

 protected:
  ~ZDTouchReceiverDelegate() = default;
};

class ZDTouchReceiverView final : public ui::View {
 public:
  explicit ZDTouchReceiverView(ui::Rect frame = {}) : ui::View(frame) {}

  // Not retained.
  ZDTouchReceiverDelegate* delegate() const { return delegate_; }
  void setDelegate(ZDTouchReceiverDelegate* delegate) { delegate_ = delegate; }

  void touchesEnded(const std::vector<ui::Touch>& touches) override;

 private:
  ~ZDTouchReceiverView() override = default;

  ZDTouchReceiverDelegate* delegate_ = nullptr;
};
