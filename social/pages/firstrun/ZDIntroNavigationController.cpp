// The intro container, its frame and loading view, and the live containers it is looked up among.
#include "social/pages/firstrun/ZDIntroNavigationController.h"

#include <algorithm>
#include <vector>

#include "platform/ui/views/Animations.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/dashboard/navigation/ZDNavigationController.h"

namespace {

// Containers alive, oldest first; each removes itself when destroyed.
std::vector<ZDIntroNavigationController*>& liveContainers() {
  // Built on the first call, so the list exists however early a container is made. It holds plain
  // pointers and keeps no container alive, which is why the constructor and destructor must both
  // maintain it.
  static std::vector<ZDIntroNavigationController*> containers;
  return containers;
}

// Taken off on top of bottomPadding. With a 640 by 480 dashboard and the frame not full-screen,
// the content frame is 480 - 55 = 425 points high and the loading view 415.
constexpr double kLargeScreenLoadingViewShortening = 10;
constexpr double kPhoneBackgroundWhite = 0.93;

}  // namespace

ns::Ref<ZDIntroNavigationController> ZDIntroNavigationController::withNavigationController(
    ns::Ref<ui::NavigationController> navigation) {
  return ns::Ref<ZDIntroNavigationController>::adopt(new ZDIntroNavigationController(std::move(navigation)));
}

ZDIntroNavigationController::ZDIntroNavigationController(ns::Ref<ui::NavigationController> navigation)
    : navigation_(std::move(navigation)) {
  // Listed from construction, before the view loads: containerOf can find the container at once,
  // while activeIntroNavigationController passes over it until isOnScreen holds.
  liveContainers().push_back(this);
}

// An entry left behind would dangle, and the next lookup would call into a destroyed container.
ZDIntroNavigationController::~ZDIntroNavigationController() { std::erase(liveContainers(), this); }

ZDIntroNavigationController* ZDIntroNavigationController::activeIntroNavigationController() {
  auto& containers = liveContainers();
  // Searches from the back, because new containers are appended there: with two on screen, the
  // later one wins.
  auto found = std::find_if(containers.rbegin(), containers.rend(),
                            [](ZDIntroNavigationController* container) { return container->isOnScreen(); });
  return found != containers.rend() ? *found : nullptr;
}

ZDIntroNavigationController* ZDIntroNavigationController::containerOf(const ui::NavigationController* navigation) {
  auto& containers = liveContainers();
  auto found = std::find_if(containers.begin(), containers.end(), [navigation](ZDIntroNavigationController* container) {
    // The null test matters because a container can be built around no navigation controller; a
    // null argument would otherwise match it.
    return navigation != nullptr && container->navController() == navigation;
  });
  return found != containers.end() ? *found : nullptr;
}

// A parent settles the answer without touching the view. Otherwise isViewLoaded is asked before
// view(), so that a mere lookup does not make the view load. A loaded view with no superview still
// counts while hasLeftScreen_ is false; after the first disappearance it needs a parent or a
// superview again.
bool ZDIntroNavigationController::isOnScreen() {
  if (parentViewController() != nullptr) return true;
  // A flow loading unseen (the web approval page) counts until it has been shown and closed.
  return isViewLoaded() && (view().superview() != nullptr || !hasLeftScreen_);
}

void ZDIntroNavigationController::viewDidDisappear(bool animated) {
  ZDIntroNavigationBase::viewDidDisappear(animated);
  // Not set back when the container reappears; from then on only a parent or a superview makes it
  // count as on screen.
  hasLeftScreen_ = true;
}

