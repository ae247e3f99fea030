// The installed UI hooks of the facade.
#include "social/core/hooks/ZDUserInterfaceHooks.h"

namespace {

ZDUserInterfaceHooks* gInstalledHooks = nullptr;

}  // namespace

ZDUserInterfaceHooks* ZDUserInterfaceHooks::installed() { return gInstalledHooks; }

void ZDUserInterfaceHooks::install(ZDUserInterfaceHooks* hooks) { gInstalledHooks = hooks; }
