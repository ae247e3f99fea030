// ZDInboxControllerBase: the dashboard's inbox page as the presence service sees it. The pages
// supply the class; presence only asks it to reload when a new post arrives while it is on top.
// Main thread.
#pragma once

#include "ui/ViewController.h"

class ZDInboxControllerBase : public ui::ViewController {
 public:
  // Asks the server for the inbox again.
  virtual void reloadDataFromServer() = 0;

 protected:
  ~ZDInboxControllerBase() override = default;
};
