// A room kind's row, and the chat icons every room row shows.
#include "pages/ZDChatRoomDefinitionCell.h"

#include "core/ZDImageLoader.h"
#include "services/ZDChatRoomDefinition.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

// Fills a room kind's row with its name and chat icon, finding both views by tag and skipping one
// that is missing. The icon's file name depends on the full flag alone: "ZDIconChatFull.png" when
// it is set, "ZDIconChat.png" otherwise.
ns::Ref<ui::Image> ZDChatRoomDefinitionCell::getChatIconForChatType(const std::string&, bool full) {
  return ZDImageLoader::loadImage(std::string("ZDIconChat") + (full ? "Full" : "") + ".png");
}

void ZDChatRoomDefinitionCell::onResourceChanged(ns::Object* resource) {
  auto* definition = dynamic_cast<ZDChatRoomDefinition*>(resource);
  // A resource of another class leaves the row unchanged.
  if (definition == nullptr) return;
  if (auto* name = dynamic_cast<ui::Label*>(viewWithTag(kNameTag))) name->setText(definition->roomName());
  if (auto* icon = dynamic_cast<ui::ImageView*>(viewWithTag(kIconTag)))
    icon->setImage(getChatIconForChatType(definition->roomType(), false));
}
