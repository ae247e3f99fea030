// ZDUserSettingPushController: a settings row that opens another page: the page's short name as the
// page loader knows it, the row's label, and optionally a method to run on the opened page. The
// method name is server text, so it runs only when the page lists it among its allowed selectors
// (ZDPageSelectors); any other name is logged and skipped.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/views/ViewController.h"
#include "social/services/resources/ZDResource.h"

class ZDUserSettingPushController : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  const std::string& controllerName() const { return controllerName_; }
  void setControllerName(const std::string& name) { controllerName_ = name; }
  const std::string& settingTitle() const { return settingTitle_; }
  void setSettingTitle(const std::string& title) { settingTitle_ = title; }
  // Nil unless the server named a method; "" clears it.
  const std::optional<std::string>& selectorToCall() const { return selectorToCall_; }
  void setSelectorToCall(const std::string& selector);

  // The page named controllerName from the page loader (null when none is registered or the UI
  // framework is not installed), after running selectorToCall on it when the page allows it.
  ns::Ref<ui::ViewController> getController() const;

 protected:
  ~ZDUserSettingPushController() override = default;

 private:
  std::string controllerName_;
  std::string settingTitle_;
  std::optional<std::string> selectorToCall_;
};