void ZDIntroNavigationController::viewDidLoad() {
  ui::View& container = view();
  container.setClipsToBounds(true);
  const ui::Rect bounds = container.bounds();
  if (navigation_) {
    ui::View& navigationView = navigation_->view();
    // In a 640 by 480 container this gives (6, 6, 628, 468), the same rectangle that viewDidAppear
    // sets on a large screen.
    navigationView.setFrame(ui::Rect::make(kNavigationInset, kNavigationInset,
                                           bounds.size.width - 2 * kNavigationInset,
                                           bounds.size.height - 2 * kNavigationInset));
    if (auto* stack = dynamic_cast<ZDNavigationController*>(navigation_.get()))
      stack->setLoadingViewParent(ns::Ref<ui::View>(&container));
    // The begin and end calls bracket the insertion of the views, so the flow's pages get their
    // "will appear" before they are in the hierarchy and their "did appear" after it.
    navigation_->beginAppearanceTransition(true, false);
    container.addSubview(ns::Ref<ui::View>(&navigationView));
    if (ui::ViewController* top = navigation_->topViewController())
      navigationView.addSubview(ns::Ref<ui::View>(&top->view()));
    navigation_->endAppearanceTransition();
  }
  // Added after the navigation view so that it lies over it. It must exist before
  // setFullscreenFrame is called, which otherwise only stores the flag and returns.
  contentFrameView_ = ns::make<ZDContentFrameView>(bounds);
  container.addSubview(contentFrameView_);
  setFullscreenFrame(fullscreen_);
  if (!ZuraDuzav::isLargeScreen()) container.setBackgroundColour(ui::Colour::grey(kPhoneBackgroundWhite, 1.0));
}

void ZDIntroNavigationController::viewWillAppear(bool animated) {
  ZDIntroNavigationBase::viewWillAppear(animated);
  // Laid out again from the flag: the bounds alone would drop the bottom padding.
  if (!ZuraDuzav::isLargeScreen()) setFullscreenFrame(fullscreen_, false);
}

void ZDIntroNavigationController::viewDidAppear(bool animated) {
  ZDIntroNavigationBase::viewDidAppear(animated);
  // The numbers are a 640 by 480 container less 6 points on each side. They are written out here,
  // so a change to kNavigationInset has to be repeated in this line.
  if (ZuraDuzav::isLargeScreen() && navigation_) navigation_->view().setFrame(ui::Rect::make(6, 6, 628, 468));
}

double ZDIntroNavigationController::bottomPadding() const {
  if (fullscreen_) return 0;
  if (ZuraDuzav::isLargeScreen()) return 55;
  return ZuraDuzav::isInLandscapeMode() ? 40 : 50;
}

ui::Rect ZDIntroNavigationController::loadingViewFrame() const {
  ui::Rect frame = contentFrameView_ ? contentFrameView_->frame() : ui::Rect{};
  if (ZuraDuzav::isLargeScreen()) frame.size.height -= kLargeScreenLoadingViewShortening;
  return frame;
}

// Can be called before the view loads: the flag is kept and viewDidLoad applies it. The flag is
// stored first because bottomPadding reads it. For a 320 by 480 dashboard on a phone in portrait,
// the frame is 430 points high, or 480 when full-screen.
void ZDIntroNavigationController::setFullscreenFrame(bool fullscreen, bool animated) {
  fullscreen_ = fullscreen;
  if (!contentFrameView_) return;
  const ui::Rect dashboard = ZuraDuzav::getDashboardBounds();
  const ui::Rect frame = ui::Rect::make(0, 0, dashboard.size.width, dashboard.size.height - bottomPadding());
  // The content frame goes first, since loadingViewFrame is derived from its new rectangle.
  auto apply = [&] {
    contentFrameView_->setFrame(frame);
    if (loadingView_) loadingView_->setFrame(loadingViewFrame());
  };
  if (!animated) {
    apply();
    return;
  }
  ui::Animations& animations = ui::Animations::shared();
  animations.beginAnimations("introFrame");
  // A change made while an earlier one is still moving carries on from the visible position
  // instead of jumping to that one's end.
  animations.setAnimationBeginsFromCurrentState(true);
  apply();
  animations.commitAnimations();
}

void ZDIntroNavigationController::displayLoadingView(ns::Ref<ui::View> loadingView) {
  loadingView_ = std::move(loadingView);
  if (!loadingView_) return;
  loadingView_->setClipsToBounds(true);
  loadingView_->setFrame(loadingViewFrame());
  // Placed under the content frame, so the frame's own drawing stays visible over the loading
  // view.
  view().insertSubviewBelow(loadingView_, contentFrameView_.get());
}

void ZDIntroNavigationController::removeLoadingView() { loadingView_ = nullptr; }
