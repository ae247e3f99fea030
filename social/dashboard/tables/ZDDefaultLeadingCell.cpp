// The default leading cell.
#include "social/dashboard/tables/ZDDefaultLeadingCell.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/services/common/ZDUser.h"

namespace {

// Keeps a cell's header container clear of the icons beside it by changing its frame as icons are
// shown and hidden. The left icon pushes the container's left edge, the right icons pull in its
// right edge through enableRightHandIcon, and widenContainerAfterHiding gives room back. No
// separate layout state is kept: each step starts from the frames that earlier calls left. Outlets
// may be null, and the steps that need a missing one are skipped.
void setWidth(ui::View& view, double width) {
  ui::Rect frame = view.frame();
  frame.size.width = width;
  view.setFrame(frame);
}

}  // namespace

void ZDDefaultLeadingCell::enableLeftIconView() {
  if (!mLeftIconView || !mHeaderContainerView) return;
  mLeftIconView->setHidden(false);
  const double clearEdge = mLeftIconView->frame().maxX() + kIconClearance;
  ui::Rect container = mHeaderContainerView->frame();
  // The right edge stays where it was: a container at x 10 and 300 wide, beside an icon ending at
  // 50, moves to x 60 and becomes 250 wide. One already clear is left alone, so repeated calls do
  // not shrink it further.
  if (container.origin.x < clearEdge) {
    const double shift = clearEdge - container.origin.x;
    container.origin.x = clearEdge;
    container.size.width -= shift;
    mHeaderContainerView->setFrame(container);
  }
}

void ZDDefaultLeadingCell::enableLeftIconViewWithImageUrl(const std::optional<std::string>& url,
                                                          const std::string& defaultImage) {
  enableLeftIconView();
  if (!mLeftIconView) return;
  mLeftIconView->setDefaultImage(ZDImageLoader::loadImage(defaultImage));
  mLeftIconView->setImageUrl(url);
}

void ZDDefaultLeadingCell::enableRightHandIcon(ZDImageView* icon) {
  if (icon == nullptr || !mHeaderContainerView) return;
  icon->setHidden(false);
  const double clearEdge = icon->frame().origin.x - kIconClearance;
  const ui::Rect container = mHeaderContainerView->frame();
  // This step only narrows, so the two right icons can be enabled in either order and the one
  // further left decides the edge. A container spanning 10 to 310 and an icon starting at 270 give
  // an edge at 260 and a width of 250.
  if (container.maxX() > clearEdge) setWidth(*mHeaderContainerView, clearEdge - container.origin.x);
}

void ZDDefaultLeadingCell::enableRightIconView() { enableRightHandIcon(mRightIconView.get()); }

void ZDDefaultLeadingCell::enableSecondFromRightIconView() { enableRightHandIcon(mSecondFromRightIconView.get()); }

void ZDDefaultLeadingCell::enableBothRightIconViews() {
  enableRightIconView();
  enableSecondFromRightIconView();
}

void ZDDefaultLeadingCell::widenContainerAfterHiding() {
  if (!mHeaderContainerView || !mRightIconView || !mSecondFromRightIconView) return;
  // The second icon still showing keeps its room: the container never grows over a visible icon.
  if (!mSecondFromRightIconView->isHidden()) return;
  // The second icon is hidden by now. With icons spanning 220 to 260 and 270 to 310, the container
  // may grow to 310 when both are hidden, but only to 260 while the right one still shows.
  ZDImageView* reference = mRightIconView->isHidden() ? mRightIconView.get() : mSecondFromRightIconView.get();
  const ui::Rect container = mHeaderContainerView->frame();
  // A container that already reaches this edge keeps its width, so hiding an icon never narrows
  // it.
  if (reference->frame().maxX() > container.maxX()) {
    setWidth(*mHeaderContainerView, reference->frame().maxX() - container.origin.x);
  }
}

void ZDDefaultLeadingCell::disableRightIconView() {
  if (mRightIconView) mRightIconView->setHidden(true);
  widenContainerAfterHiding();
}

void ZDDefaultLeadingCell::disableSecondFromRightIconView() {
  if (mSecondFromRightIconView) mSecondFromRightIconView->setHidden(true);
  widenContainerAfterHiding();
}

void ZDDefaultLeadingCell::disableBothRightIconViews() {
  if (mRightIconView) mRightIconView->setHidden(true);
  if (mSecondFromRightIconView) mSecondFromRightIconView->setHidden(true);
  if (mHeaderContainerView) {
    // The left inset is repeated on the right: in a cell 320 wide, a container at x 10 becomes 320
    // - 2 * 10 = 300 wide.
    setWidth(*mHeaderContainerView, frame().size.width - 2 * mHeaderContainerView->frame().origin.x);
  }
}

void ZDDefaultLeadingCell::showLocalPlayerPicture(ZDImageView& icon) {
  icon.useLocalPlayerProfilePictureDefault();
  icon.setImageUrl(ZuraDuzav::lastLoggedInUserProfilePictureUrl());
  icon.setUseFacebookOverlay(ZuraDuzav::lastLoggedInUserUsesFacebookProfilePicture());
}

void ZDDefaultLeadingCell::populateRightIconsAsComparison(const ZDUser* user) {
  enableRightIconView();
  if (!mRightIconView) return;
  if (user == nullptr || user->isLocalUser()) {
    showLocalPlayerPicture(*mRightIconView);
    // Hides a second icon that an earlier comparison may have left showing, and lets the container
    // take back its room.
    disableSecondFromRightIconView();
    return;
  }
  enableSecondFromRightIconView();
  if (mSecondFromRightIconView) showLocalPlayerPicture(*mSecondFromRightIconView);
  mRightIconView->useProfilePictureFromUser(user);
}

void ZDDefaultLeadingCell::onClickedLeftIcon() {
  // Locking the weak target keeps it alive while the selector runs; if it is already gone, the tap
  // does nothing.
  ns::Ref<ns::Object> target = mCallbackTarget.lock();
  if (target && mLeftIconSelector) mLeftIconSelector(*target);
}
