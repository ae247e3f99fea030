// The discovery catalogue's banner cells: classes and layouts.
#include "social/pages/discovery/ZDGameDiscoveryBannerCells.h"

#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "social/dashboard/core/ZDLayoutValues.h"
#include "social/pages/common/ZDPageLayoutPieces.h"
#include "social/pages/discovery/ZDGameDiscoveryImageHyperlinkCell.h"
#include "social/pages/gametab/ZDFeaturedGameCell.h"

namespace {

using zd_layout::rect;

// As high as the banner strip; the picture fills the cell.
constexpr double kHeight = 58;

void registerImageHyperlinkCell(const std::string& suffix) {
  using Cell = ZDGameDiscoveryImageHyperlinkCell;
  ui::ClassRegistry::registerClass<Cell>("ZDGameDiscoveryImageHyperlinkCell", "ZDBannerCell").outlets = {
      {"imageView", zd_layout::outlet(&Cell::setImageView)}};
  ui::InterfaceObjectLayout cell =
      zd_layout::cellRoot("ZDGameDiscoveryImageHyperlinkCell", "GameDiscoveryImageHyperlink", kHeight,
                          {zd_layout::image("image", "ZDImageView", rect(0, 0, 320, kHeight))});
  ui::InterfaceFiles::registerLayout(
      "GameDiscoveryImageHyperlinkCell" + suffix,
      ui::InterfaceLayout{{zd_layout::resizing(std::move(cell), zd_layout::kFlexibleWidth)},
                          {{"cell", "imageView", "image"}},
                          {}});
}

}  // namespace

void ZDRegisterGameDiscoveryBannerCells(const std::string& assetFileSuffix) {
  registerImageHyperlinkCell(assetFileSuffix);
  // Built in code when the loader makes it by class.
  ui::ClassRegistry::registerClass<ZDFeaturedGameCell>("ZDFeaturedGameCell", "ZDGameDiscoveryImageHyperlinkCell");
}
