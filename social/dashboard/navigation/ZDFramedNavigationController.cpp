// The framed page stack of a dashboard tab.
#include "social/dashboard/navigation/ZDFramedNavigationController.h"

#include <algorithm>
#include <utility>

#include "platform/ns/objects/Weak.h"
#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/views/Animations.h"
#include "platform/ui/views/NavigationBar.h"
#include "platform/ui/views/NavigationItem.h"
#include "platform/ui/views/Window.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/facade/ZuraDuzavNotificationNames.h"
#include "social/dashboard/banners/ZDPlayerBannerCell.h"
#include "social/dashboard/navigation/ZDFramedContentWrapperView.h"
#include "social/dashboard/navigation/ZDFramedNavigationProtocols.h"
#include "social/foundation/common/ZDLog.h"

namespace {

// Keeps the bar, banner, content frame and bottom view in step with the page on top, and remembers
// for recorded pages whose and which game's context they show. A push stores its record first and
// then runs the plain stack's push; will-show starts the sliding parts and did-show settles
// everything through positionViewsForController. Flags pass from the page into mShould and from
// there into mDoes, which repositionViews lays out, while insets are worked out from the page's
// flags directly. mIsPushingOrPopping and mSlideSide must be set before the plain stack is called,
// because will-show reads them.
bool sameUser(const ZDUser* user, const ZDUser* other) {
  return user != nullptr && other != nullptr && user->resourceId() == other->resourceId();
}

}  // namespace

ns::Ref<ZDFramedNavigationController> ZDFramedNavigationController::withRoot(
    ns::Ref<ui::ViewController> root) {
  return ns::Ref<ZDFramedNavigationController>::adopt(new ZDFramedNavigationController(std::move(root)));
}

ZDFramedNavigationController::ZDFramedNavigationController(ns::Ref<ui::ViewController> root, bool useContentFrame)
    : ZDNavigationController(root), mUseContentFrame(useContentFrame) {
  if (root && mUseContentFrame) wrapPageView(*root);
  ns::NotificationCenter::defaultCenter().addObserver(
      this, ZDNSNotificationUserChanged, nullptr,
      [this](const ns::Notification& notification) { userChanged(notification); });
}

ZDFramedNavigationController::~ZDFramedNavigationController() {
  // The observer captured this, so it goes first, before any member is torn down.
  ns::NotificationCenter::defaultCenter().removeObserver(this);
  // The bottom view may hang in the superview (see refreshBottomView), where it would stay on
  // screen after this stack is gone.
  for (ui::View* view : {static_cast<ui::View*>(mFrameView.get()), static_cast<ui::View*>(mBannerView.get()),
                         mCustomBottomView.get()}) {
    if (view != nullptr) view->removeFromSuperview();
  }
}

ZDFramedNavigationController::Rects ZDFramedNavigationController::genRects(
    ui::Size viewSize, ui::Rect navBarFrame, ui::Rect bottomFrame, Visibility flags, ZDScreenClass screen,
    double keyboardHeight) {
  // Only the size of the bar's frame counts, since its origin is set anew; the bottom view keeps
  // its x, and its whole frame when its flag is off.
  Rects rects{navBarFrame, {}, {}, bottomFrame};
  rects.navBar.origin = ui::Point{0, flags.showNavBar ? 0 : -navBarFrame.size.height};
  const ui::Size bannerSize = screen.largeScreen ? ui::Size{640, 78}
                              : screen.landscape ? ui::Size{480, 58}
                                                 : ui::Size{320, 58};
  // A hidden strip is parked one height up, so its lower edge meets the bar's and the content
  // starts there. A bar 44 high with no banner puts a 58 high strip at -14 and the content at 44.
  const double bannerY = rects.navBar.maxY() - (flags.showBanner ? 0 : bannerSize.height);
  rects.banner = ui::Rect{{0, bannerY}, bannerSize};
  const double contentY = rects.banner.maxY() - (flags.showBanner ? kBannerOverlap : 0);
  // For a 320 by 480 view on a small upright screen with a 44 bar and a banner, the content starts
  // at 44 + 58 - 9 = 93 and is 387 high.
  double contentHeight = viewSize.height - contentY - keyboardHeight;
  if (screen.largeScreen) contentHeight += kLargeScreenExtraHeight;
  rects.content = ui::Rect::make(0, contentY, viewSize.width, contentHeight);
  if (flags.showBottomView) {
    // The bottom view takes its height from the content's lower end, so it also rises with the
    // keyboard. In the 480 high example a 50 high view lands at 430 and leaves the content 337.
    // The position must be worked out before the height is cut.
    rects.bottom.origin.y = rects.content.maxY() - bottomFrame.size.height;
    rects.content.size.height -= bottomFrame.size.height;
  }
  return rects;
}

