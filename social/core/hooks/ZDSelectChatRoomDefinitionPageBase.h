// ZDSelectChatRoomDefinitionPageBase: the chat-room list (page "SelectChatRoomDefinition") as the
// dashboard launcher fills it: which kinds of rooms it lists. The pages supply the class (a view
// controller that also derives from this). Main thread.
#pragma once

class ZDSelectChatRoomDefinitionPageBase {
 public:
  virtual void setIncludeGlobalRooms(bool include) = 0;
  virtual void setIncludeDeveloperRooms(bool include) = 0;
  virtual void setIncludeApplicationRooms(bool include) = 0;

 protected:
  virtual ~ZDSelectChatRoomDefinitionPageBase() = default;
};
