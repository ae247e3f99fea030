// ZDSelectChatRoomDefinitionPageBase: the chat-room list (page "SelectChatRoomDefinition") as the
// dashboard launcher fills it: which kinds of rooms it lists. The pages supply the class. Main thread.
#pragma once

#include "ui/ViewController.h"

class ZDSelectChatRoomDefinitionPageBase : public ui::ViewController {
 public:
  virtual void setIncludeGlobalRooms(bool include) = 0;
  virtual void setIncludeDeveloperRooms(bool include) = 0;
  virtual void setIncludeApplicationRooms(bool include) = 0;

 protected:
  ~ZDSelectChatRoomDefinitionPageBase() override = default;
};
