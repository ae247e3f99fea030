// ZDChatRoomDefinitionCell: one kind of chat room in the room list (cell "ChatRoomDefinition"): its
// name in the view tagged 1 and the chat icon, never the full one, in the view tagged 5. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/Image.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"

class ZDChatRoomDefinitionCell final : public ZDTableCellHelper {
 public:
  static constexpr int kNameTag = 1;
  static constexpr int kIconTag = 5;

  ZDChatRoomDefinitionCell() = default;

  // "ZDIconChat.png", or "ZDIconChatFull.png" when full; the room type does not change the icon.
  static ns::Ref<ui::Image> getChatIconForChatType(const std::string& roomType, bool full);

  void onResourceChanged(ns::Object* resource) override;

 private:
  ~ZDChatRoomDefinitionCell() override = default;
};
