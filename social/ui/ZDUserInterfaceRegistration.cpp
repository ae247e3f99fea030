// ZDRegisterUserInterface: what the UI framework supplies to the client at start-up.
#include "ui/ZDUserInterfaceRegistration.h"

#include "services/ZDResourceClassRegistry.h"
#include "ui/ZDNotification.h"
#include "ui/ZDServerNotification.h"

void ZDRegisterUserInterface() {
  ZDNoticeCentre::setSharedInstance(ns::Ref<ZDNoticeCentre>(ZDNotification::sharedInstance()));
  ZDResourceClassRegistry::sharedInstance().registerClass(ZDServerNotification::Class());
}