ZDFramedNavigationController::Visibility ZDFramedNavigationController::visibilityFlagsForController(
    ui::ViewController& page) {
  Visibility flags;
  auto* provider = dynamic_cast<ZDBannerProvider*>(&page);
  // A page whose banner did not load has none: no empty strip slides in.
  flags.showBanner = provider != nullptr && provider->isBannerAvailableNow() &&
                     bannerCellForViewController(&page) != nullptr;
  // The first match decides: the page's own answer, then a right bar button, then, for a page that
  // is not the root, the wish kept by setNavigationBarHidden. A root that matches none of them
  // keeps the default, no bar.
  if (auto* behaviour = dynamic_cast<ZDFramedNavigationControllerBehavior*>(&page)) {
    flags.showNavBar = behaviour->shouldShowNavBar();
  } else if (page.navigationItem().rightBarButtonItem() != nullptr) {
    flags.showNavBar = true;
  } else if (viewControllers().empty() || viewControllers().front().get() != &page) {
    flags.showNavBar = !mViewControllerSpecificallyWantsTheNavBarHidden;
  }
  // The interface alone sets the flag. If no bottom view is held, currentRects passes an empty
  // frame, so no height is taken from the content.
  flags.showBottomView = dynamic_cast<ZDCustomBottomView*>(&page) != nullptr;
  return flags;
}

// --- Context records ---

ZDFramedControllerInfo* ZDFramedNavigationController::topRecord() {
  // The search lives in the const overload; the cast only gives back the write access this
  // non-const caller already had.
  return const_cast<ZDFramedControllerInfo*>(std::as_const(*this).topRecord());
}

const ZDFramedControllerInfo* ZDFramedNavigationController::topRecord() const {
  // Only a page still on the stack gives the context.
  const auto& stack = viewControllers();
  // Records are added in push order, so the search from the back finds the one nearest the top. A
  // record added for a push that has not yet reached the stack is passed over, and the old page's
  // context still holds.
  for (auto info = mControllerInfos.rbegin(); info != mControllerInfos.rend(); ++info) {
    if (std::find(stack.begin(), stack.end(), info->controller) != stack.end()) return &*info;
  }
  return nullptr;
}

// Matches by identity. The pointer leads into the vector, so it must not be kept across a push or
// dropPoppedRecords; look the record up again instead.
ZDFramedControllerInfo* ZDFramedNavigationController::recordOf(const ui::ViewController* page) {
  auto found =
      std::find_if(mControllerInfos.begin(), mControllerInfos.end(),
                   [page](const ZDFramedControllerInfo& info) { return info.controller.get() == page; });
  return found == mControllerInfos.end() ? nullptr : &*found;
}

ns::Ref<ZDUser> ZDFramedNavigationController::currentUser() const {
  if (const ZDFramedControllerInfo* top = topRecord()) return top->user;
  return ZuraDuzav::localUser();
}

ZDUser* ZDFramedNavigationController::comparisonUser() const {
  const ZDFramedControllerInfo* top = topRecord();
  return top != nullptr ? top->comparedToUser.get() : nullptr;
}

ZDGameProfilePageInfo* ZDFramedNavigationController::currentGameContext() const {
  const ZDFramedControllerInfo* top = topRecord();
  return top != nullptr ? top->clientApplicationInfo.get() : nullptr;
}

void ZDFramedNavigationController::changeGameContext(ns::Ref<ZDGameProfilePageInfo> game) {
  if (ZDFramedControllerInfo* top = topRecord()) top->clientApplicationInfo = std::move(game);
}

