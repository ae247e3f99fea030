// The dashboard's page stack.
#include "social/dashboard/navigation/ZDNavigationController.h"

#include "platform/ns/objects/Weak.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDIntroNavigationBase.h"
#include "social/core/hooks/ZDPageHooks.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/dashboard/core/ZDColors.h"
#include "social/dashboard/images/ZDPatternedGradientView.h"
#include "social/dashboard/pages/ZDLoadingView.h"
#include "social/foundation/common/ZDClassName.h"
#include "social/foundation/common/ZDLog.h"

// Runs a page stack that is its own delegate: before a page shows it clears covers for error
// pages, informs the error-page helper and schedules a reordering of the bar, and after it shows
// it records whether the tab bar should be hidden. Loading covers go through one controller at a
// time, and an intro container around this stack is told when one comes or goes. viewDidLoad must
// run first, since it sets the delegate and builds the backgrounds.
ns::Ref<ZDNavigationController> ZDNavigationController::navigationControllerWithRoot(
    ns::Ref<ui::ViewController> root) {
  return ns::Ref<ZDNavigationController>::adopt(new ZDNavigationController(std::move(root)));
}

// Drops the delayed reordering calls, which were queued with this object as their key.
ZDNavigationController::~ZDNavigationController() { ns::RunLoop::main().cancelPerformRequests(this); }

bool ZDNavigationController::shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation) const {
  return static_cast<int>(orientation) == ZuraDuzav::getDashboardOrientation();
}

// A null destination means an ordinary pop of one page. Otherwise several pages may go at once,
// and since the caller expects a single page, it gets the last of the popped list, or null when
// nothing was popped.
ns::Ref<ui::ViewController> ZDNavigationController::popViewControllerAnimated(bool animated) {
  ui::ViewController* destination = ZDErrorPageBack::destination(*this);
  if (destination == nullptr) return ui::NavigationController::popViewControllerAnimated(animated);
  std::vector<ns::Ref<ui::ViewController>> popped = popToViewController(destination, animated);
  return popped.empty() ? nullptr : popped.back();
}

void ZDNavigationController::viewDidLoad() {
  ui::NavigationController::viewDidLoad();
  // Without this the will-show and did-show methods below would not be called for the stack's own
  // pages.
  setDelegate(this);
  navigationBar().setBarStyle(ui::BarStyle::Black);
  navigationBar().setTintColour(ZDColors::navBarColor());
  ns::Ref<ui::Image> overlay = ZDImageLoader::loadImage("ZDNavBar.png");
  // The image stretches around a 5-point left cap, so its ends keep their shape at any bar width.
  // If it does not load, the image view is still made, without a picture.
  addBackgroundAndOverlayImage(overlay ? overlay->stretchableImage(5, 0) : nullptr);
}

void ZDNavigationController::addBackgroundAndOverlayImage(ns::Ref<ui::Image> image) {
  ui::NavigationBar& bar = navigationBar();
  mNavBarBackgroundView = ns::make<ui::ImageView>(std::move(image));
  mNavBarBackgroundView->setFrame(ui::Rect{{0, 0}, bar.frame().size});
  mNavBarBackgroundView->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  // The overlay covers the whole bar, so it must not take touches meant for the buttons.
  mNavBarBackgroundView->setUserInteractionEnabled(false);
  bar.addSubview(mNavBarBackgroundView);
  bar.sendSubviewToBack(mNavBarBackgroundView.get());
  mBackgroundView = ZDPatternedGradientView::defaultView(view().frame());
  view().addSubview(mBackgroundView);
  view().sendSubviewToBack(mBackgroundView.get());
}

void ZDNavigationController::hideBackground() {
  // The member keeps its reference, so backgroundView() still returns the view after it has left
  // the screen.
  if (mBackgroundView) mBackgroundView->removeFromSuperview();
}

void ZDNavigationController::addCloseButtonToViewController(ui::ViewController& controller,
                                                            ui::BarButtonItem::Action action, bool leftSide,
                                                            ui::BarButtonSystemItem systemItem) {
  auto button = ns::make<ui::BarButtonItem>(systemItem);
  button->setAction(std::move(action));
  if (leftSide) {
    controller.navigationItem().setLeftBarButtonItem(button);
  } else {
    controller.navigationItem().setRightBarButtonItem(button);
  }
}

void ZDNavigationController::addTitleLabelToViewController(ui::ViewController& controller) {
  auto label = ns::make<ui::Label>();
  // The title is copied once; a later change of the controller's title does not reach this label.
  label->setText(controller.title());
  label->setFont(ui::Font::boldSystemFont(18));
  label->setTextColour(ZDColors::darkGreen());
  label->setShadowColour(ZDColors::brightGreen());
  label->setShadowOffset(ui::Size{-2, 2});
  label->setBackgroundColour(ui::Colour::clear());
  label->setLineBreakMode(ui::LineBreakMode::MiddleTruncation);
  // Made smaller before it is cut short where the bar leaves it less room.
  label->setAdjustsFontSizeToFitWidth(true);
  label->setMinimumFontSize(14);
  // The frame shrinks to the text on one line, within 250 by 30 points, so the bar places the
  // title by its real width.
  label->setFrame(label->textRectForBounds(ui::Rect{{0, 0}, {250, 30}}, 1));
  controller.navigationItem().setTitleView(label);
}

