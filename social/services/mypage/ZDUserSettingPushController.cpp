// ZDUserSettingPushController: its class object, field map, and opening its page.
#include "social/services/mypage/ZDUserSettingPushController.h"

#include "social/core/hooks/ZDPageSelectors.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/foundation/common/ZDLog.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/services/mypage/ZDUserSettingService.h"
#include "social/services/resources/ZDResourceClass.h"
#include "social/services/resources/ZDResourceDataMap.h"

namespace {

// Lets the resource reader turn a "user_setting_push_controller" element into a row, and opens the
// page that row names. The class object pairs each element field with a setter, so a parsed row
// carries its page name, title and perhaps a method name. getController then loads the page
// through the installed hooks and consults the page's own table of methods before calling one.
class UserSettingPushControllerClass final : public ZDResourceClassOf<ZDUserSettingPushController> {
 public:
  UserSettingPushControllerClass() : ZDResourceClassOf<ZDUserSettingPushController>("ZDUserSettingPushController") {}
  std::string getResourceName() const override { return "user_setting_push_controller"; }
  const ZDResourceDataMap& getDataMap() const override {
    // Built on the first request and kept; the member is mutable because this const getter fills
    // it.
    if (!map_) {
      map_.reset(new ZDResourceDataMap());
      map_->addField("controller_name", &ZDUserSettingPushController::setControllerName);
      map_->addField("setting_title", &ZDUserSettingPushController::setSettingTitle);
      map_->addField("selector_to_call", &ZDUserSettingPushController::setSelectorToCall);
    }
    return *map_;
  }
  ZDService* getService() const override { return ZDUserSettingService::sharedInstance(); }
  std::optional<std::string> getResourceDiscoveredNotification() const override { return std::nullopt; }

 private:
  mutable ZDPointer<ZDResourceDataMap> map_;
};

}  // namespace

const ZDResourceClass& ZDUserSettingPushController::Class() {
  static const UserSettingPushControllerClass instance;
  return instance;
}

void ZDUserSettingPushController::setSelectorToCall(const std::string& selector) {
  // Empty text is stored as no value, so getController needs to test only for presence.
  if (selector.empty()) {
    selectorToCall_.reset();
  } else {
    selectorToCall_ = selector;
  }
}

ns::Ref<ui::ViewController> ZDUserSettingPushController::getController() const {
  ZDUserInterfaceHooks* hooks = ZDUserInterfaceHooks::installed();
  if (hooks == nullptr) return nullptr;
  ns::Ref<ui::ViewController> page = hooks->loadController(controllerName_);
  // Past this line both the page and the method name exist, which the dereferences below rely on.
  if (!page || !selectorToCall_) return page;
  auto* selectors = dynamic_cast<ZDPageSelectors*>(page.get());
  std::map<std::string, ZDPageSelectors::Method> allowed;
  // A page that does not implement ZDPageSelectors leaves the table empty, so any method name ends
  // in the log branch.
  if (selectors != nullptr) allowed = selectors->allowedSelectors();
  auto found = allowed.find(*selectorToCall_);
  if (found == allowed.end()) {
    ZDLog("Settings page '%s' does not allow the method '%s'; it is not called", controllerName_.c_str(),
          selectorToCall_->c_str());
    return page;
  }
  // The method runs before the caller receives the page.
  found->second();
  return page;
}
