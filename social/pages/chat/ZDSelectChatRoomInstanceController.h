// ZDSelectChatRoomInstanceController: the rooms of one kind of chat room (page
// "SelectChatRoomInstance", cells "ChatRoomInstance"), shown from the page of rooms the room list
// already downloaded; a tap joins the room. Its class operations show a joined room and the
// room-full page on a stack. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/views/NavigationController.h"
#include "social/pages/chat/ZDChatRoomJoiningPage.h"
#include "social/services/chat/ZDChatRoomInstance.h"
#include "social/services/resources/ZDPaginatedSeries.h"

class ZDSelectChatRoomInstanceController final : public ZDChatRoomJoiningPage {
 public:
  static constexpr const char* kRoomFullMessage = "The room you attempted to join is full. Please try another room.";

  static ns::Ref<ZDSelectChatRoomInstanceController> page();

  // Loads "ChatRoom" for the room and pushes it, animated.
  static void pushChatRoom(ns::Ref<ZDChatRoomInstance> room, ui::NavigationController& navigation);
  // Pushes a "DeadEndError" page saying the room is full, animated.
  static void pushRoomFullScreen(ui::NavigationController& navigation);

  ZDPaginatedSeries* preLoadedChatRoomInstances() const { return mPreLoadedChatRoomInstances.get(); }
  void setPreLoadedChatRoomInstances(ns::Ref<ZDPaginatedSeries> rooms) { mPreLoadedChatRoomInstances = std::move(rooms); }

  // Answers at once with the rooms handed over.
  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void populateResourceMap(ZDResourceControllerMap& map) override;
  std::string getNoDataFoundMessage() override { return "There are no available chat room instances"; }

 private:
  ZDSelectChatRoomInstanceController();
  ~ZDSelectChatRoomInstanceController() override = default;

  ns::Ref<ZDPaginatedSeries> mPreLoadedChatRoomInstances;
};
