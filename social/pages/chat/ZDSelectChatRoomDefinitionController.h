// ZDSelectChatRoomDefinitionController: the list of chat rooms to join (page
// "SelectChatRoomDefinition", cells "ChatRoomDefinition" and "ChatRoomInstance"), limited to the
// kinds of rooms it was told to include, with the room last visited. A kind with one room joins it
// at once; with several, their list is pushed. Coming back to the page shows the room joined last
// on top. Pushed from a game's context it lists the developer's and the game's rooms only, unless
// whoever opened it chose the rooms already (the global rooms launcher). Main thread.
#pragma once

#include "social/core/hooks/ZDSelectChatRoomDefinitionPageBase.h"
#include "social/pages/chat/ZDChatRoomJoiningPage.h"
#include "social/pages/gametab/ZDGameProfilePushTarget.h"

class ZDSelectChatRoomDefinitionController final : public ZDChatRoomJoiningPage,
                                                   public ZDSelectChatRoomDefinitionPageBase,
                                                   public ZDGameProfilePushTarget {
 public:
  static constexpr const char* kLastVisitedRoomTitle = "Last Visited Room";
  static constexpr const char* kRoomsFailedMessage =
      "An error occurred when trying to download available rooms. Please try again.";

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

  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void populateResourceMap(ZDResourceControllerMap& map) override;
  std::string getNoDataFoundMessage() override { return "There are no available chat rooms"; }
  bool usePlainTableSectionHeaders() override { return true; }
  // A kind of room loads its rooms; a room is joined.
  void onCellWasClicked(ns::Object* item, const ui::IndexPath& path) override;
  void viewWillAppear(bool animated) override;

  // The page's button: joins the room joined last, when there is one.
  void onClickedButton();

  void onLoadedInstances(const ns::Value& reply, const ns::Value& unused);
  void onFailedLoadingInstances(const ns::Value& failure, const ns::Value& unused);

 private:
  ZDSelectChatRoomDefinitionController();
  ~ZDSelectChatRoomDefinitionController() override = default;

  void choose(bool& flag, bool include) {
    flag = include;
    roomsChosen_ = true;
  }
  // Puts the room joined last on top: in place of a lone room row heading the list, else in a
  // section of its own.
  void showLastVisitedRoom();

  bool includeGlobalRooms_ = true;
  bool includeDeveloperRooms_ = true;
  bool includeApplicationRooms_ = true;
  bool roomsChosen_ = false;
};