void ZDFramedNavigationController::changeUser(ns::Ref<ZDUser> user, ns::Ref<ZDUser> comparedToUser) {
  ZDFramedControllerInfo* top = topRecord();
  if (top == nullptr) return;
  bool changed = false;
  // References are compared, not ids: another object for the same user counts as a change and the
  // page is told.
  if (top->user != user) {
    top->user = std::move(user);
    changed = true;
  }
  if (top->comparedToUser != comparedToUser) {
    top->comparedToUser = std::move(comparedToUser);
    changed = true;
  }
  if (!changed) return;
  // The arguments may have been moved from by now, so the listener gets the users from the record.
  if (auto* listener = dynamic_cast<ZDProfileUsersListener*>(top->controller.get())) {
    listener->profileUsersChanged(top->user.get(), top->comparedToUser.get());
  }
}

void ZDFramedNavigationController::dropPoppedRecords() {
  const auto& stack = viewControllers();
  // A record holds references to its page and banner, so until it is erased a popped page stays
  // alive. Erasing shifts the records behind it.
  std::erase_if(mControllerInfos, [&stack](const ZDFramedControllerInfo& info) {
    return std::find(stack.begin(), stack.end(), info.controller) == stack.end();
  });
}

void ZDFramedNavigationController::userChanged(const ns::Notification& notification) {
  ns::Ref<ZDUser> previous =
      notification.userInfo.objectForKey(ZDNSNotificationInfoPreviousUser).objectAs<ZDUser>();
  ns::Ref<ZDUser> current =
      notification.userInfo.objectForKey(ZDNSNotificationInfoCurrentUser).objectAs<ZDUser>();
  for (ZDFramedControllerInfo& info : mControllerInfos) {
    // Signing in as C after A turns a record of A compared with B into C with no comparison, and
    // one of B compared with A into B compared with C. With no previous user nothing matches, and
    // the users in the records stay.
    if (sameUser(info.user.get(), previous.get())) {
      info.user = current;
      info.comparedToUser = nullptr;
    }
    if (sameUser(info.comparedToUser.get(), previous.get())) info.comparedToUser = current;
    if (auto* player = dynamic_cast<ZDPlayerBannerCell*>(info.banner.get())) player->changeResource(current);
  }
  // Positioning works on view(), so it waits until the view has loaded.
  if (ui::ViewController* top = topViewController(); top != nullptr && isViewLoaded())
    positionViewsForController(*top);
}

void ZDFramedNavigationController::pickerFinishedWithSelectedUser(ns::Ref<ZDUser> user) {
  // The users change before the layout, because repositionContent asks the page for its flags
  // again and the page may answer by its new users.
  changeUser(ZuraDuzav::localUser(), std::move(user));
  ui::Animations& animations = ui::Animations::shared();
  animations.beginAnimations("pickerFinished");
  repositionViews();
  repositionContent();
  animations.commitAnimations();
}

// --- Pushing and popping ---

bool ZDFramedNavigationController::pushViewController(ns::Ref<ui::ViewController> page, bool animated) {
  // The context is read here, while the page now on top still gives it.
  return pushInContext(std::move(page), animated, currentUser(), ns::Ref<ZDUser>(comparisonUser()));
}

void ZDFramedNavigationController::pushViewControllerInContextOfUser(ns::Ref<ui::ViewController> page,
                                                                     bool animated, ns::Ref<ZDUser> user) {
  pushInContext(std::move(page), animated, std::move(user), nullptr);
}

void ZDFramedNavigationController::pushViewControllerInContextOfLocalUserComparedTo(
    ns::Ref<ui::ViewController> page, bool animated, ns::Ref<ZDUser> user) {
  pushInContext(std::move(page), animated, ZuraDuzav::localUser(), std::move(user));
}

