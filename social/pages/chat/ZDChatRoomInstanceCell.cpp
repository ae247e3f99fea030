// A room's row.
#include "social/pages/chat/ZDChatRoomInstanceCell.h"

#include <string>

#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "social/pages/chat/ZDChatRoomDefinitionCell.h"
#include "social/services/chat/ZDChatRoomInstance.h"

namespace {

// Fills a room's row from its user counts. A single full-or-not answer picks both the count's
// colour and the icon, so the two cannot disagree.
const ui::Colour kFullColour{1, 0, 0, 1};
const ui::Colour kRoomLeftColour{0.278, 0.278, 0.278, 1};

}  // namespace

void ZDChatRoomInstanceCell::onResourceChanged(ns::Object* resource) {
  auto* room = dynamic_cast<ZDChatRoomInstance*>(resource);
  if (room == nullptr) return;
  // Full means the two counts are equal: 10 of 10 gives a red "10/10" and the full icon, 9 of 10 a
  // grey "9/10" and the plain one.
  const bool full = room->numUsersInRoom() == room->maxNumUsersInRoom();
  if (auto* name = dynamic_cast<ui::Label*>(viewWithTag(kNameTag))) name->setText(room->roomName());
  if (auto* count = dynamic_cast<ui::Label*>(viewWithTag(kCountTag))) {
    count->setText(std::to_string(room->numUsersInRoom()) + "/" + std::to_string(room->maxNumUsersInRoom()));
    count->setTextColour(full ? kFullColour : kRoomLeftColour);
  }
  if (auto* icon = dynamic_cast<ui::ImageView*>(viewWithTag(kIconTag)))
    icon->setImage(ZDChatRoomDefinitionCell::getChatIconForChatType(room->roomType(), full));
}
