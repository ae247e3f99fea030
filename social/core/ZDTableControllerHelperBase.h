// ZDTableControllerHelperBase: a table page that loads its rows from the server, as the facade
// refreshes it when the dashboard's tabs are reloaded. The pages supply the classes. Main thread.
#pragma once

#include "ui/ViewController.h"

class ZDTableControllerHelperBase : public ui::ViewController {
 public:
  virtual void reloadDataFromServer() = 0;

 protected:
  ~ZDTableControllerHelperBase() override = default;
};
