// ZDSelectChatRoomDefinitionController: the list of chat rooms to join (page
// "SelectChatRoomDefinition"), limited to the kinds of rooms it was told to include. This least
// form draws nothing and keeps the choices. From a game's profile it lists the developer's and the
// game's rooms only. Main thread.
#pragma once

#include "core/ZDSelectChatRoomDefinitionPageBase.h"
#include "pages/ZDGameProfilePushTarget.h"

class ZDSelectChatRoomDefinitionController final : public ZDSelectChatRoomDefinitionPageBase,
                                                   public ZDGameProfilePushTarget {
 public:
  static ns::Ref<ZDSelectChatRoomDefinitionController> page();

  void takeGameProfileInfo(const ZDGameProfilePageInfo*) override {
    setIncludeGlobalRooms(false);
    setIncludeDeveloperRooms(true);
    setIncludeApplicationRooms(true);
  }

  void setIncludeGlobalRooms(bool include) override { includeGlobalRooms_ = include; }
  void setIncludeDeveloperRooms(bool include) override { includeDeveloperRooms_ = include; }
  void setIncludeApplicationRooms(bool include) override { includeApplicationRooms_ = include; }
  bool includeGlobalRooms() const { return includeGlobalRooms_; }
  bool includeDeveloperRooms() const { return includeDeveloperRooms_; }
  bool includeApplicationRooms() const { return includeApplicationRooms_; }

 private:
  ZDSelectChatRoomDefinitionController() = default;
  ~ZDSelectChatRoomDefinitionController() override = default;

  bool includeGlobalRooms_ = true;
  bool includeDeveloperRooms_ = true;
  bool includeApplicationRooms_ = true;
};
