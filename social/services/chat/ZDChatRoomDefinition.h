// ZDChatRoomDefinition: a kind of chat room (global, for the developer's games, or for this game),
// named, with room instances of its own. The room type is compared exactly with the three ids.
// Read from replies only.
#pragma once

#include <string>

#include "social/services/resources/ZDResource.h"

class ZDChatRoomDefinition : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  static const char* getGlobalRoomTypeId() { return "global_room"; }
  static const char* getDeveloperRoomTypeId() { return "developer_room"; }
  static const char* getApplicationRoomTypeId() { return "application_room"; }

  bool isGlobalRoom() const { return roomType_ == getGlobalRoomTypeId(); }
  bool isDeveloperRoom() const { return roomType_ == getDeveloperRoomTypeId(); }
  bool isApplicationRoom() const { return roomType_ == getApplicationRoomTypeId(); }

  const std::string& roomName() const { return roomName_; }
  void setRoomName(const std::string& name) { roomName_ = name; }
  const std::string& roomType() const { return roomType_; }
  void setRoomType(const std::string& type) { roomType_ = type; }

 protected:
  ~ZDChatRoomDefinition() override = default;

 private:
  std::string roomName_;
  std::string roomType_;
};