bool ZDFramedNavigationController::pushInContext(ns::Ref<ui::ViewController> page, bool animated,
                                                 ns::Ref<ZDUser> user, ns::Ref<ZDUser> comparedToUser) {
  // Refusing null here also keeps null controllers out of the records, which refreshBanner relies
  // on.
  if (!page) return false;
  // Set before the plain stack's push, so that a will-show called from inside it slides the parts,
  // and keyboard changes meanwhile only store their values.
  mIsPushingOrPopping = true;
  mSlideSide = 1;
  view().bringSubviewToFront(&navigationBar());
  // Wrapped before the push, since applyInsets passes over a page whose view is not a wrapper.
  if (mUseContentFrame) wrapPageView(*page);
  // True only when this call adds the record. A page that already has one keeps its old context,
  // and a failed push then has nothing to take back.
  const bool recorded = mKeepsRecords && recordOf(page.get()) == nullptr;
  if (recorded) {
    // The new page inherits the game of the page it is pushed from.
    ns::Ref<ZDGameProfilePageInfo> game(currentGameContext());
    mControllerInfos.push_back(
        ZDFramedControllerInfo{page, nullptr, std::move(user), std::move(comparedToUser), std::move(game)});
  }
  // The banner is there before the page shows, so that it comes in with the page.
  if (ZDFramedControllerInfo* record = recordOf(page.get())) record->banner = loadBannerFromController(*page);
  if (!ui::NavigationController::pushViewController(page, animated)) {
    // The record added above is the last one, so the failed push takes back its own and leaves the
    // others.
    if (recorded) mControllerInfos.pop_back();
    mIsPushingOrPopping = false;
    return false;
  }
  // A page whose banner needs its view loaded has it once the push has loaded the view.
  if (ZDFramedControllerInfo* record = recordOf(page.get()); record != nullptr && !record->banner)
    record->banner = loadBannerFromController(*page);
  // An animated push is settled by did-show instead, once the slide has ended.
  if (!animated) positionViewsForController(*page);
  mIsPushingOrPopping = false;
  return true;
}

void ZDFramedNavigationController::wrapPageView(ui::ViewController& page) {
  // A second wrapper would apply the insets twice.
  if (dynamic_cast<ZDFramedContentWrapperView*>(&page.view()) != nullptr) return;
  // The wrapper takes its reference to the old view before setView replaces it in the page.
  auto wrapper = ns::make<ZDFramedContentWrapperView>(ns::Ref<ui::View>(&page.view()));
  // These are the frame's own insets to start with; calculateInsetsFor later adds the room for
  // banner, keyboard and bottom view.
  wrapper->setContentInsets(ZDContentFrameView::getContentInsets());
  page.setView(wrapper);
}

ns::Ref<ui::ViewController> ZDFramedNavigationController::popViewControllerAnimated(bool animated) {
  mIsPushingOrPopping = true;
  mSlideSide = -1;
  ns::Ref<ui::ViewController> popped = ZDNavigationController::popViewControllerAnimated(animated);
  // Done again after the pop has returned, when the stack no longer holds the popped page; the
  // returned reference still keeps that page for the caller.
  dropPoppedRecords();
  mIsPushingOrPopping = false;
  return popped;
}

std::vector<ns::Ref<ui::ViewController>> ZDFramedNavigationController::popToViewController(
    const ui::ViewController* page, bool animated) {
  mIsPushingOrPopping = true;
  mSlideSide = -1;
  std::vector<ns::Ref<ui::ViewController>> popped =
      ui::NavigationController::popToViewController(page, animated);
  // Several pages may go at once; each record is checked against the stack, so all of theirs are
  // dropped together.
  dropPoppedRecords();
  mIsPushingOrPopping = false;
  return popped;
}

size_t ZDFramedNavigationController::popToRootViewControllerAnimated(bool animated) {
  mIsPushingOrPopping = true;
  mSlideSide = -1;
  const size_t popped = ui::NavigationController::popToRootViewControllerAnimated(animated);
  dropPoppedRecords();
  mIsPushingOrPopping = false;
  return popped;
}

// --- Banners and the bottom view ---

ns::Ref<ZDBannerCell> ZDFramedNavigationController::loadBannerFromController(ui::ViewController& page) {
  auto* provider = dynamic_cast<ZDBannerProvider*>(&page);
  // Asked anew at each load: a page that is not ready at the push gets a second try after it, and
  // later ones through refreshBanner.
  if (provider == nullptr || !provider->isBannerAvailableNow()) return nullptr;
  ns::Ref<ui::TableViewCell> loaded =
      ZDControllerLoader::loadCell(provider->bannerCellControllerName(), &page);
  if (!loaded) return nullptr;
  auto* cell = dynamic_cast<ZDBannerCell*>(loaded.get());
  // A cell of another kind is logged and counts as no banner, so the page's flag stays off.
  if (cell == nullptr) {
    const ui::ClassDescription* loadedClass = ui::ClassRegistry::classOf(*loaded);
    ZDLog("An %s isn't an ZDTableViewCell", loadedClass != nullptr ? loadedClass->name.c_str() : "?");
    return nullptr;
  }
  // The provider is set before the resource, so the cell already knows its page when the resource
  // arrives.
  cell->setBannerProvider(&page);
  cell->changeResource(provider->getBannerResource());
  return ns::Ref<ZDBannerCell>(cell);
}

