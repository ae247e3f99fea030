// ZDConversationControllerBase: the dashboard's conversation page as the presence service sees it.
// The pages supply the class (a view controller that also derives from this); while one is on top,
// a new post is left to the page. Main thread.
#pragma once

class ZDConversationControllerBase {
 protected:
  virtual ~ZDConversationControllerBase() = default;
};
