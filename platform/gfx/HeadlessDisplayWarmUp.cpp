// The surfaceless display initialised beside the caller's start-up.
#include "gfx/HeadlessDisplayWarmUp.h"

#include "gfx/EglPbufferSurface.h"

namespace plat {

// A display that cannot be initialised is reported by the surface's own attempt.
HeadlessDisplayWarmUp::HeadlessDisplayWarmUp() : helper_([] { EglPbufferSurface::initialisedDisplay(); }) {}

HeadlessDisplayWarmUp::~HeadlessDisplayWarmUp() { helper_.join(); }

}  // namespace plat
