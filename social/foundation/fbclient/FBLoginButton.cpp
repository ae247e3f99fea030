// FBLoginButton: images by connection, style and highlight; tap to log in or out.
#include "social/foundation/fbclient/FBLoginButton.h"

#include "social/foundation/fbclient/FBLoginDialog.h"

// Keeps a button's picture in step with a session: the session, the style and the highlight each
// lead to updateImage, which picks the image anew from all three. The button is a delegate of the
// session it holds, so setSession must leave the old one before joining the new one. Here the
// session is set before the sizing, because an empty frame is sized from the image that setSession
// chooses.
FBLoginButton::FBLoginButton(ui::Rect frame) : ui::Control(frame), imageView_(ns::make<ui::ImageView>()) {
  imageView_->setContentMode(ui::ContentMode::Center);
  addSubview(imageView_);
  setBackgroundColour(ui::Colour::clear());
  // The button owns this action, so a strong reference in it would keep the button alive for good.
  ns::Weak<FBLoginButton> weak(this);
  addAction(
      [weak](ui::Control&, unsigned) {
        if (ns::Ref<FBLoginButton> button = weak.lock()) button->touchUpInside();
      },
      ui::kControlEventTouchUpInside);
  setSession(FBSession::session());
  if (frame.isEmpty()) sizeToFitContent();
}

FBLoginButton::~FBLoginButton() {
  // The session may be shared and outlive the button, so its delegate entry must go first.
  if (session_) session_->removeDelegate(this);
}

void FBLoginButton::setStyle(int style) {
  style_ = style;
  updateImage();
}

void FBLoginButton::setSession(ns::Ref<FBSession> session) {
  if (session_) session_->removeDelegate(this);
  session_ = std::move(session);
  if (session_) session_->addDelegate(this);
  updateImage();
}

std::string FBLoginButton::accessibilityLabel() const {
  return session_ && session_->isConnected() ? "Disconnect from Facebook" : "Connect to Facebook";
}

void FBLoginButton::setHighlighted(bool highlighted) {
  ui::Control::setHighlighted(highlighted);
  updateImage();
}

ui::Size FBLoginButton::sizeThatFits(ui::Size) const {
  const ns::Ref<ui::Image>& image = imageView_->image();
  return image ? image->size() : ui::Size{};
}

void FBLoginButton::layoutSubviews() { imageView_->setFrame(bounds()); }

void FBLoginButton::touchUpInside() {
  if (!session_) return;
  if (session_->isConnected()) {
    session_->logout();
  } else {
    // The temporary reference ends with this statement; from then on the window keeps the dialog
    // alive.
    ns::make<FBLoginDialog>(session_.get())->show();
  }
}

void FBLoginButton::updateImage() {
  const bool down = isHighlighted();
  if (session_ && session_->isConnected()) {
    imageName_ = down ? "FBClient.bundle/images/logout_down.png" : "FBClient.bundle/images/logout.png";
  } else if (style_ == kStyleNormal) {
    imageName_ = down ? "FBClient.bundle/images/login_down.png" : "FBClient.bundle/images/login.png";
  } else if (style_ == kStyleWide) {
    imageName_ = down ? "FBClient.bundle/images/login2_down.png" : "FBClient.bundle/images/login2.png";
  } else {
    // Clearing the name also clears the picture below, and sizeThatFits then gives a zero size.
    imageName_.reset();
  }
  imageView_->setImage(imageName_ ? ui::Image::imageNamed(*imageName_) : nullptr);
}
