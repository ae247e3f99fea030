// ZubViewControllerNetHandler: the game view controller's network handler. Of the handler's events
// it hears only the request to close what covers the game before the matchmaking screen shows: it
// closes the social client's dashboard. Registered with the handler manager for its lifetime (when
// a manager exists). Main thread only.
#pragma once

#include "framework/IPhoneApp/net/NetHandler.h"

class ZubViewControllerNetHandler : public NetHandler {
 public:
  ZubViewControllerNetHandler();
  ~ZubViewControllerNetHandler() override;
  ZubViewControllerNetHandler(const ZubViewControllerNetHandler&) = delete;
  ZubViewControllerNetHandler& operator=(const ZubViewControllerNetHandler&) = delete;

  void DismissZuraDuzav() override;
};
