// VyrGfxCapabilities: the installed answer and the default one.
#include "engine/VyrGfx/VyrGfxCapabilities.h"

namespace {

// Answers capability queries from the installed object, or from a constant fallback that reports
// no support.
class NoCapabilities : public VyrGfxCapabilities {
 public:
  bool SupportsPVRTC() const override { return false; }
  bool HasFramebufferObject() const override { return false; }
  int GetGLESVersion() const override { return 1; }
};

const NoCapabilities kNoCapabilities;
const VyrGfxCapabilities* installed = nullptr;

}  // namespace

void VyrGfxCapabilities::Install(const VyrGfxCapabilities* capabilities) { installed = capabilities; }

// The choice is made on each call, so a reference taken before an Install still names the earlier
// object.
const VyrGfxCapabilities& VyrGfxCapabilities::Get() {
  return installed != nullptr ? *installed : kNoCapabilities;
}
