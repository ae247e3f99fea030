// ZDSelectChatRoomDefinitionController: the list of chat rooms to join (page
// "SelectChatRoomDefinition"), limited to the kinds of rooms it was told to include. This least
// form draws nothing and keeps the choices. Pushed from a game's context it lists the developer's
// and the game's rooms only, unless whoever opened it chose the rooms already (the global rooms
// launcher). Main thread.
#pragma once

#include "core/ZDSelectChatRoomDefinitionPageBase.h"
#include "pages/ZDGameProfilePushTarget.h"

class ZDSelectChatRoomDefinitionController final : public ZDSelectChatRoomDefinitionPageBase,
                                                   public ZDGameProfilePushTarget {
 public:
  static ns::Ref<ZDSelectChatRoomDefinitionController> page();

  void takeGameProfileInfo(ZDGameProfilePageInfo*) override {
    if (roomsChosen_) return;
    includeGlobalRooms_ = false;
    includeDeveloperRooms_ = true;
    includeApplicationRooms_ = true;
  }

  void setIncludeGlobalRooms(bool include) override { choose(includeGlobalRooms_, include); }
  void setIncludeDeveloperRooms(bool include) override { choose(includeDeveloperRooms_, include); }
  void setIncludeApplicationRooms(bool include) override { choose(includeApplicationRooms_, include); }
  bool includeGlobalRooms() const { return includeGlobalRooms_; }
  bool includeDeveloperRooms() const { return includeDeveloperRooms_; }
  bool includeApplicationRooms() const { return includeApplicationRooms_; }

 private:
  ZDSelectChatRoomDefinitionController() = default;
  ~ZDSelectChatRoomDefinitionController() override = default;

  void choose(bool& flag, bool include) {
    flag = include;
    roomsChosen_ = true;
  }

  bool includeGlobalRooms_ = true;
  bool includeDeveloperRooms_ = true;
  bool includeApplicationRooms_ = true;
  bool roomsChosen_ = false;
};
