// For one test: the dashboard's interface classes registered and the page loader naming pages and
// layouts the way the dashboard does; the loader's naming is put back after.
#pragma once

#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/core/ZDUserInterfaceRegistration.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"

class ScopedDashboardInterface {
 public:
  ScopedDashboardInterface() {
    ZDRegisterUserInterface();
    ZDControllerLoader::setClassNamePrefix(ZDUserInterfaceHooks::kClassNamePrefix);
    ZDControllerLoader::setAssetFileSuffix(ZDUserInterfaceHooks::kAssetFileSuffix);
  }
  ~ScopedDashboardInterface() {
    ZDControllerLoader::setClassNamePrefix("");
    ZDControllerLoader::setAssetFileSuffix("");
  }
  ScopedDashboardInterface(const ScopedDashboardInterface&) = delete;
  ScopedDashboardInterface& operator=(const ScopedDashboardInterface&) = delete;
};
