// The installed UI hooks of the facade.
#include "social/core/hooks/ZDUserInterfaceHooks.h"

namespace {

ZDUserInterfaceHooks* gInstalledInterfaceHooks = nullptr;

}  // namespace

ZDUserInterfaceHooks* ZDUserInterfaceHooks::installed() { return gInstalledInterfaceHooks; }

void ZDUserInterfaceHooks::install(ZDUserInterfaceHooks* hooks) { gInstalledInterfaceHooks = hooks; }
