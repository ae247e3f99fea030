// The game profile page's record and push data.
#include "pages/ZDGameProfileController.h"

#include "services/ZDGameProfilePageInfo.h"

namespace {

// Keeps the profile page's current game and, apart from any page object, the page last pushed over
// a profile with its info. That push data is one record shared by the whole class, and it holds
// its references until replaced.
struct PushControllerData {
  ns::Ref<ui::ViewController> page;
  ns::Ref<ZDGameProfilePageInfo> info;
};

// Built on first use, with both references null.
PushControllerData& pushData() {
  static PushControllerData data;
  return data;
}

}  // namespace

ns::Ref<ZDGameProfileController> ZDGameProfileController::page() {
  return ns::Ref<ZDGameProfileController>::adopt(new ZDGameProfileController());
}

ZDGameProfileController::ZDGameProfileController() { setTitle("GameProfile"); }

ZDGameProfileController::~ZDGameProfileController() = default;

void ZDGameProfileController::changeGameContext(ns::Ref<ZDGameProfilePageInfo> info) {
  record("changeGameContext");
  context_ = std::move(info);
}

void ZDGameProfileController::setPushControllerData(ns::Ref<ui::ViewController> page,
                                                    ns::Ref<ZDGameProfilePageInfo> info) {
  pushData() = PushControllerData{std::move(page), std::move(info)};
}

// The pointer is borrowed: the next setPushControllerData may release the page.
ui::ViewController* ZDGameProfileController::pushedController() { return pushData().page.get(); }

ZDGameProfilePageInfo* ZDGameProfileController::pushedGameProfileInfo() { return pushData().info.get(); }
