// ZDOnlineStatusCell: the row of a conversation that tells whether the other player came online or
// went offline (cell "OnlineStatus"). Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"
#include "social/services/conversations/ZDOnlineStatus.h"

class ZDOnlineStatusCell final : public ZDTableCellHelper {
 public:
  ZDOnlineStatusCell() = default;

  void setTextLabel(ns::Ref<ui::Label> label) { mTextLabel = std::move(label); }
  ui::Label* statusLabel() const { return mTextLabel.get(); }
  ZDOnlineStatus* status() const { return mStatus.get(); }

  // "<name> is ONLINE" or "<name> is offline".
  void onResourceChanged(ns::Object* resource) override;

 private:
  ~ZDOnlineStatusCell() override = default;

  ns::Ref<ui::Label> mTextLabel;
  ns::Ref<ZDOnlineStatus> mStatus;
};
