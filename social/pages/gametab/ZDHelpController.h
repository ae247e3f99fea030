// ZDHelpController: the dashboard's help, the service's web page "help.iphone" titled "Help" (page
// "Help"). Main thread.
#pragma once

#include <string>

#include "social/dashboard/web/ZDWebViewController.h"

class ZDHelpController final : public ZDWebViewController {
 public:
  static ns::Ref<ZDHelpController> page() { return ns::Ref<ZDHelpController>::adopt(new ZDHelpController()); }

  std::string getAction() override { return "help.iphone"; }
  std::string getTitle() override { return "Help"; }

 private:
  ZDHelpController() = default;
  ~ZDHelpController() override = default;
};
