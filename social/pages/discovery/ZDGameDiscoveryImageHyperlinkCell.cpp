// The discovery catalogue's image link.
#include "social/pages/discovery/ZDGameDiscoveryImageHyperlinkCell.h"

#include "platform/ns/collections/Dictionary.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/tables/ZDTableControllerHelper.h"
#include "social/foundation/common/ZDLog.h"
#include "social/pages/discovery/ZDApplicationDescriptionController.h"
#include "social/services/discovery/ZDGameDiscoveryImageHyperlink.h"

namespace {

// How far the picture reaches up on a large screen, where the strip is drawn 4 points lower.
constexpr double kLargeScreenLift = 4;

}  // namespace

void ZDGameDiscoveryImageHyperlinkCell::pushDiscoveryPage(ui::NavigationController& navigation,
                                                          const std::string& pageName, const std::string& title) {
  // The discovery page's name travels as a parameter, so the same page class serves any name the
  // link carries.
  ns::Ref<ui::ViewController> page =
      ZDControllerLoader::loadWithParamsDictionary("PlayedGame", ns::Dictionary{{"targetDiscoveryPageName", pageName}});
  if (!page) {
    ZDLog("No \"PlayedGame\" page for the discovery page %s", pageName.c_str());
    return;
  }
  // The title is set before the push, so the navigation bar has it when the animation starts.
  page->navigationItem().setTitle(title);
  navigation.pushViewController(page, true);
}

void ZDGameDiscoveryImageHyperlinkCell::onResourceChanged(ns::Object* resource) {
  auto* link = dynamic_cast<ZDGameDiscoveryImageHyperlink*>(resource);
  // A resource of another type, or a cell whose image view is not wired, leaves the cell as it
  // was.
  if (link == nullptr || !mImageView) return;
  mImageView->setUseSharpCorners(true);
  mImageView->setUnframed(true);
  mImageView->setShouldScaleImageToFillRect(false);
  // With scaling off, the picture keeps its own size and sits in the middle of the strip.
  mImageView->setContentMode(ui::ContentMode::Center);
  mImageView->setImageUrl(link->imageUrl());
}

void ZDGameDiscoveryImageHyperlinkCell::layoutSubviews() {
  ZDBannerCell::layoutSubviews();
  if (!mImageView) return;
  // Starts from the cell's full bounds on each pass, so the lift does not add up: y 0 becomes -4
  // on a large screen, with the height unchanged.
  ui::Rect frame = bounds();
  if (ZuraDuzav::isLargeScreen()) frame.origin.y -= kLargeScreenLift;
  mImageView->setFrame(frame);
}

void ZDGameDiscoveryImageHyperlinkCell::touchesEnded(const std::vector<ui::Touch>& touches) {
  // The views below hear a cancel: a table clears its highlight and taps no row of its own.
  ZDBannerCell::touchesCancelled(touches);
  ui::NavigationController* navigation = nullptr;
  if (auto* page = dynamic_cast<ui::ViewController*>(bannerProvider())) navigation = page->navigationController();
  // The table is asked both when there is no banner page and when that page has no navigation
  // stack. If neither has one, onCellWasClicked gets null and does nothing.
  if (navigation == nullptr) {
    if (ns::Ref<ZDTableControllerHelper> table = owningTable()) navigation = table->navigationController();
  }
  onCellWasClicked(navigation);
}

void ZDGameDiscoveryImageHyperlinkCell::onCellWasClicked(ui::NavigationController* navigation) {
  auto* link = dynamic_cast<ZDGameDiscoveryImageHyperlink*>(resource());
  if (link == nullptr || navigation == nullptr) return;
  // The purchase test comes first, so a link that answers yes to both opens the description page.
  // A link that is neither opens nothing.
  if (link->isIPurchaseLink()) {
    // The placement is the prefix joined to the link's own: a placement of "top" is reported as
    // "gameDiscoveryImageHyperlink_top". A null page is not pushed.
    if (auto page = ZDApplicationDescriptionController::applicationDescriptionForId(
            link->targetApplicationIPurchaseId(), kPlacementPrefix + link->appBannerPlacement()))
      navigation->pushViewController(page, true);
  } else if (link->isCategoryLink()) {
    pushDiscoveryPage(*navigation, link->targetDiscoveryActionName(), link->targetDiscoveryPageTitle());
  }
}
