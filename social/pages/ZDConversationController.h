// ZDConversationController: a private conversation with one user (its id is null until the server
// gives one), opened with the text already typed. This least form draws nothing and keeps what it
// was opened with. Main thread.
#pragma once

#include <optional>
#include <string>

#include "core/ZDConversationControllerBase.h"
#include "ns/Ref.h"

class ZDUser;

class ZDConversationController final : public ZDConversationControllerBase {
 public:
  static ns::Ref<ZDConversationController> conversationWithId(std::optional<std::string> conversationId,
                                                              ns::Ref<ZDUser> user, std::string initialText);

  const std::optional<std::string>& conversationId() const { return conversationId_; }
  ZDUser* user() const { return user_.get(); }
  const std::string& initialText() const { return initialText_; }

 private:
  ZDConversationController(std::optional<std::string> conversationId, ns::Ref<ZDUser> user,
                           std::string initialText);
  ~ZDConversationController() override;

  std::optional<std::string> conversationId_;
  ns::Ref<ZDUser> user_;
  std::string initialText_;
};
