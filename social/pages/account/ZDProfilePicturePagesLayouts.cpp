// The profile picture page's class and layouts.
#include "social/pages/account/ZDProfilePicturePagesLayouts.h"

#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/account/ZDProfilePictureCell.h"
#include "social/pages/account/ZDSelectProfilePictureController.h"
#include "social/pages/common/ZDPageLayoutPieces.h"

namespace {

using zd_layout::image;
using zd_layout::label;
using zd_layout::outlet;
using zd_layout::rect;

// Registers what the profile picture page is built from: its controller class, the row with its
// outlets, and the header with the explanation. The row's class and its layout are tied by plain
// strings, so outlet names, object names and class names must agree between the two registrations.
// The asset suffix is added to both layout names.
constexpr double kRowHeight = 60;

// The picture at the left, the network's button (or the row's text) beside it, the mark at the right.
void registerCell(const std::string& suffix) {
  using Cell = ZDProfilePictureCell;
  // These names are the ones the layout's connections use below; renaming one here means renaming
  // it there too.
  ui::ClassRegistry::registerClass<Cell>("ZDProfilePictureCell", "UITableViewCell").outlets = {
      {"profilePictureView", outlet(&Cell::setProfilePictureView)},
      {"credentialImageView", outlet(&Cell::setCredentialImageView)},
      {"credentialTextLabel", outlet(&Cell::setCredentialTextLabel)},
      {"checkmark", outlet(&Cell::setCheckmark)}};
  // The pieces are centred in the 60 high row: 5 + 50 + 5 for the picture, 12 + 36 + 12 for the
  // button image and 18 + 24 + 18 for the mark. Image and text start at the same point, which
  // works because ZDProfilePictureCell::showKind hides one when it shows the other.
  ui::InterfaceFiles::registerLayout(
      "ProfilePictureCell" + suffix,
      ui::InterfaceLayout{{zd_layout::cellRoot("ZDProfilePictureCell", "ProfilePicture", kRowHeight,
                                               {image("picture", "ZDImageView", rect(8, 5, 50, 50)),
                                                image("credential", "UIImageView", rect(72, 12, 150, 36)),
                                                label("text", rect(72, 12, 180, 36), 16, true),
                                                image("check", "UIImageView", rect(256, 18, 24, 24),
                                                      std::string(Cell::kCheckmarkImage), true)})},
                          {{"cell", "profilePictureView", "picture"},
                           {"cell", "credentialImageView", "credential"},
                           {"cell", "credentialTextLabel", "text"},
                           {"cell", "checkmark", "check"}},
                          {}});
}

// A line above the rows on what they are for.
void registerHeader(const std::string& suffix) {
  // The margins are even: 8 + 38 + 8 gives the header's height of 54, and 12 + 296 + 12 gives a
  // width of 320, from which the label may stretch.
  ui::InterfaceObjectLayout explanation =
      zd_layout::resizing(label("explanation", rect(12, 8, 296, 38), 14, false, zd_layout::kAlignLeft, 2,
                                zd_layout::colour(1, 1, 1, 1)),
                          zd_layout::kFlexibleWidth);
  // Must come before the registration, which moves the label's description away.
  explanation.properties.emplace_back("text", "Choose the picture other players see next to your name.");
  ui::InterfaceFiles::registerLayout(
      "SelectProfilePictureHeader" + suffix,
      ui::InterfaceLayout{{zd_layout::headerView(54, {std::move(explanation)})}, {}, {}});
}

}  // namespace

// The suffix must be the one the page uses when it asks for its layouts, or the names will not
// match.
void ZDRegisterProfilePicturePages(const std::string& assetFileSuffix) {
  ZDControllerLoader::registerPageClass<ZDSelectProfilePictureController>("ZDSelectProfilePictureController");
  registerCell(assetFileSuffix);
  registerHeader(assetFileSuffix);
}
