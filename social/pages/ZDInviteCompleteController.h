// ZDInviteCompleteController: the invite flow's confirmation page ("InviteComplete"): the message
// page with the framed invite icon. Main thread.
#pragma once

#include "ns/Ref.h"
#include "ui/ImageView.h"
#include "ui/ZDImageView.h"
#include "ui/ZDShowMessageAndReturnController.h"

// Adds two image outlets, the frame and the icon, to the message page. The page holds a reference
// to both and hands them to the invite helper in viewDidLoad(), so they have to be set before
// that.
class ZDInviteCompleteController final : public ZDShowMessageAndReturnController {
 public:
  static ns::Ref<ZDInviteCompleteController> page();

  // Borrowed from the page's own reference, and null until the outlet is set.
  ui::ImageView* inviteIconFrame() const { return mInviteIconFrame.get(); }
  void setInviteIconFrame(ns::Ref<ui::ImageView> view) { mInviteIconFrame = std::move(view); }
  ZDImageView* inviteIcon() const { return mInviteIcon.get(); }
  void setInviteIcon(ns::Ref<ZDImageView> view) { mInviteIcon = std::move(view); }

 protected:
  void viewDidLoad() override;

 private:
  ZDInviteCompleteController();
  ~ZDInviteCompleteController() override = default;

  ns::Ref<ui::ImageView> mInviteIconFrame;
  ns::Ref<ZDImageView> mInviteIcon;
};
