// ZDTableControllerHelperBase: a table page that loads its rows from the server, as the facade
// refreshes it when the dashboard's tabs are reloaded. The UI framework's table pages implement it
// beside their controller base; the facade finds it on a page by a cross cast. Main thread.
#pragma once

class ZDTableControllerHelperBase {
 public:
  virtual void reloadDataFromServer() = 0;

 protected:
  ~ZDTableControllerHelperBase() = default;
};
