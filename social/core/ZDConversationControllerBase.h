// ZDConversationControllerBase: the dashboard's conversation page as the presence service sees it.
// The pages supply the class; while one is on top, a new post is left to the page. Main thread.
#pragma once

#include "ui/ViewController.h"

class ZDConversationControllerBase : public ui::ViewController {
 protected:
  ~ZDConversationControllerBase() override = default;
};
