// The switch-user page and its header and footer views.
#include "social/pages/firstrun/ZDUseNewOrOldAccountController.h"

#include <string>

#include "platform/ui/controls/Control.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/requests/ZDProvider.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDFramedContentWrapperView.h"
#include "social/dashboard/pages/ZDShowMessageAndReturnController.h"
#include "social/pages/common/ZDPageLayoutPieces.h"
#include "social/pages/firstrun/ZDAccountSetupBaseController.h"
#include "social/pages/firstrun/ZDIntroFlow.h"
#include "social/pages/firstrun/ZDZuraDuzavAccountLoginController.h"
#include "social/services/account/ZDUserService.h"
#include "social/services/common/ZDUser.h"

namespace {

// Lists the accounts known on this device and signs in as the one tapped, or opens the e-mail
// login from the footer. Both routes meet in _bootstrapSuccess, which pushes the signed-in page
// and makes it return to the first page of the stack; cancelling the e-mail login goes straight
// back there. The header and footer are layouts registered by registerClass and loaded with this
// page as their owner, which is how the footer button reaches it.
constexpr const char* kHeaderView = "UseNewOrOldAccountHeader";
constexpr const char* kFooterView = "UseNewOrOldAccountFooter";

// The view at the page's width (the wrapped view's inside a framed stack), its height kept.
void fitToPage(ui::View& view, ui::View& page) {
  auto* wrapper = dynamic_cast<ZDFramedContentWrapperView*>(&page);
  const double width = (wrapper != nullptr ? wrapper->wrappedView() : page).frame().size.width;
  ui::Rect frame = view.frame();
  frame.size.width = width;
  view.setFrame(frame);
}

}  // namespace

ns::Ref<ZDUseNewOrOldAccountController> ZDUseNewOrOldAccountController::page() {
  return ns::Ref<ZDUseNewOrOldAccountController>::adopt(new ZDUseNewOrOldAccountController());
}

ZDUseNewOrOldAccountController::ZDUseNewOrOldAccountController() { setTitle("Choose Account"); }

void ZDUseNewOrOldAccountController::doIndexActionOnSuccess(const ZDDelegate& onSuccess,
                                                            const ZDDelegate& onFailure) {
  // The table's own delegates go straight to the service, so the rows and any failure are handled
  // by the base class.
  ZDUserService::findUsersForLocalDeviceOnSuccess(onSuccess, onFailure);
}

void ZDUseNewOrOldAccountController::populateResourceMap(ZDResourceControllerMap& map) {
  map.addResource(ZDUser::Class(), "User");
}

void ZDUseNewOrOldAccountController::createAndDisplayTableHeader() {
  // Passing this page as owner lets the loader connect the layout's outlets and actions to it.
  ns::Ref<ui::View> header = ZDControllerLoader::loadView(kHeaderView, this);
  ns::Ref<ui::View> footer = ZDControllerLoader::loadView(kFooterView, this);
  // The width is set before the table receives the views, as the layouts are made 320 wide and the
  // page may differ.
  if (header) fitToPage(*header, view());
  if (footer) fitToPage(*footer, view());
  // The button is an outlet filled while the footer loads, so it can be styled only after that.
  if (mFooterButton) zd_intro::stretchButtonBackground(*mFooterButton);
  tableView().setTableHeaderView(header);
  tableView().setTableFooterView(footer);
}

void ZDUseNewOrOldAccountController::onCellWasClicked(ns::Object* item, const ui::IndexPath&) {
  auto* user = dynamic_cast<ZDUser*>(item);
  // An item that is not a user stops here, before any credentials are dropped.
  if (user == nullptr) return;
  showLoadingScreen();
  // The old credentials go before the bootstrap starts, so the new login does not begin with those
  // of the previous user.
  if (ZDProvider* provider = ZuraDuzav::provider()) provider->destroyLocalCredentials();
  // One callback serves both outcomes, so the loading screen is taken down on failure too.
  const ZDDelegate done(this, &ZDUseNewOrOldAccountController::_bootstrapSuccess);
  ZuraDuzav::doBootstrap(false, user->resourceId(), done, done);
}

