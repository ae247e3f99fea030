// ZDServerNotificationView: the banner of a notice the server attached to a reply: one line of text
// or two, an optional number with its small icon, and background, status and icon pictures each
// from a packaged image name and a URL. It slides in for 4.0 s once every picture download it
// started has ended (at once when there are none); pictures that come from the cache while it is
// being configured are only counted, so it slides in exactly once. Main thread only.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/ImageView.h"
#include "social/dashboard/banners/ZDNotificationView.h"
#include "social/dashboard/banners/ZDServerNotification.h"

class ZDServerNotificationView : public ZDNotificationView {
 public:
  static constexpr const char* kBackgroundBackupImage = "ZDNotificationBackground.png";
  static constexpr const char* kIconBackupImage = "ZDProfileIconDefaultSelf.png";
  // A stretched background keeps this much of its right end unstretched.
  static constexpr int kBackgroundRightCap = 18;

  static std::string notificationViewName() { return "ServerNotificationView"; }

  // Made by name from its layout.
  ZDServerNotificationView() = default;

  // Nothing for null; otherwise clears the kept default notice of the notice centre at once, loads
  // the banner and configures it with the notice on the next turn, in the view.
  static ns::Ref<ZDServerNotificationView> showServerNotification(ns::Ref<ZDServerNotification> notification,
                                                                  ui::View& view);

  ZDImageView* icon() const { return icon_.get(); }
  ui::Label* twoLineTopLabel() const { return twoLineTopLabel_.get(); }
  ui::Label* twoLineBottomLabel() const { return twoLineBottomLabel_.get(); }
  ui::Label* numberLabel() const { return numberLabel_.get(); }
  ui::ImageView* smallRivezIconForNumber() const { return smallRivezIconForNumber_.get(); }
  void setIcon(ns::Ref<ZDImageView> view) { icon_ = std::move(view); }
  void setTwoLineTopLabel(ns::Ref<ui::Label> label) { twoLineTopLabel_ = std::move(label); }
  void setTwoLineBottomLabel(ns::Ref<ui::Label> label) { twoLineBottomLabel_ = std::move(label); }
  void setNumberLabel(ns::Ref<ui::Label> label) { numberLabel_ = std::move(label); }
  void setSmallRivezIconForNumber(ns::Ref<ui::ImageView> view) { smallRivezIconForNumber_ = std::move(view); }

  int downloadsNeeded() const { return miDownloadsNeeded; }
  int downloadsDone() const { return miDownloadsDone; }

 protected:
  ~ZDServerNotificationView() override = default;

 private:
  void configureServerNotification(const ZDServerNotification& notification, ui::View& view);
  void loadImagesWithNotification(const ZDServerNotification& notification);
  void setImageViewImage(ZDImageView* view, const char* backupImage, const std::string& defaultImageName,
                         const std::string& desiredImageUrl);
  void updateText(const ZDServerNotification& notification);
  void updateNumber(const ZDServerNotification& notification);
  void imageFinishedDownloading(const ns::Value& unused, const ns::Value& unused2);
  void clearDownloadDelegates();

  ns::Ref<ZDImageView> icon_;
  ns::Ref<ui::Label> twoLineTopLabel_;
  ns::Ref<ui::Label> twoLineBottomLabel_;
  ns::Ref<ui::Label> numberLabel_;
  ns::Ref<ui::ImageView> smallRivezIconForNumber_;
  bool settingUpView = false;
  int miDownloadsNeeded = 0;
  int miDownloadsDone = 0;
};
