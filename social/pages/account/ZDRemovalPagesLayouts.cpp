// The removal pages' classes and layouts: a title over the warnings on a dark panel, and for the
// credential page the button that removes.
#include "social/pages/account/ZDRemovalPagesLayouts.h"

#include <utility>
#include <vector>

#include "platform/ui/interface/InterfaceFiles.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/account/ZDRemoveCredentialController.h"
#include "social/pages/account/ZDRemoveDeviceFromAccountController.h"
#include "social/pages/common/ZDPageLayoutPieces.h"

namespace {

using ui::InterfaceObjectLayout;
using zd_layout::colour;
using zd_layout::kOwner;
using zd_layout::pageView;
using zd_layout::rect;
using zd_layout::wrappingText;

// Registers the two removal pages and their layouts, which share a panel style but differ in how
// they submit. The credential page leaves its texts blank for the controller to fill and sends its
// button through onSubmitPressed, which may warn first. The device page has a fixed button title
// and submits the form directly, as its controller warns when the page appears.
void registerRemoveCredential(const std::string& suffix) {
  // No title here: ZDRemoveCredentialController::setup writes "Remove Facebook" or "Remove
  // Twitter" on it.
  InterfaceObjectLayout submit{"submit", "ZDGreenBorderedButton", {{"frame", rect(40, 200, 240, 37)}}, {}};
  // The outlet and action names must match those in ZDRemoveCredentialController::registerClass.
  // From top to bottom the header ends at 48, the warnings fill 64 to 112 and 120 to 168, and the
  // button starts at 200, so longer texts need the frames below moved as well.
  ui::InterfaceFiles::registerLayout(
      "RemoveCredential" + suffix,
      ui::InterfaceLayout{
          {pageView(416, colour(0.11, 0.16, 0.22, 1),
                    {wrappingText("header", rect(20, 20, 280, 28), 20, true, "", zd_layout::white()),
                     wrappingText("warning", rect(20, 64, 280, 48), 15, false, "", zd_layout::white()),
                     wrappingText("warningTwo", rect(20, 120, 280, 48), 15, false, "", zd_layout::white()),
                     std::move(submit)})},
          {{kOwner, "view", "view"},
           {kOwner, "headerTitle", "header"},
           {kOwner, "warningText", "warning"},
           {kOwner, "warningTextTwo", "warningTwo"},
           {kOwner, "submitButton", "submit"}},
          {{"submit", zd_layout::kTouchUpInside, kOwner, "onSubmitPressed"}}});
}

void registerRemoveDevice(const std::string& suffix) {
  InterfaceObjectLayout submit = zd_layout::greenButton("submit", 200, "Remove Account");
  // One warning of 110 takes the place of the two shorter ones and ends at 174, above the button
  // at 200. The button has no outlet, since the controller does not change it.
  ui::InterfaceFiles::registerLayout(
      "RemoveDeviceFromAccount" + suffix,
      ui::InterfaceLayout{
          {pageView(416, colour(0.11, 0.16, 0.22, 1),
                    {wrappingText("title", rect(20, 20, 280, 28), 20, true, "Remove This Device",
                                  zd_layout::white()),
                     wrappingText("warning", rect(20, 64, 280, 110), 15, false, "", zd_layout::white()),
                     std::move(submit)})},
          {{kOwner, "view", "view"}, {kOwner, "titleLabel", "title"}, {kOwner, "warningText", "warning"}},
          {{"submit", zd_layout::kTouchUpInside, kOwner, "onSubmitForm:"}}});
}

}  // namespace

// The suffix has to equal ZDUserInterfaceHooks::kAssetFileSuffix, which both controllers append to
// their layout names.
void ZDRegisterRemovalPages(const std::string& assetFileSuffix) {
  // registerClass describes the outlets and actions that the layouts connect to; registerPageClass
  // below makes the same classes known to the controller loader by name.
  ZDRemoveCredentialController::registerClass();
  ZDRemoveDeviceFromAccountController::registerClass();
  ZDControllerLoader::registerPageClass<ZDRemoveCredentialController>("ZDRemoveCredentialController");
  ZDControllerLoader::registerPageClass<ZDRemoveDeviceFromAccountController>(
      "ZDRemoveDeviceFromAccountController");
  registerRemoveCredential(assetFileSuffix);
  registerRemoveDevice(assetFileSuffix);
}
