// The dashboard's root controller.
#include "social/dashboard/navigation/ZDRootController.h"

#include "platform/ns/objects/Weak.h"
#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/views/Animations.h"
#include "platform/ui/views/BasicAnimation.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/facade/ZuraDuzavNotificationNames.h"
#include "social/core/hooks/ZDTabbedDashboardBase.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/dashboard/core/ZDLayoutValues.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "social/dashboard/tabs/ZDTabBarController.h"

namespace {

using zd_layout::kFlexibleSize;
using zd_layout::rect;

// With only the margins flexible, the container keeps its size and its place relative to the
// screen when the root's view is resized.
constexpr unsigned kFlexibleMargins =
    ui::kAutoresizingFlexibleLeftMargin | ui::kAutoresizingFlexibleRightMargin |
    ui::kAutoresizingFlexibleTopMargin | ui::kAutoresizingFlexibleBottomMargin;
// The overlay's shade over the game at full strength.
constexpr double kOverlayShade = 0.6;

// The orientation is the dashboard's plain integer, in which 3 and 4 are the two sideways
// positions.
bool isLandscape(int orientation) { return orientation == 3 || orientation == 4; }

ui::TransitionSubtype subtypeOf(ZDRootControllerBase::Transition transition) {
  return transition == ZDRootControllerBase::Transition::FromTop ? ui::TransitionSubtype::FromTop
                                                                 : ui::TransitionSubtype::FromBottom;
}

ns::Ref<ui::BasicAnimation> dashboardTransition(ui::TransitionType type, ui::TransitionSubtype subtype) {
  ns::Ref<ui::BasicAnimation> transition = ui::BasicAnimation::transition(type, subtype);
  transition->duration = ZDRootController::kTransitionSeconds;
  transition->curve = ui::AnimationCurve::EaseInOut;
  return transition;
}

}  // namespace

ns::Ref<ZDRootController> ZDRootController::rootController() {
  return ns::Ref<ZDRootController>::adopt(new ZDRootController());
}

// Serves both ways of building the root: the owner names the object that receives the connections,
// either the controller already loading its view or the "root" object inside a registered file.
ui::InterfaceLayout ZDRootController::rootLayout(bool largeScreen, const std::string& owner) {
  // The large screen's container is the dashboard's frame grown by its 3-point margin, resting with
  // its centre at kLandscapeCentreY.
  const ns::Value screen = largeScreen ? rect(0, 0, 1024, 768) : rect(0, 0, 320, 480);
  // The margins come from centring: (1024 - 646) / 2 = 189 across, and 243 is half of 486, so the
  // centre lands on kLandscapeCentreY. Changing the size means changing both.
  const ns::Value container = largeScreen ? rect(189, kLandscapeCentreY - 243, 646, 486) : screen;
  ui::InterfaceObjectLayout overlay{"overlay",
                                    "UIView",
                                    {{"frame", screen},
                                     {"autoresizingMask", static_cast<int>(kFlexibleSize)},
                                     {"backgroundColor", zd_layout::colour(0, 0, 0, kOverlayShade)},
                                     {"opaque", false},
                                     {"alpha", 0.0}},
                                    {}};
  ui::InterfaceObjectLayout containerView{
      "container",
      "UIView",
      {{"frame", container},
       {"autoresizingMask", static_cast<int>(largeScreen ? kFlexibleMargins : kFlexibleSize)},
       {"opaque", false}},
      {}};
  // The overlay is listed before the container, so it lies beneath the dashboard and shades only
  // the game.
  ui::InterfaceObjectLayout view{
      "view",
      "UIView",
      {{"frame", screen}, {"autoresizingMask", static_cast<int>(kFlexibleSize)}, {"opaque", false}},
      {std::move(overlay), std::move(containerView)}};
  // These outlet names must match those set in registerInterfaceFiles, apart from "view", which is
  // not listed there.
  return ui::InterfaceLayout{
      {std::move(view)},
      {{owner, "view", "view"}, {owner, "bgOverlay", "overlay"}, {owner, "containerView", "container"}},
      {}};
}