// Also the completion of the e-mail login opened by clickedUseOld, so it can run with that page on
// top of the stack.
void ZDUseNewOrOldAccountController::_bootstrapSuccess(const ns::Value&, const ns::Value&) {
  hideLoadingScreen();
  ZuraDuzav::reloadInactiveTabBars();
  ui::NavigationController* stack = navigationController();
  ns::Ref<ui::ViewController> loaded = ZDAccountSetupBaseController::getStandardLoggedInController();
  auto* signedIn = dynamic_cast<ZDShowMessageAndReturnController*>(loaded.get());
  // The cast is needed for setControllerToPopTo, and the empty check guards the front() call
  // below. In each of these cases the page stays where it is, with the loading screen already
  // hidden.
  if (stack == nullptr || signedIn == nullptr || stack->viewControllers().empty()) return;
  // Returning to the first page skips this one and, after an e-mail login, the login page as well.
  signedIn->setControllerToPopTo(stack->viewControllers().front());
  stack->pushViewController(loaded, true);
}

void ZDUseNewOrOldAccountController::clickedUseOld() {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("ZuraDuzavAccountLogin");
  auto* login = dynamic_cast<ZDZuraDuzavAccountLoginController*>(loaded.get());
  ui::NavigationController* stack = navigationController();
  // Checked before anything is configured, so a failed load or a page outside a stack leaves the
  // tap without effect.
  if (login == nullptr || stack == nullptr) return;
  login->setHideIntroFlowSpacer(true);
  login->setCompletionDelegate(ZDDelegate(this, &ZDUseNewOrOldAccountController::_bootstrapSuccess));
  login->setCancelDelegate(ZDDelegate(this, &ZDUseNewOrOldAccountController::_popBackToRoot));
  stack->pushViewController(loaded, true);
}

// The tab bars are reloaded here as well, although the player cancelled, and this happens even
// when the page is no longer in a stack.
void ZDUseNewOrOldAccountController::_popBackToRoot(const ns::Value&, const ns::Value&) {
  ZuraDuzav::reloadInactiveTabBars();
  if (ui::NavigationController* stack = navigationController()) stack->popToRootViewControllerAnimated(true);
}

void ZDUseNewOrOldAccountController::registerClass(const std::string& assetFileSuffix) {
  ui::ClassDescription& description = ui::ClassRegistry::registerClass<ZDUseNewOrOldAccountController>(
      "ZDUseNewOrOldAccountController", "UITableViewController");
  description.outlets = {
      {"footerButton", zd_layout::outlet(&ZDUseNewOrOldAccountController::setFooterButton)}};
  description.actions = {
      {"clickedUseOld", zd_layout::action(&ZDUseNewOrOldAccountController::clickedUseOld)}};
  // The text is inset by 10 on both sides (10 + 300 + 10 = 320) and by 8 above and below (8 + 44 +
  // 8 = 60). Only the container's width is flexible, matching fitToPage, which keeps the height.
  ui::InterfaceFiles::registerLayout(
      kHeaderView + assetFileSuffix,
      ui::InterfaceLayout{
          {zd_layout::resizing(
              zd_layout::container("view", zd_layout::rect(0, 0, 320, 60),
                                   {zd_layout::wrappingText(
                                       "text", zd_layout::rect(10, 8, 300, 44), 14, false,
                                       "These accounts have been used on this device. Tap one to play as it.",
                                       zd_layout::white())}),
              zd_layout::kFlexibleWidth)},
          {},
          {}});
  // Flexible margins on both sides let the button keep its width when the footer is widened.
  ui::InterfaceObjectLayout button =
      zd_layout::resizing(zd_layout::greenButton("useOld", 44, "Use Another Account"),
                          ui::kAutoresizingFlexibleLeftMargin | ui::kAutoresizingFlexibleRightMargin);
  // The connections refer to the button by its layout name "useOld" and to the page by the outlet
  // and action names described above, so renaming one means changing both places.
  ui::InterfaceFiles::registerLayout(
      kFooterView + assetFileSuffix,
      ui::InterfaceLayout{
          {zd_layout::resizing(
              zd_layout::container(
                  "view", zd_layout::rect(0, 0, 320, 96),
                  {zd_layout::wrappingText("text", zd_layout::rect(10, 6, 300, 34), 14, false,
                                           "Have an account that is not listed?", zd_layout::white()),
                   std::move(button)}),
              zd_layout::kFlexibleWidth)},
          {{ui::InterfaceFiles::kOwner, "footerButton", "useOld"}},
          {{"useOld", ui::kControlEventTouchUpInside, ui::InterfaceFiles::kOwner, "clickedUseOld"}}});
}
