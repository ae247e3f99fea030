// ZDChatRoomInstanceCell: one room of a kind (cell "ChatRoomInstance"): its name (tag 1), how many
// are in it of how many it holds (tag 2, red when full, else grey) and the chat icon (tag 4), the
// full one when the room is full. Main thread.
#pragma once

#include "social/dashboard/tables/ZDTableCellHelper.h"

class ZDChatRoomInstanceCell final : public ZDTableCellHelper {
 public:
  static constexpr int kNameTag = 1;
  static constexpr int kCountTag = 2;
  static constexpr int kIconTag = 4;

  ZDChatRoomInstanceCell() = default;

  void onResourceChanged(ns::Object* resource) override;

 private:
  ~ZDChatRoomInstanceCell() override = default;
};