ui::View* ZDNavigationController::loadingViewParent() {
  return mLoadingViewParent ? mLoadingViewParent.get() : &view();
}

void ZDNavigationController::showLoadingIndicator() {
  ui::View* parent = loadingViewParent();
  // The indicator already shown where it belongs stays the only one.
  if (mLoadingController && mLoadingController->view().superview() == parent) return;
  // Reached with an indicator only when its cover sits under another parent, for example after
  // setLoadingViewParent; the old one goes before a new one is made.
  if (mLoadingController) mLoadingController->hide();
  mLoadingController = ZDLoadingController::loadingControllerWithText("");
  if (!mLoadingController) return;
  ui::View& cover = mLoadingController->view();
  // The size comes from this controller's view even when the cover goes into another parent.
  cover.setFrame(view().bounds());
  parent->insertSubviewBelow(ns::Ref<ui::View>(&cover), &navigationBar());
  if (ZDIntroNavigationBase* intro = introContainerOfThisStack()) intro->displayLoadingView(ns::Ref<ui::View>(&cover));
  mLoadingController->showLoadingScreen();
}

// An intro around a different stack does not count, so this one never places or removes a cover
// there.
ZDIntroNavigationBase* ZDNavigationController::introContainerOfThisStack() {
  ZDPageHooks* pages = ZDPageHooks::installed();
  ZDIntroNavigationBase* intro = pages != nullptr ? pages->activeIntroNavigationController() : nullptr;
  return intro != nullptr && intro->navController() == this ? intro : nullptr;
}

void ZDNavigationController::logPageLoaded(const ui::ViewController& page) {
  ZDLogInfo("Loaded page %s", ZDClassName(typeid(page)).c_str());
}

void ZDNavigationController::hideLoadingIndicator() {
  if (!mLoadingController) return;
  // The intro lets go of the cover before the controller hides it and the reference is dropped.
  if (ZDIntroNavigationBase* intro = introContainerOfThisStack()) intro->removeLoadingView();
  mLoadingController->hide();
  mLoadingController = nullptr;
}

// Hiding may leave a cover still moving, and the controller that owned it is already forgotten.
// Leftover covers are therefore found by their class among the parent's subviews.
void ZDNavigationController::removeLoadingIndicatorAtOnce() {
  hideLoadingIndicator();
  ui::View* parent = loadingViewParent();
  // Walks a copy of the list, because removing a cover changes the parent's own.
  const std::vector<ns::Ref<ui::View>> covers = parent->subviews();
  for (const ns::Ref<ui::View>& cover : covers) {
    if (dynamic_cast<ZDLoadingView*>(cover.get()) != nullptr) cover->removeFromSuperview();
  }
}

void ZDNavigationController::navigationControllerWillShowViewController(
    ui::NavigationController& /*navigation*/, ui::ViewController& shown, bool /*animated*/) {
  // The load that brought the error has ended: its cover does not slide away over the error page.
  if (ZDErrorPageBack::isErrorPage(shown)) removeLoadingIndicatorAtOnce();
  mErrorPageBack.pageWillShow(*this, shown);
  // The weak reference keeps the queued call from holding the stack alive, while the key passed
  // last lets the destructor cancel it.
  ns::Weak<ZDNavigationController> weak(this);
  ns::RunLoop::main().performAfterDelay(
      kOrderDepthsDelay,
      [weak] {
        if (ns::Ref<ZDNavigationController> stack = weak.lock()) stack->orderViewDepths();
      },
      this);
}

// Looks up the visible page when it runs, not the one that scheduled it, so after two quick pushes
// both calls work on the latest page. A title not yet placed in the bar is skipped.
void ZDNavigationController::orderViewDepths() {
  if (mNavBarBackgroundView) navigationBar().sendSubviewToBack(mNavBarBackgroundView.get());
  ui::ViewController* visible = visibleViewController();
  ui::View* title = visible != nullptr ? visible->navigationItem().titleView() : nullptr;
  if (title != nullptr && title->superview() != nullptr) title->superview()->bringSubviewToFront(title);
}

void ZDNavigationController::navigationControllerDidShowViewController(ui::NavigationController& /*navigation*/,
                                                                       ui::ViewController& shown, bool /*animated*/) {
  // Which page the player has in front of them, for whoever reads the log after a run.
  ZDLogInfo("Showing page %s", ZDClassName(typeid(shown)).c_str());
  // Set afresh for each shown page, so returning to a page without its own bottom view clears it.
  mIsTabBarHidden = dynamic_cast<ZDCustomBottomView*>(&shown) != nullptr;
}
