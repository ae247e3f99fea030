// ZDChatRoomInstance: one room of a room definition, with its population and capacity; the player
// joins one instance at a time. Its room type is compared exactly with the definition's ids.
// Read from replies only.
#pragma once

#include <cstdint>
#include <string>

#include "social/services/chat/ZDChatRoomDefinition.h"
#include "social/services/resources/ZDResource.h"

class ZDChatRoomInstance : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  bool isGlobalRoom() const { return roomType_ == ZDChatRoomDefinition::getGlobalRoomTypeId(); }
  bool isDeveloperRoom() const { return roomType_ == ZDChatRoomDefinition::getDeveloperRoomTypeId(); }
  bool isApplicationRoom() const { return roomType_ == ZDChatRoomDefinition::getApplicationRoomTypeId(); }

  const std::string& roomName() const { return roomName_; }
  void setRoomName(const std::string& name) { roomName_ = name; }
  int32_t numUsersInRoom() const { return numUsersInRoom_; }
  void setNumUsersInRoom(const std::string& count);
  int32_t maxNumUsersInRoom() const { return maxNumUsersInRoom_; }
  void setMaxNumUsersInRoom(const std::string& count);
  const std::string& roomType() const { return roomType_; }
  void setRoomType(const std::string& type) { roomType_ = type; }

 protected:
  ~ZDChatRoomInstance() override = default;

 private:
  std::string roomName_;
  int32_t numUsersInRoom_ = 0;
  int32_t maxNumUsersInRoom_ = 0;
  std::string roomType_;
};
