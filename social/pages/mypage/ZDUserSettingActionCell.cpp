// A settings row that opens a page.
#include "social/pages/mypage/ZDUserSettingActionCell.h"

#include "platform/ui/text/Label.h"
#include "social/services/mypage/ZDUserSettingPushController.h"

// Fills the row from its setting by finding the title label through its tag; another kind of
// resource or a missing label leaves the row as it is.
void ZDUserSettingActionCell::onResourceChanged(ns::Object* resource) {
  auto* row = dynamic_cast<ZDUserSettingPushController*>(resource);
  if (row == nullptr) return;
  if (auto* title = dynamic_cast<ui::Label*>(viewWithTag(kTitleTag))) title->setText(row->settingTitle());
}
