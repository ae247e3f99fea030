// ZDInboxControllerBase: the dashboard's inbox page as the presence service sees it. The pages
// supply the class (a view controller that also derives from this); presence only asks it to reload
// when a new post arrives while it is on top. Main thread.
#pragma once

class ZDInboxControllerBase {
 public:
  // Asks the server for the inbox again.
  virtual void reloadDataFromServer() = 0;

 protected:
  virtual ~ZDInboxControllerBase() = default;
};
