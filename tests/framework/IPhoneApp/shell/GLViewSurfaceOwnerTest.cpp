// The GL view and an owner that keeps its surface (the game's runner keeps its window to the end of
// the run): the view goes without asking the surface anything, the context left current for that
// owner, and the surface lets it go when the owner does. The view once let the context go itself,
// a call into the window's display while the run was still ending.
#include <EGL/egl.h>
#include <gtest/gtest.h>

#include <memory>

#include "framework/IPhoneApp/shell/EAGLView.h"
#include "platform/gfx/Surface.h"

namespace {

TEST(GLViewSurfaceOwner, TheViewGoesWithoutTouchingTheSurfaceItsOwnerKeeps) {
  plat::SurfaceOptions options;
  options.headless = true;
  std::unique_ptr<EAGLView> view = EAGLView::initWithFrame({0, 0, 32, 48, 1}, options);
  ASSERT_NE(view, nullptr);
  std::shared_ptr<plat::Surface> kept = view->sharedSurface();
  view.reset();
  EXPECT_TRUE(kept->isCurrent());
  kept.reset();
  EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
}

}  // namespace