// Null means either no record or no banner loaded; both keep the strip hidden.
ZDBannerCell* ZDFramedNavigationController::bannerCellForViewController(
    const ui::ViewController* page) const {
  for (const ZDFramedControllerInfo& info : mControllerInfos) {
    if (info.controller.get() == page) return info.banner.get();
  }
  return nullptr;
}

void ZDFramedNavigationController::refreshBanner() {
  ui::ViewController* top = topViewController();
  ZDFramedControllerInfo* record = recordOf(top);
  // Also covers an empty stack: no record has a null controller, so a null top finds none and the
  // uses of top below are not reached.
  if (record == nullptr) return;
  record->banner = loadBannerFromController(*top);
  positionViewsForController(*top);
}

void ZDFramedNavigationController::refreshProfile() {
  auto* player = dynamic_cast<ZDPlayerBannerCell*>(currentBannerCell());
  if (player == nullptr || player->user() == nullptr || !player->user()->isLocalUser()) return;
  player->changeResource(ZuraDuzav::localUser());
}

void ZDFramedNavigationController::removeBottomView() {
  if (mCustomBottomView) mCustomBottomView->removeFromSuperview();
  mCustomBottomView = nullptr;
}

void ZDFramedNavigationController::refreshBottomView() {
  auto* page = dynamic_cast<ZDCustomBottomView*>(topViewController());
  ns::Ref<ui::View> bottom(page != nullptr ? page->getBottomView() : nullptr);
  // The same view is kept attached; only a different one, or none, takes the old one out.
  if (bottom != mCustomBottomView) {
    removeBottomView();
    mCustomBottomView = bottom;
  }
  if (mCustomBottomView) {
    const ui::Rect own = mCustomBottomView->frame();
    const ui::Rect bounds = view().bounds();
    // Starts just below the visible area, at y 480 in a 480 high view. The layout at the end
    // brings it up only if mDoes already shows a bottom view; otherwise it waits there for its
    // slide.
    mCustomBottomView->setFrame(
        ui::Rect::make(own.origin.x, bounds.size.height, bounds.size.width, own.size.height));
    ui::View* parent = view().superview();
    // The stack's own view clips to its bounds, so the superview is preferred as host. Without
    // one, or directly in a window, the stack's view has to do.
    if (parent == nullptr || dynamic_cast<ui::Window*>(parent) != nullptr) parent = &view();
    parent->addSubview(mCustomBottomView);
    parent->bringSubviewToFront(mCustomBottomView.get());
  }
  layOut();
}

void ZDFramedNavigationController::showLoadingIndicator() {
  ZDNavigationController::showLoadingIndicator();
  ZDLoadingController* loading = loadingController();
  if (loading == nullptr || !mFrameView || loading->view().superview() != &view()) return;
  // Moved beneath the content frame, so that the frame's decoration stays over the indicator. It
  // is left alone when the base placed it in some other view.
  view().insertSubviewBelow(ns::Ref<ui::View>(&loading->view()), mFrameView.get());
}

// --- Laying out ---

ZDFramedNavigationController::Rects ZDFramedNavigationController::currentRects(Visibility flags) {
  const ui::Rect bottom = mCustomBottomView ? mCustomBottomView->frame() : ui::Rect{};
  // The stored height may outlast the keyboard, so it counts only while the keyboard shows.
  return genRects(view().bounds().size, navigationBar().frame(), bottom, flags, ZDScreenClass::current(),
                  mIsKeyboardShown ? mKeyboardHeight : 0);
}

void ZDFramedNavigationController::repositionViews() {
  // Uses what shows now, not what is wanted; during a slide the two differ until did-show.
  const Rects rects = currentRects(mDoes);
  navigationBar().setFrame(rects.navBar);
  if (mFrameView) mFrameView->setFrame(rects.content);
  if (mBannerView) mBannerView->setFrame(rects.banner);
  if (mCustomBottomView) mCustomBottomView->setFrame(rects.bottom);
}

