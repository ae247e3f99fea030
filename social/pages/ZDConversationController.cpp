// The conversation page.
#include "pages/ZDConversationController.h"

#include "services/ZDUser.h"

// Makes a conversation page that holds the id, user and first text it is given; the arguments come
// by value and are moved through to the fields.
ns::Ref<ZDConversationController> ZDConversationController::conversationWithId(
    std::optional<std::string> conversationId, ns::Ref<ZDUser> user, std::string initialText) {
  return ns::Ref<ZDConversationController>::adopt(
      new ZDConversationController(std::move(conversationId), std::move(user), std::move(initialText)));
}

ZDConversationController::ZDConversationController(std::optional<std::string> conversationId,
                                                   ns::Ref<ZDUser> user, std::string initialText)
    : conversationId_(std::move(conversationId)),
      user_(std::move(user)),
      initialText_(std::move(initialText)) {}

// Defined here because the header only forward-declares ZDUser, and releasing the user reference
// needs the complete type.
ZDConversationController::~ZDConversationController() = default;
