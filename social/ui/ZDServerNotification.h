// ZDServerNotification: a notice the server attached to a reply ("server_notification"). This least
// form keeps the notice's text; the notice centre shows it.
#pragma once

#include <string>

#include "services/ZDResource.h"
#include "services/ZDResourceClass.h"

class ZDServerNotification : public ZDResource {
 public:
  // The class object, registered by ZDRegisterUserInterface.
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  const std::string& text() const { return text_; }
  void setText(const std::string& text) { text_ = text; }

 protected:
  ~ZDServerNotification() override = default;

 private:
  std::string text_;
};
