// The installed page hooks of the facade.
#include "social/core/hooks/ZDPageHooks.h"

namespace {

ZDPageHooks* gInstalledHooks = nullptr;

}  // namespace

ZDPageHooks* ZDPageHooks::installed() { return gInstalledHooks; }

void ZDPageHooks::install(ZDPageHooks* hooks) { gInstalledHooks = hooks; }
