// FBLoginButton: a ready-made connect/disconnect button for a Facebook session. It shows the login
// image while the session is not connected and the logout image while it is (style 0 normal, 1 wide;
// highlighted variants while touched), follows logins and logouts made elsewhere, logs out when
// tapped while connected and otherwise shows a login dialog. The session is retained; the button
// leaves its delegates when the session changes or the button goes. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/controls/Control.h"
#include "platform/ui/drawing/ImageView.h"
#include "social/foundation/fbclient/FBSession.h"

class FBLoginButton : public ui::Control, public FBSessionDelegate {
 public:
  enum Style : int { kStyleNormal = 0, kStyleWide = 1 };

  // A button on the shared session; an empty frame takes the image's size.
  explicit FBLoginButton(ui::Rect frame = {});

  int style() const { return style_; }
  void setStyle(int style);
  const ns::Ref<FBSession>& session() const { return session_; }
  void setSession(ns::Ref<FBSession> session);
  // The image shown: its name under "FBClient.bundle/images/", none for an unknown style.
  const std::optional<std::string>& imageName() const { return imageName_; }
  // "Disconnect from Facebook" while connected, else "Connect to Facebook".
  std::string accessibilityLabel() const;

  void setHighlighted(bool highlighted) override;
  ui::Size sizeThatFits(ui::Size size) const override;
  void layoutSubviews() override;

 protected:
  ~FBLoginButton() override;

 private:
  void sessionDidLogin(FBSession&, uint64_t) override { updateImage(); }
  void sessionDidLogout(FBSession&) override { updateImage(); }
  void touchUpInside();
  void updateImage();

  int style_ = kStyleNormal;
  ns::Ref<FBSession> session_;
  ns::Ref<ui::ImageView> imageView_;
  std::optional<std::string> imageName_;
};
