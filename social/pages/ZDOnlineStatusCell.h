// ZDOnlineStatusCell: the row of a conversation that tells whether the other player came online or
// went offline (cell "OnlineStatus"). Main thread.
#pragma once

#include "ns/Ref.h"
#include "services/ZDOnlineStatus.h"
#include "ui/Label.h"
#include "ui/ZDTableCellHelper.h"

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
