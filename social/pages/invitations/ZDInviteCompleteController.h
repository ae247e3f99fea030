// ZDInviteCompleteController: the invite flow's confirmation page ("InviteComplete"): the message
// page with the framed invite icon. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/ImageView.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/dashboard/pages/ZDShowMessageAndReturnController.h"

// Extends the message page with an icon and its frame, both held by counted references. The
// getters lend plain pointers, which are null until the matching setter has run, so callers check
// them.
class ZDInviteCompleteController final : public ZDShowMessageAndReturnController {
 public:
  static ns::Ref<ZDInviteCompleteController> page();

  ui::ImageView* inviteIconFrame() const { return mInviteIconFrame.get(); }
  void setInviteIconFrame(ns::Ref<ui::ImageView> view) { mInviteIconFrame = std::move(view); }
  ZDImageView* inviteIcon() const { return mInviteIcon.get(); }
  void setInviteIcon(ns::Ref<ZDImageView> view) { mInviteIcon = std::move(view); }

 protected:
  void viewDidLoad() override;

 private:
  // Private, like the destructor: pages come from page() and live as long as a reference to them
  // does.
  ZDInviteCompleteController();
  ~ZDInviteCompleteController() override = default;

  ns::Ref<ui::ImageView> mInviteIconFrame;
  ns::Ref<ZDImageView> mInviteIcon;
};
