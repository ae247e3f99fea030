// The dashboard's orientation, its rotation on a large screen, the transforms of its views, and the
// status bar and delegate calls around its appearance.
#include <algorithm>

#include "platform/ui/system/Screen.h"
#include "platform/ui/system/StatusBar.h"
#include "platform/ui/views/Animations.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/facade/ZuraDuzavDelegate.h"
#include "social/core/hooks/ZDRootControllerBase.h"

namespace {

// Keeps the chosen orientation on the facade instance and applies it when the dashboard shows. On
// a large screen a visible dashboard turns at once with an animation; on a small one it stays as
// it is. dashboardWillAppear saves the status bar's state and dashboardWillDisappear puts it back,
// so the appearance calls must come in matching pairs, with the facade instance alive throughout.
constexpr const char* kRotateAnimationName = "ZDInterfaceOrientationRotate";
constexpr double kQuarterTurnSeconds = 0.4;
constexpr double kHalfTurnSeconds = 0.8;

bool isPortrait(int orientation) { return orientation == 1 || orientation == 2; }

}  // namespace

void ZuraDuzav::setDashboardOrientation(int orientation) {
  ZuraDuzav* instance = sharedInstance();
  if (instance == nullptr || instance->mDashboardOrientation == orientation) return;
  // On a small screen with the dashboard up the change is refused outright and not stored for
  // later.
  if (!isLargeScreen() && isShowingFullScreen()) return;
  if (isShowingFullScreen()) {
    ui::StatusBar::shared().setOrientation(orientation, true);
    // The rotation needs the old orientation, so it runs before the new one is stored.
    instance->_rotateDashboardFromOrientation(instance->mDashboardOrientation, orientation);
  }
  instance->mDashboardOrientation = orientation;
}

void ZuraDuzav::_rotateDashboardFromOrientation(int from, int to) {
  if (!isLargeScreen() || !mZDRootController) return;
  // Staying within portrait or within landscape is a half turn: 1 to 2 takes 0.8 seconds, 1 to 3
  // takes 0.4.
  const double duration = isPortrait(from) == isPortrait(to) ? kHalfTurnSeconds : kQuarterTurnSeconds;
  ns::Ref<ZDRootControllerBase> root = mZDRootController;
  // The block captures locals by reference, so it has to run before this method returns.
  ui::Animations::shared().animate(kRotateAnimationName, duration, [&] {
    transformView(root->view(), to);
    postDashboardOrientationChangedTo(to, from);
  });
}

void ZuraDuzav::transformView(ui::View& view, int orientation) {
  ui::AffineTransform transform = ui::AffineTransform::identity();
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  ui::Rect bounds = screen;
  // Orientation 2 is a half turn, and 3 and 4 are quarter turns in opposite directions. Any other
  // value keeps the identity transform.
  if (orientation == 2) {
    transform.a = -1;
    transform.d = -1;
  } else if (orientation == 3 || orientation == 4) {
    transform = ui::AffineTransform{0, orientation == 3 ? 1.0 : -1.0, orientation == 3 ? -1.0 : 1.0, 0, 0, 0};
    // A quarter turn swaps the sides, so the bounds are swapped beforehand: on a 320 by 480 screen
    // the view is laid out as 480 by 320 and covers the screen once turned.
    bounds = ui::Rect::make(0, 0, screen.size.height, screen.size.width);
  }
  view.setTransform(transform);
  view.setBounds(bounds);
  // Bounds and centre are set instead of a frame, which has no useful meaning on a turned view.
  view.setCenter(screen.center());
}

void ZuraDuzav::transformViewToDashboardOrientation(ui::View& view) { transformView(view, getDashboardOrientation()); }

bool ZuraDuzav::shouldAutorotateToInterfaceOrientation(int orientation, const std::vector<int>& supported,
                                                       size_t count) {
  if (isShowingFullScreen() && !isLargeScreen()) return false;
  // The count is limited to the list's size, so a count of 4 with two entries looks at two.
  const auto end = supported.begin() + static_cast<std::ptrdiff_t>(std::min(count, supported.size()));
  return std::find(supported.begin(), end, orientation) != end;
}

void ZuraDuzav::dashboardWillAppear() {
  ZuraDuzav* instance = sharedInstance();
  ui::StatusBar& statusBar = ui::StatusBar::shared();
  // Both values are read before the status bar is changed below; afterwards they would be the
  // dashboard's own.
  instance->mPreviousOrientation = statusBar.orientation();
  instance->mPreviousStatusBarHidden = statusBar.isHidden();
  if (!isLargeScreen()) statusBar.setHidden(true, true);
  statusBar.setOrientation(getDashboardOrientation(), false);
  // Gives the reserve back for the dashboard's use; dashboardDidDisappear sets it aside again.
  releaseReservedMemory();
  if (ZuraDuzavDelegate* delegate = getDelegate()) delegate->dashboardWillAppear();
}

void ZuraDuzav::dashboardDidAppear() {
  // The flag is set before the launch hook and the delegate run, so both find the dashboard marked
  // visible.
  sharedInstance()->mDashboardVisible = true;
  dashboardLaunched();
  if (ZuraDuzavDelegate* delegate = getDelegate()) delegate->dashboardDidAppear();
}

void ZuraDuzav::dashboardWillDisappear() {
  ZuraDuzav* instance = sharedInstance();
  ui::StatusBar& statusBar = ui::StatusBar::shared();
  // The orientation is put back on small screens alone, while the hidden state is restored on all
  // of them.
  if (!isLargeScreen()) statusBar.setOrientation(instance->mPreviousOrientation, true);
  statusBar.setHidden(instance->mPreviousStatusBarHidden, true);
  if (ZuraDuzavDelegate* delegate = getDelegate()) delegate->dashboardWillDisappear();
}

void ZuraDuzav::dashboardDidDisappear() {
  sharedInstance()->mDashboardVisible = false;
  dashboardClosed();
  reserveMemory();
  // The delegate hears last, after the flag, the closing hook and the memory reserve are done.
  if (ZuraDuzavDelegate* delegate = getDelegate()) delegate->dashboardDidDisappear();
}