ui::EdgeInsets ZDFramedNavigationController::calculateInsetsFor(ui::ViewController& page) {
  const Visibility flags = visibilityFlagsForController(page);
  const Rects rects = currentRects(flags);
  ui::EdgeInsets insets = ZDContentFrameView::getContentInsets();
  // The page starts below a visible bar, so the bar's height is counted only once. With the
  // content at 93, a 44 high bar and a frame inset of 10, the top inset is 10 + 93 - 44 = 59; with
  // the bar hidden at this moment it is 103.
  insets.top += rects.content.origin.y;
  if (!isNavigationBarHidden()) insets.top -= navigationBar().frame().size.height;
  // The wrapper reaches down behind the keyboard and the bottom view, so both heights are added:
  // 216 and 50 raise the bottom inset by 266.
  if (mIsKeyboardShown) insets.bottom += mKeyboardHeight;
  if (flags.showBottomView) insets.bottom += rects.bottom.size.height;
  return insets;
}

void ZDFramedNavigationController::applyInsets(ui::ViewController& page) {
  if (auto* wrapper = dynamic_cast<ZDFramedContentWrapperView*>(&page.view())) {
    wrapper->setContentInsets(calculateInsetsFor(page));
  }
}

void ZDFramedNavigationController::repositionContent() {
  if (ui::ViewController* visible = visibleViewController()) applyInsets(*visible);
}

void ZDFramedNavigationController::layOut() {
  repositionViews();
  repositionContent();
}

void ZDFramedNavigationController::positionViewsForController(ui::ViewController& page) {
  decideViewsForController(page);
  // Must come before postSlideOut and the layout, which both work from mDoes.
  mDoes = mShould;
  postSlideOut(page);
  layOut();
}

void ZDFramedNavigationController::beginAnimation(const std::string& name, double seconds) {
  ui::Animations& animations = ui::Animations::shared();
  animations.beginAnimations(name);
  animations.setAnimationDuration(seconds);
  // The animation may end after the stack is gone; the weak reference neither keeps it alive nor
  // calls into it then.
  ns::Weak<ZDFramedNavigationController> weak(this);
  animations.setAnimationDidStop([weak](const std::string& stopped, bool, void*) {
    if (ns::Ref<ZDFramedNavigationController> stack = weak.lock()) stack->animationDidStop(stopped);
  });
}

// The content frame is the stack's own: it slides to what the coming page wants. The banner and the
// bottom view belong to a page: they travel with it, in from the side it comes from and out to the
// side it goes, so that no moment shows one page's strip over the other page; so does the bar when
// only one of the two pages shows it (dropping from the top it would cross the other page's banner
// and content). All of it ends with the pages' slide.
void ZDFramedNavigationController::slideAlongside(ui::ViewController& coming) {
  decideViewsForController(coming);
  // In a 320 wide view a push gives 320: parts come in from x 320 and leave to -320. A pop gives
  // -320 and mirrors both.
  const double offset = mSlideSide * view().bounds().size.width;
  ZDBannerCell* comingBanner = mShould.showBanner ? bannerCellForViewController(&coming) : nullptr;
  // When both pages have a banner the strip neither comes nor goes; it stays in place and
  // postSlideOut swaps the cell.
  const bool bannerComes = mBannerView && comingBanner != nullptr && !mDoes.showBanner;
  const bool bannerGoes = mBannerView && mDoes.showBanner && !mShould.showBanner;
  if (bannerComes) mBannerView->setBannerSubview(ns::Ref<ZDBannerCell>(comingBanner));
  // Taken before refreshBottomView, which may replace the member; the reference keeps the leaving
  // view alive through this method.
  const ns::Ref<ui::View> leavingBottom = mDoes.showBottomView ? mCustomBottomView : nullptr;
  // The new bottom view must be in place before the insets and target frames are worked out, since
  // both read its height.
  if (mShould.showBottomView) refreshBottomView();
  const ns::Ref<ui::View> comingBottom = mShould.showBottomView ? mCustomBottomView : nullptr;
  // The page is placed below the bar as it is now; did-show places it anew.
  applyInsets(coming);
  // Compared with the bar's real state, not with mDoes, because what is on screen has to move.
  const bool barComes = mShould.showNavBar && isNavigationBarHidden();
  const bool barGoes = !mShould.showNavBar && !isNavigationBarHidden();
  const ui::Rect barNow = navigationBar().frame();
  // The bar shows from the start and comes in beside the page; one that goes stays shown until the
  // pages' slide has taken it out, empty: its items are already the coming page's.
  if (barComes) ui::NavigationController::setNavigationBarHidden(false, false);
  if (barGoes) navigationBar().setItems(nullptr, nullptr);
  const Rects to = currentRects(mShould);
  // The starting places are set outside the animation, so the parts jump there unseen and only the
  // way from there is animated.
  if (barComes) navigationBar().setFrame(to.navBar.offsetBy(offset, 0));
  if (bannerComes) mBannerView->setFrame(to.banner.offsetBy(offset, 0));
  if (comingBottom) comingBottom->setFrame(to.bottom.offsetBy(offset, 0));
  ui::Animations& animations = ui::Animations::shared();
  if (barComes || barGoes || bannerComes || bannerGoes || leavingBottom || comingBottom) {
    animations.beginAnimations("framedPageParts");
    animations.setAnimationDuration(ui::NavigationController::kSlideSeconds);
    if (barComes) navigationBar().setFrame(to.navBar);
    if (barGoes) navigationBar().setFrame(barNow.offsetBy(-offset, 0));
    if (bannerComes) mBannerView->setFrame(to.banner);
    if (bannerGoes) mBannerView->setFrame(mBannerView->frame().offsetBy(-offset, 0));
    if (comingBottom) comingBottom->setFrame(to.bottom);
    // When both pages give the same view it only comes in; a second frame here would send it out
    // again.
    if (leavingBottom && leavingBottom != comingBottom)
      leavingBottom->setFrame(leavingBottom->frame().offsetBy(-offset, 0));
    animations.commitAnimations();
  }
  // A bar that comes or goes already travels sideways with its page and must not get a second
  // movement here.
  const bool barMoves = !barComes && !barGoes && to.navBar != navigationBar().frame();
  if (!barMoves && (!mFrameView || to.content == mFrameView->frame())) return;
  // A separate animation because its duration differs. Going from a banner page to one without,
  // under a 44 high bar, the frame moves from 93 to 44 and grows by 49.
  animations.beginAnimations("framedChrome");
  animations.setAnimationDuration(kSlideSeconds);
  if (barMoves) navigationBar().setFrame(to.navBar);
  if (mFrameView) mFrameView->setFrame(to.content);
  animations.commitAnimations();
}

