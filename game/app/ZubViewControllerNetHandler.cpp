// ZubViewControllerNetHandler: registration and the dashboard's dismissal.
#include "game/app/ZubViewControllerNetHandler.h"

#include "framework/IPhoneApp/net/NetHandlerManager.h"
#include "game/bridge/VyrZuraDuzav.h"

// Ties registration with the network handler manager to the object's lifetime, at both ends only
// while a manager exists. Its one event goes to the bridge, which ignores it without a client.
ZubViewControllerNetHandler::ZubViewControllerNetHandler() {
  if (NetHandlerManager::GetInstance() != nullptr) NetHandlerManager::AddHandler(this);
}

ZubViewControllerNetHandler::~ZubViewControllerNetHandler() {
  if (NetHandlerManager::GetInstance() != nullptr) NetHandlerManager::RemoveHandler(this);
}

void ZubViewControllerNetHandler::DismissZuraDuzav() { VyrZuraDuzav::DismissDashboard(); }
