// The installed upward hooks of the foundation.
#include "social/foundation/common/ZDCoreHooks.h"

namespace {

ZDCoreHooks* gInstalledHooks = nullptr;

}  // namespace

ZDCoreHooks* ZDCoreHooks::installed() { return gInstalledHooks; }

void ZDCoreHooks::install(ZDCoreHooks* hooks) { gInstalledHooks = hooks; }
