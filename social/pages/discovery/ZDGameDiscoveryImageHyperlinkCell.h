// ZDGameDiscoveryImageHyperlinkCell: an image link of the game discovery catalogue (a
// ZDGameDiscoveryImageHyperlink), shown as a table row or as a page's banner strip. A tap opens what
// the link names: the game's description page, or the discovery page of the link's action under the
// link's title. The cell takes the tap itself, so a table under it selects no row. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/views/NavigationController.h"
#include "social/dashboard/banners/ZDBannerCell.h"
#include "social/dashboard/images/ZDImageView.h"

class ZDGameDiscoveryImageHyperlinkCell : public ZDBannerCell {
 public:
  // The banner placement the description page reports starts so; the link's placement follows.
  static constexpr const char* kPlacementPrefix = "gameDiscoveryImageHyperlink_";

  // Pushes (animated) the discovery page of that name, loaded as "PlayedGame", under the title.
  // Nothing when the page cannot be loaded.
  static void pushDiscoveryPage(ui::NavigationController& navigation, const std::string& pageName,
                                const std::string& title);

  void onResourceChanged(ns::Object* resource) override;
  void layoutSubviews() override;
  void touchesEnded(const std::vector<ui::Touch>& touches) override;
  // Opens the link on the stack: nothing without a resource or a stack.
  void onCellWasClicked(ui::NavigationController* navigation);

  ZDImageView* imageView() const { return mImageView.get(); }
  void setImageView(ns::Ref<ZDImageView> view) { mImageView = std::move(view); }

 protected:
  ~ZDGameDiscoveryImageHyperlinkCell() override = default;

 private:
  ns::Ref<ZDImageView> mImageView;
};
