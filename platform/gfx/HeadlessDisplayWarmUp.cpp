// The surfaceless display initialised beside the caller's start-up.
#include "platform/gfx/HeadlessDisplayWarmUp.h"

namespace plat {

// A display that cannot be initialised is reported by the surface's own attempt.
HeadlessDisplayWarmUp::HeadlessDisplayWarmUp() : helper_([this] { hold_.emplace(); }) {}

HeadlessDisplayWarmUp::~HeadlessDisplayWarmUp() { helper_.join(); }

}  // namespace plat
