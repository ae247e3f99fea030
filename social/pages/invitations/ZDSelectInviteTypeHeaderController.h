// ZDSelectInviteTypeHeaderController: the invite-type page's header ("SelectInviteTypeHeader"):
// the framed invite icon and what the sender gets for inviting. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ViewController.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/dashboard/tables/ZDTableControllerHelper.h"

class ZDSelectInviteTypeHeaderController final : public ui::ViewController, public ZDTableControllerHeader {
 public:
  static constexpr double kBottomMargin = 10;

  explicit ZDSelectInviteTypeHeaderController(std::string viewLayoutName)
      : ui::ViewController(std::move(viewLayoutName)) {}

  void resizeView(ui::View& view) override;

  ui::ImageView* inviteIconFrame() const { return mInviteIconFrame.get(); }
  void setInviteIconFrame(ns::Ref<ui::ImageView> view) { mInviteIconFrame = std::move(view); }
  ZDImageView* inviteIcon() const { return mInviteIcon.get(); }
  void setInviteIcon(ns::Ref<ZDImageView> view) { mInviteIcon = std::move(view); }
  ui::Label* enticeLabel() const { return mEnticeLabel.get(); }
  void setEnticeLabel(ns::Ref<ui::Label> label) { mEnticeLabel = std::move(label); }

 protected:
  // The outlets are there once the view has loaded.
  void viewDidLoad() override;

 private:
  ~ZDSelectInviteTypeHeaderController() override = default;

  ns::Ref<ui::ImageView> mInviteIconFrame;
  ns::Ref<ZDImageView> mInviteIcon;
  ns::Ref<ui::Label> mEnticeLabel;
};