void ZDFramedNavigationController::animationDidStop(const std::string& name) {
  if (name == "navBarAdjustment") makeNavBarCoherent();
}

void ZDFramedNavigationController::postSlideOut(ui::ViewController& page) {
  // A bottom view that has slid out is detached only here, after its way out has ended.
  if (!mDoes.showBottomView) removeBottomView();
  if (mDoes.showBottomView != mShould.showBottomView) {
    refreshBottomView();
    applyInsets(page);
  }
  makeNavBarCoherent();
  if (!mBannerView) return;
  ZDBannerCell* current = currentBannerCell();
  if (!mShould.showBanner) {
    // The leaving cell is told before it is taken from the strip, as afterwards currentBannerCell
    // no longer finds it.
    if (current != nullptr) current->viewDidDisappear();
    mBannerView->setBannerSubview(nullptr);
    return;
  }
  ZDBannerCell* cell = bannerCellForViewController(&page);
  if (cell == nullptr) {
    mShould.showBanner = false;
    return;
  }
  if (current != nullptr && current != cell) current->viewDidDisappear();
  mBannerView->setBannerSubview(ns::Ref<ZDBannerCell>(cell));
  // Also called when a slide or an earlier positioning already put this cell in place, so a cell
  // must bear hearing it more than once in a row.
  cell->viewDidAppear();
}

void ZDFramedNavigationController::makeNavBarCoherent() {
  const bool hidden = isNavigationBarHidden();
  if (mDoes.showNavBar == !hidden) return;
  // The plain stack's setter is named because this class's own would record the call as a page's
  // wish. Insets depend on whether the bar is hidden, hence the new layout.
  ui::NavigationController::setNavigationBarHidden(!mDoes.showNavBar, false);
  layOut();
}

void ZDFramedNavigationController::setNavigationBarHidden(bool hidden, bool animated) {
  // Stored before the early return, so a wish made without a page or before the view loads still
  // counts at the next decision.
  mViewControllerSpecificallyWantsTheNavBarHidden = hidden;
  ui::ViewController* visible = visibleViewController();
  if (visible == nullptr || !isViewLoaded()) return;
  decideViewsForController(*visible);
  if (animated) beginAnimation("navBarAdjustment", kNavBarAdjustmentSeconds);
  layOut();
  if (animated) ui::Animations::shared().commitAnimations();
}

