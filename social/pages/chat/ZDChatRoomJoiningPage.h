// ZDChatRoomJoiningPage: what the room list and the instance list share: a tap on a room joins it
// under the loading screen, and a joined room is shown on the page's stack; a room that will not
// take the player shows the room-full page. Replies reaching a page in a hidden tab only hide the
// loading screen. Main thread.
#pragma once

#include <string>

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ui/views/NavigationController.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"
#include "social/services/chat/ZDChatRoomInstance.h"

class ZDChatRoomJoiningPage : public ZDTableSequenceControllerHelper {
 public:
  // Joins the room (not a rejoin) unless the page sits in a hidden tab; the loading screen is
  // expected to be up.
  void joinRoom(ns::Ref<ZDChatRoomInstance> room);

  // A room row joins its room.
  void onCellWasClicked(ns::Object* item, const ui::IndexPath& path) override;

  void _joinedRoom(const ns::Value& reply, const ns::Value& unused);
  void _failedJoiningRoom(const ns::Value& failure, const ns::Value& unused);

 protected:
  ~ZDChatRoomJoiningPage() override = default;
  // Whether the stack already shows an error page.
  bool isShowingErrorPage() const;
  // Pushes a "DeadEndError" page with the message, animated.
  static void pushErrorPage(ui::NavigationController& navigation, const std::string& message);
};
