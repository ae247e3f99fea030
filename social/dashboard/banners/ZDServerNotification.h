// ZDServerNotification: a notice the server attached to a reply ("server_notification"): its one or
// two lines of text, an optional number, and for each of the banner's background, icon and status
// pictures a packaged image name and a URL. Every field is text; an empty one is absent. The flag
// and the two tap fields are kept for callers and acted on by nothing here. Main thread.
#pragma once

#include <string>

#include "social/services/resources/ZDResource.h"
#include "social/services/resources/ZDResourceClass.h"

class ZDServerNotification : public ZDResource {
 public:
  // The class object, registered by ZDRegisterUserInterface.
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  const std::string& showDefaultNotification() const { return showDefaultNotification_; }
  void setShowDefaultNotification(const std::string& flag) { showDefaultNotification_ = flag; }
  // The first line, or the only one.
  const std::string& text() const { return text_; }
  void setText(const std::string& text) { text_ = text; }
  // The second line.
  const std::string& detail() const { return detail_; }
  void setDetail(const std::string& detail) { detail_ = detail; }
  const std::string& backgroundDefaultImage() const { return backgroundDefaultImage_; }
  void setBackgroundDefaultImage(const std::string& name) { backgroundDefaultImage_ = name; }
  const std::string& backgroundImage() const { return backgroundImage_; }
  void setBackgroundImage(const std::string& url) { backgroundImage_ = url; }
  const std::string& iconDefaultImage() const { return iconDefaultImage_; }
  void setIconDefaultImage(const std::string& name) { iconDefaultImage_ = name; }
  const std::string& iconImage() const { return iconImage_; }
  void setIconImage(const std::string& url) { iconImage_ = url; }
  const std::string& statusDefaultImage() const { return statusDefaultImage_; }
  void setStatusDefaultImage(const std::string& name) { statusDefaultImage_ = name; }
  const std::string& statusImage() const { return statusImage_; }
  void setStatusImage(const std::string& url) { statusImage_ = url; }
  // The number label's text.
  const std::string& score() const { return score_; }
  void setScore(const std::string& score) { score_ = score; }
  const std::string& inputTab() const { return inputTab_; }
  void setInputTab(const std::string& tab) { inputTab_ = tab; }
  const std::string& inputControllerName() const { return inputControllerName_; }
  void setInputControllerName(const std::string& name) { inputControllerName_ = name; }

 protected:
  ~ZDServerNotification() override = default;

 private:
  std::string showDefaultNotification_;
  std::string text_;
  std::string detail_;
  std::string backgroundDefaultImage_;
  std::string backgroundImage_;
  std::string iconDefaultImage_;
  std::string iconImage_;
  std::string statusDefaultImage_;
  std::string statusImage_;
  std::string score_;
  std::string inputTab_;
  std::string inputControllerName_;
};