void ZDRootController::registerInterfaceFiles(const std::string& assetFileSuffix) {
  ui::ClassDescription& description =
      ui::ClassRegistry::registerClass<ZDRootController>("ZDRootController", "UIViewController");
  description.make = [] { return ns::Ref<ns::Object>(rootController()); };
  description.outlets = {{"containerView", zd_layout::outlet(&ZDRootController::setContainerView)},
                         {"bgOverlay", zd_layout::outlet(&ZDRootController::setBgOverlay)}};
  // Registers both sizes whatever the device: "RootController" and "RootControllerIPad", each
  // followed by the suffix.
  for (bool largeScreen : {false, true}) {
    ui::InterfaceLayout layout = rootLayout(largeScreen, "root");
    // The connections name "root" as their owner, so the layout needs an object with that name.
    layout.objects.insert(layout.objects.begin(),
                          ui::InterfaceObjectLayout{"root", "ZDRootController", {}, {}});
    ui::InterfaceFiles::registerLayout(
        std::string("RootController") + (largeScreen ? "IPad" : "") + assetFileSuffix, std::move(layout));
  }
}

ZDRootController::~ZDRootController() {
  // The facade drops the root without telling it to disappear: stop observing here.
  ns::NotificationCenter::defaultCenter().removeObserver(this);
  ns::RunLoop::main().cancelPerformRequests(this);
}

void ZDRootController::loadView() {
  // Here the controller itself is the owner, so the outlets are set on this object and no second
  // root is made.
  ui::InterfaceFiles::build(rootLayout(ZuraDuzav::isLargeScreen(), ui::InterfaceFiles::kOwner), this);
}

// A root built from a registered file gets its view through a connection, so the setup is started
// from here. setUp_ keeps it from running twice if the view loading calls it too.
void ZDRootController::awakeFromNib() { viewDidLoad(); }

void ZDRootController::viewDidLoad() {
  // The flag is set only once the container is there, so a call that comes too early leaves the
  // setup open for a later one.
  if (setUp_ || !ZuraDuzav::isLargeScreen() || !containerView_) return;
  setUp_ = true;
  containerView_->setBackgroundColour(ui::Colour::clear());
  ns::Ref<ui::Image> shadow = ZDImageLoader::loadImage(kShadowImage);
  bgDropShadow_ =
      ns::make<ui::ImageView>(shadow ? shadow->stretchableImage(kShadowCap, kShadowCap) : nullptr);
  const ui::Rect bounds = ZuraDuzav::getDashboardBounds();
  // Negative insets grow the frame by its own origin on every side. A dashboard at (3, 3) of 640
  // by 480 gives a shadow at (0, 0) of 646 by 486, which fills the large container.
  bgDropShadow_->setFrame(bounds.insetBy(-bounds.origin.x, -bounds.origin.y));
  // Index 0 puts the shadow under the content that showController adds later.
  containerView_->insertSubview(bgDropShadow_, 0);
}

void ZDRootController::showController(ns::Ref<ui::ViewController> controller) {
  // Asking for the view loads it if needed, which connects the container and overlay that are
  // checked just below.
  view();
  content_ = std::move(controller);
  if (!content_ || !containerView_ || !bgOverlay_) return;
  // Begun as a transition so that a page stack passes it on to the page it shows.
  content_->beginAppearanceTransition(true, true);
  content_->view().setFrame(ZuraDuzav::getDashboardBounds());
  containerView_->addSubview(ns::Ref<ui::View>(&content_->view()));
  if (ui::View* parent = containerView_->superview()) parent->bringSubviewToFront(containerView_.get());
  addContainerTransition(ui::TransitionType::MoveIn, transitionIn_);
  // The shade starts from clear each time, then fades in over the same time as the container's
  // move. The alpha of 1 multiplies kOverlayShade, so the game is darkened to 0.6 and not to
  // black.
  bgOverlay_->setAlpha(0.0);
  ui::Animations::shared().animate("", kTransitionSeconds, [this] { bgOverlay_->setAlpha(1.0); });
}

// Only starts the closing: the content stays in place until animationDidStop, so that the
// transition still has something to show.
void ZDRootController::hideController() {
  if (!content_ || !containerView_ || !bgOverlay_) return;
  content_->beginAppearanceTransition(false, true);
  addContainerTransition(ui::TransitionType::Reveal, transitionOut_);
  // Besides ending the container's display, the hidden flag tells animationDidStop that this was a
  // closing and the content can be let go.
  containerView_->setHidden(true);
  ui::Animations::shared().animate("", kTransitionSeconds, [this] { bgOverlay_->setAlpha(0.0); });
}

