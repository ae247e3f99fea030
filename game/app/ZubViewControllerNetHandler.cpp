// ZubViewControllerNetHandler: registration and the dashboard's dismissal.
#include "app/ZubViewControllerNetHandler.h"

#include "IPhoneApp/NetHandlerManager.h"
#include "bridge/VyrZuraDuzav.h"

ZubViewControllerNetHandler::ZubViewControllerNetHandler() {
  if (NetHandlerManager::GetInstance() != nullptr) NetHandlerManager::AddHandler(this);
}

ZubViewControllerNetHandler::~ZubViewControllerNetHandler() {
  if (NetHandlerManager::GetInstance() != nullptr) NetHandlerManager::RemoveHandler(this);
}

void ZubViewControllerNetHandler::DismissZuraDuzav() { VyrZuraDuzav::DismissDashboard(); }