void ZDFramedNavigationController::adjustForKeyboard(bool shown, double height) {
  mIsKeyboardShown = shown;
  mKeyboardHeight = height;
  // The values are already stored, so the layout that ends the push or pop takes them in.
  if (mIsPushingOrPopping || !isViewLoaded()) return;
  ui::Animations& animations = ui::Animations::shared();
  animations.beginAnimations("keyboardAdjustment");
  layOut();
  animations.commitAnimations();
}

// --- The view and the shown pages ---

void ZDFramedNavigationController::viewDidLoad() {
  ZDNavigationController::viewDidLoad();
  // Records start here; the root, given to the constructor, has none, and its context falls back
  // to the local user.
  mKeepsRecords = true;
  mControllerInfos.reserve(16);
  if (mUseContentFrame) {
    // The new reference is taken before the loader's temporary one ends. If loading fails or gives
    // another kind of view the member stays null, which its users test for.
    mFrameView = ns::Ref<ZDContentFrameView>(
        dynamic_cast<ZDContentFrameView*>(ZDControllerLoader::loadView("ContentFrame", this).get()));
    if (mFrameView) mFrameView->setRoundedCorners(false);
  }
  mBannerView = ns::Ref<ZDBannerFrame>(
      dynamic_cast<ZDBannerFrame*>(ZDControllerLoader::loadView("BannerFrame", this).get()));
  // In field order: no banner, no bottom view, bar shown. This is the starting state from which
  // the first page's parts are moved.
  mDoes = Visibility{false, false, true};
  mShould = Visibility{};
  makeNavBarCoherent();
  repositionViews();
  // Strips parked above the top edge or slid past the sides stay out of sight.
  view().setClipsToBounds(true);
  // The order stacks them: the banner goes over the frame, which reaches 9 under it, and the bar
  // over both, so a strip parked behind the bar is covered.
  if (mFrameView) view().addSubview(mFrameView);
  if (mBannerView) view().addSubview(mBannerView);
  view().bringSubviewToFront(&navigationBar());
}

void ZDFramedNavigationController::viewDidAppear(bool animated) {
  ZDNavigationController::viewDidAppear(animated);
  // The cell is a view, not a page, so the stack passes on its own appearing and disappearing.
  if (ZDBannerCell* cell = currentBannerCell()) cell->viewDidAppear();
}

void ZDFramedNavigationController::viewDidDisappear(bool animated) {
  ZDNavigationController::viewDidDisappear(animated);
  if (ZDBannerCell* cell = currentBannerCell()) cell->viewDidDisappear();
}

void ZDFramedNavigationController::navigationControllerWillShowViewController(
    ui::NavigationController& navigation, ui::ViewController& shown, bool animated) {
  // The records of popped pages go before the next page shows.
  dropPoppedRecords();
  // An animated show outside a push or pop has no side to come from, so only its insets are set
  // and did-show places the rest.
  if (animated && mIsPushingOrPopping) {
    slideAlongside(shown);
  } else {
    applyInsets(shown);
  }
  ZDNavigationController::navigationControllerWillShowViewController(navigation, shown, animated);
}

void ZDFramedNavigationController::navigationControllerDidShowViewController(
    ui::NavigationController& navigation, ui::ViewController& shown, bool animated) {
  ZDNavigationController::navigationControllerDidShowViewController(navigation, shown, animated);
  // An animated change has already moved everything with the pages: what is left changes nothing
  // that shows (the strips that went are out of sight). The page is fitted below the bar as it is
  // now, and its insets follow.
  ui::NavigationController::setNavigationBarHidden(isNavigationBarHidden(), false);
  // Here mDoes takes over what the slide was heading for; until now it still described the page
  // that left.
  positionViewsForController(shown);
  // A bar that left empty shows the stack's items again.
  const std::vector<ns::Ref<ui::ViewController>>& stack = viewControllers();
  // slideAlongside empties a bar that goes. The top page's item is put back with the one below it
  // as the way back, or with none when the root stands alone.
  if (navigationBar().topItem() == nullptr && !stack.empty()) {
    ui::NavigationItem* below = stack.size() >= 2 ? &stack[stack.size() - 2]->navigationItem() : nullptr;
    navigationBar().setItems(ns::Ref<ui::NavigationItem>(&stack.back()->navigationItem()),
                             ns::Ref<ui::NavigationItem>(below));
  }
}
