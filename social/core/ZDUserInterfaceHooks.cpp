// The installed UI hooks of the facade.
#include "core/ZDUserInterfaceHooks.h"

namespace {

ZDUserInterfaceHooks* gInstalledHooks = nullptr;

}  // namespace

ZDUserInterfaceHooks* ZDUserInterfaceHooks::installed() { return gInstalledHooks; }

void ZDUserInterfaceHooks::install(ZDUserInterfaceHooks* hooks) { gInstalledHooks = hooks; }