void ZDRootController::addContainerTransition(ui::TransitionType type, Transition subtype) {
  ns::Ref<ui::BasicAnimation> transition = dashboardTransition(type, subtypeOf(subtype));
  // The facade may let the root go when the transition ends; a gone root hears nothing.
  transition->didStop = [self = ns::Weak<ZDRootController>(this)](ui::BasicAnimation&, bool finished) {
    if (ns::Ref<ZDRootController> root = self.lock()) root->animationDidStop(finished);
  };
  containerView_->addAnimation(transition, kTransitionKey);
}

// Ends the appearance change begun by showController or hideController, then tells the facade. The
// order matters: the content is finished with before the facade hears of it.
void ZDRootController::animationDidStop(bool finished) {
  // The facade may drop its reference to the root during the call below, and members are still
  // used after it.
  const ns::Ref<ZDRootController> keep(this);
  if (containerView_->isHidden()) {
    // Moving the content out first leaves content_ empty while its disappearance callbacks run.
    if (ns::Ref<ui::ViewController> content = std::move(content_)) {
      content->endAppearanceTransition();
      content->view().removeFromSuperview();
      content->setView(nullptr);
    }
  } else if (content_) {
    content_->endAppearanceTransition();
  }
  ZuraDuzav::animationDidStop(finished);
  if (!ZuraDuzav::initialDashboardModalContentURL()) return;
  // After a closing content_ is null and the cast fails, so the waiting address is kept. It is
  // cleared only once a tabbed dashboard has been scheduled to present it.
  if (auto* tabs = dynamic_cast<ZDTabbedDashboardBase*>(content_.get())) {
    ns::RunLoop::main().performAfterDelay(
        kTransitionSeconds,
        [hub = ns::Ref<ZDTabbedDashboardBase>(tabs)] { hub->presentModalContentController(); }, this);
    ZuraDuzav::setInitialDashboardModalContentURL(std::nullopt);
  }
}

// Takes the first subview afresh each time, since every removal shortens the list.
void ZDRootController::cleanupSubviews() {
  while (!view().subviews().empty()) view().subviews().front()->removeFromSuperview();
}

void ZDRootController::removeDropShadow() {
  if (!bgDropShadow_) return;
  bgDropShadow_->removeFromSuperview();
  bgDropShadow_ = nullptr;
}

// On the large screen the modal fills the content's view and not the whole screen, so it needs
// content already shown; without content or child it returns false and changes nothing.
bool ZDRootController::presentModalViewController(ns::Ref<ui::ViewController> child, bool animated) {
  if (!ZuraDuzav::isLargeScreen())
    return ZDRootControllerBase::presentModalViewController(std::move(child), animated);
  if (!child || !content_) return false;
  modal_ = std::move(child);
  ui::View& host = content_->view();
  modal_->view().setFrame(host.bounds());
  // A controller dismissed earlier was left hidden, so presenting it again has to show it.
  modal_->view().setHidden(false);
  host.addSubview(ns::Ref<ui::View>(&modal_->view()));
  if (animated) {
    modal_->view().addAnimation(
        dashboardTransition(ui::TransitionType::MoveIn, ui::TransitionSubtype::FromTop), kTransitionKey);
  }
  return true;
}

void ZDRootController::dismissModalViewControllerAnimated(bool animated) {
  if (!ZuraDuzav::isLargeScreen()) {
    ZDRootControllerBase::dismissModalViewControllerAnimated(animated);
    return;
  }
  if (!modal_) return;
  // The view is hidden but neither removed nor released, so the reveal can play;
  // modalViewController() relies on this flag to stop reporting it.
  modal_->view().setHidden(true);
  if (animated) {
    modal_->view().addAnimation(
        dashboardTransition(ui::TransitionType::Reveal, ui::TransitionSubtype::FromBottom), kTransitionKey);
  }
}

ui::ViewController* ZDRootController::modalViewController() const {
  // A dismissed in-dashboard modal stays referenced but hidden; it is no longer the modal.
  if (modal_ && !modal_->view().isHidden()) return modal_.get();
  return ZDRootControllerBase::modalViewController();
}

bool ZDRootController::shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation) const {
  return static_cast<int>(orientation) == ZuraDuzav::getDashboardOrientation();
}

