// A settings row that opens a page.
#include "pages/ZDUserSettingActionCell.h"

#include "services/ZDUserSettingPushController.h"
#include "ui/Label.h"

// Puts the setting's title into the label found by its tag; another kind of resource, or a row
// without that label, changes nothing.
void ZDUserSettingActionCell::onResourceChanged(ns::Object* resource) {
  auto* row = dynamic_cast<ZDUserSettingPushController*>(resource);
  if (row == nullptr) return;
  if (auto* title = dynamic_cast<ui::Label*>(viewWithTag(kTitleTag))) title->setText(row->settingTitle());
}
