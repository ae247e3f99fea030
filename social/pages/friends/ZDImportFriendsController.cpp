// The friend import page and its layout: a short text over three buttons.
#include "social/pages/friends/ZDImportFriendsController.h"

#include <string>

#include "platform/ui/controls/Control.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/pages/common/ZDPageLayoutPieces.h"

namespace {

using ui::InterfaceObjectLayout;
using zd_layout::rect;

// Builds the import page's layout in code and passes its three buttons on to a ZDFriendImporter.
// registerClass stores the class, its "controller" property, its actions and the layout; a page
// created later asks for that layout by name. Both sides put the name together from this constant
// and a suffix, so the suffix given to registerClass must equal
// ZDUserInterfaceHooks::kAssetFileSuffix.
constexpr const char* kImportLayoutName = "ImportFriends";

}  // namespace

ns::Ref<ZDImportFriendsController> ZDImportFriendsController::page() {
  return ns::Ref<ZDImportFriendsController>::adopt(new ZDImportFriendsController());
}

ZDImportFriendsController::ZDImportFriendsController()
    : ZDViewController(std::string(kImportLayoutName) + ZDUserInterfaceHooks::kAssetFileSuffix),
      mImporter(ZDFriendImporter::friendImporterWithController(this)) {
  setTitle("Import Friends");
}

// The importer is reference counted and may outlive the page, so it is told that its controller is
// going away.
ZDImportFriendsController::~ZDImportFriendsController() { mImporter->controllerDealloced(); }

void ZDImportFriendsController::registerClass(const std::string& assetFileSuffix) {
  ui::ClassDescription& description = ui::ClassRegistry::registerClass<ZDImportFriendsController>(
      "ZDImportFriendsController", "UIViewController");
  // Returns false for an object of another class or a value without a view controller, and the
  // importer then keeps the controller it has.
  description.properties["controller"] = [](ns::Object& object, const ns::Value& value) {
    auto* page = dynamic_cast<ZDImportFriendsController*>(&object);
    const ns::Ref<ui::ViewController> controller = value.objectAs<ui::ViewController>();
    if (page == nullptr || !controller) return false;
    page->setController(controller.get());
    return true;
  };
  description.actions = {
      {"onImportFromFacebook", zd_layout::action(&ZDImportFriendsController::onImportFromFacebook)},
      {"onImportFromTwitter", zd_layout::action(&ZDImportFriendsController::onImportFromTwitter)},
      {"onFindByName", zd_layout::action(&ZDImportFriendsController::onFindByName)}};
  // Zero lines means no limit, so the text wraps within its frame, which ends at y 76, above the
  // first button at 90.
  InterfaceObjectLayout text{
      "text",
      "UILabel",
      {{"frame", rect(20, 16, 280, 60)},
       {"font", zd_layout::font(14, false)},
       {"textColor", zd_layout::colour(1, 1, 1, 1)},
       {"backgroundColor", zd_layout::clear()},
       {"numberOfLines", 0},
       {"text", "Find the friends who play ZuraDuzav games through your networks, or by name."}},
      {}};
  // The buttons follow at steps of 50 points, at 90, 140 and 190. Their first arguments are the
  // names that the events below refer to.
  InterfaceObjectLayout view{"view",
                             "UIView",
                             {{"frame", rect(0, 0, 320, 260)},
                              {"autoresizingMask", static_cast<int>(ui::kAutoresizingFlexibleWidth)},
                              {"backgroundColor", zd_layout::colour(0.11, 0.16, 0.22, 1)}},
                             {std::move(text), zd_layout::greenButton("facebook", 90, "Import from Facebook"),
                              zd_layout::greenButton("twitter", 140, "Import from Twitter"),
                              zd_layout::greenButton("name", 190, "Find by Name")}};
  constexpr unsigned kTap = ui::kControlEventTouchUpInside;
  // Each event links a button's name to an action's name on the owner, the page itself. Both must
  // match the strings used above. The tap counts when the finger lifts inside the button, so
  // sliding off cancels it.
  ui::InterfaceFiles::registerLayout(
      kImportLayoutName + assetFileSuffix,
      ui::InterfaceLayout{{std::move(view)},
                          {{ui::InterfaceFiles::kOwner, "view", "view"}},
                          {{"facebook", kTap, ui::InterfaceFiles::kOwner, "onImportFromFacebook"},
                           {"twitter", kTap, ui::InterfaceFiles::kOwner, "onImportFromTwitter"},
                           {"name", kTap, ui::InterfaceFiles::kOwner, "onFindByName"}}});
}
