// ZDBootstrapPageBase: the page that logs in after the approval (page "DoBootstrap") as the facade
// drives it. The pages supply the class; the page runs the bootstrap and then the complete callback.
// Main thread.
#pragma once

#include <string>

#include "platform/ui/views/ViewController.h"
#include "social/foundation/common/ZDDelegate.h"

class ZDBootstrapPageBase : public ui::ViewController {
 public:
  virtual void setCompleteDelegate(const ZDDelegate& complete) = 0;

 protected:
  ZDBootstrapPageBase() = default;
  // A page whose view comes from the named layout.
  explicit ZDBootstrapPageBase(std::string layoutName) : ui::ViewController(std::move(layoutName)) {}
  ~ZDBootstrapPageBase() override = default;
};