void ZDRootController::viewWillAppear(bool animated) {
  ZDRootControllerBase::viewWillAppear(animated);
  if (!ZuraDuzav::isLargeScreen()) return;
  ns::NotificationCenter& centre = ns::NotificationCenter::defaultCenter();
  // Clearing first keeps a second appearance without a disappearance between from registering each
  // handler twice.
  centre.removeObserver(this);
  centre.addObserver(this, ui::Keyboard::kWillShowNotification, nullptr,
                     [this](const ns::Notification&) { keyboardWillShow(); });
  centre.addObserver(this, ui::Keyboard::kWillHideNotification, nullptr,
                     [this](const ns::Notification&) { keyboardWillHide(); });
  centre.addObserver(this, ZDNSNotificationDashboardOrientationChanged, nullptr,
                     [this](const ns::Notification& notification) { dashboardWillRotate(notification); });
}

void ZDRootController::viewWillDisappear(bool animated) {
  ZDRootControllerBase::viewWillDisappear(animated);
  if (ZuraDuzav::isLargeScreen()) ns::NotificationCenter::defaultCenter().removeObserver(this);
}

void ZDRootController::keyboardWillShow() {
  if (keyboardShowing_) return;
  // The flag changes before the adjustment because adjustForKeyboard reads it; the hiding handler
  // keeps the same order.
  keyboardShowing_ = true;
  adjustForKeyboard(ZuraDuzav::getDashboardOrientation());
}

void ZDRootController::keyboardWillHide() {
  if (!keyboardShowing_) return;
  keyboardShowing_ = false;
  adjustForKeyboard(ZuraDuzav::getDashboardOrientation());
}

// With no keyboard up there is nothing to move. A turn from 3 to 4 stays sideways and is skipped,
// while 1 to 3 adjusts, using the orientation from the notification rather than asking the facade.
void ZDRootController::dashboardWillRotate(const ns::Notification& notification) {
  if (!keyboardShowing_) return;
  const ns::Dictionary& info = notification.userInfo;
  if (!info.contains(ZDNSNotificationInfoNewOrientation) ||
      !info.contains(ZDNSNotificationInfoOldOrientation))
    return;
  const int newOrientation = info.objectForKey(ZDNSNotificationInfoNewOrientation).integerValue();
  const int oldOrientation = info.objectForKey(ZDNSNotificationInfoOldOrientation).integerValue();
  if (isLandscape(newOrientation) != isLandscape(oldOrientation)) adjustForKeyboard(newOrientation);
}

// Only a sideways dashboard with the keyboard up moves to half its height plus
// kKeyboardCentreOffset: for bounds from 0 with a height of 486, that is 243 plus the offset. In
// other cases the centre returns to its resting height, and x is left alone.
void ZDRootController::adjustForKeyboard(int orientation) {
  const bool landscape = isLandscape(orientation);
  if (containerView_) {
    ui::Point centre = containerView_->center();
    if (keyboardShowing_ && landscape) {
      const ui::Rect bounds = containerView_->bounds();
      centre.y = bounds.origin.y + bounds.size.height / 2 + kKeyboardCentreOffset;
    } else {
      centre.y = landscape ? kLandscapeCentreY : kPortraitCentreY;
    }
    containerView_->setCenter(centre);
  }
  adjustControllerForKeyboard(content_.get(), landscape && keyboardShowing_);
}

// Goes through a tab bar controller into each tab's controller, so tabs out of sight are adjusted
// too. Controllers that are neither tabbed nor framed are left as they are.
void ZDRootController::adjustControllerForKeyboard(ui::ViewController* controller, bool compensate) {
  if (auto* tabs = dynamic_cast<ZDTabBarController*>(controller)) {
    for (const ns::Ref<ZDTabBarItem>& item : tabs->tabBarItems()) {
      adjustControllerForKeyboard(item->viewController(), compensate);
    }
  } else if (auto* framed = dynamic_cast<ZDFramedNavigationController*>(controller)) {
    // An empty stack, or a page without the interface, gives null here and so an adjustment of 0.
    auto* page = dynamic_cast<ZDKeyboardAdjustment*>(framed->topViewController());
    const double adjustment = page != nullptr ? page->keyboardAdjustment() : 0;
    // The call is made even when nothing is to be compensated, so that the frame hears false once
    // the keyboard goes. An adjustment of 0 or less also counts as false.
    framed->adjustForKeyboard(compensate && adjustment > 0, adjustment);
  }
}
