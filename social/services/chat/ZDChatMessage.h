// ZDChatMessage: one line said in the joined chat room, with its author, the date as the server
// wrote it (not parsed), the icon of the game the author plays and whether the local player owns
// that game. Chat messages arrive only through the poller. Read from replies only.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "social/services/common/ZDUser.h"
#include "social/services/resources/ZDResource.h"

class ZDChatMessage : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  const std::string& message() const { return message_; }
  void setMessage(const std::string& message) { message_ = message; }
  const std::string& date() const { return date_; }
  void setDate(const std::string& date) { date_ = date; }
  const std::string& playerCurrentGameIconUrl() const { return playerCurrentGameIconUrl_; }
  void setPlayerCurrentGameIconUrl(const std::string& url) { playerCurrentGameIconUrl_ = url; }
  bool doesLocalPlayerOwnGame() const { return doesLocalPlayerOwnGame_; }
  void setDoesLocalPlayerOwnGame(const std::string& flag);
  ns::Ref<ZDUser> user() const { return user_; }
  void setUser(ns::Ref<ZDUser> user) { user_ = std::move(user); }

 protected:
  ~ZDChatMessage() override = default;

 private:
  std::string message_;
  std::string date_;
  std::string playerCurrentGameIconUrl_;
  bool doesLocalPlayerOwnGame_ = false;
  ns::Ref<ZDUser> user_;
};
