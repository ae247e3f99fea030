// A room kind's row, and the chat icons every room row shows.
#include "social/pages/chat/ZDChatRoomDefinitionCell.h"

#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/services/chat/ZDChatRoomDefinition.h"

// Fills a room kind's row and picks the chat icon by fullness alone. Room instance rows call the
// same static function, so both sorts of row draw on one pair of images.
ns::Ref<ui::Image> ZDChatRoomDefinitionCell::getChatIconForChatType(const std::string&, bool full) {
  return ZDImageLoader::loadImage(std::string("ZDIconChat") + (full ? "Full" : "") + ".png");
}

void ZDChatRoomDefinitionCell::onResourceChanged(ns::Object* resource) {
  auto* definition = dynamic_cast<ZDChatRoomDefinition*>(resource);
  // A resource of another type leaves the row as it was, and a missing tagged view skips just its
  // own part.
  if (definition == nullptr) return;
  if (auto* name = dynamic_cast<ui::Label*>(viewWithTag(kNameTag))) name->setText(definition->roomName());
  if (auto* icon = dynamic_cast<ui::ImageView*>(viewWithTag(kIconTag)))
    icon->setImage(getChatIconForChatType(definition->roomType(), false));
}
