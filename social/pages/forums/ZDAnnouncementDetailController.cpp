// One announcement and its discussion.
#include "social/pages/forums/ZDAnnouncementDetailController.h"

#include <algorithm>

#include "platform/ns/objects/Weak.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/views/NavigationController.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/dashboard/core/ZDLabelTextHeight.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDFramedContentWrapperView.h"
#include "social/pages/discovery/ZDApplicationDescriptionController.h"
#include "social/services/gametab/ZDAnnouncementService.h"

namespace {

// Room left and right of the body text.
constexpr double kBodyMargins = 24;
// Space left below the body text when onTableHeaderCreated adds up the detail view's height.
constexpr double kDetailBottom = 12;

}  // namespace

ns::Ref<ZDAnnouncementDetailController> ZDAnnouncementDetailController::page() {
  return ns::Ref<ZDAnnouncementDetailController>::adopt(new ZDAnnouncementDetailController());
}

ns::Ref<ZDAnnouncementDetailController> ZDAnnouncementDetailController::announcementDetail(
    ns::Ref<ZDAnnouncement> announcement) {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("AnnouncementDetail");
  ns::Ref<ZDAnnouncementDetailController> made(dynamic_cast<ZDAnnouncementDetailController*>(loaded.get()));
  // The loader gave nothing, or a page of another type.
  if (!made) return nullptr;
  // The thread has to be in place before the page appears, because viewWillAppear builds the bar
  // from its lock state. A page without a thread counts as unlocked.
  made->setThread(std::move(announcement));
  made->setTopic(ZDForumTopic::announcementsTopic());
  return made;
}

void ZDAnnouncementDetailController::viewWillAppear(bool animated) {
  // Set before the base class runs, so that its own subscribe and reply buttons do not compete
  // with the segments built here.
  setHideSubscribeAndReplyButtons(true);
  ZDForumThreadViewController::viewWillAppear(animated);
  // Built afresh at each appearance, so the bar follows the present lock state and close setting.
  mSegments = ns::make<ui::SegmentedControl>();
  // No segment stays selected, so the same one can be tapped again.
  mSegments->setMomentary(true);
  mSegments->setSegmentedControlStyle(ui::SegmentedControlStyle::Bar);
  if (!isLocked())
    mSegments->insertSegmentWithImage(ZDImageLoader::loadImage(kReplyImage), mSegments->numberOfSegments());
  if (mShowCloseButton) mSegments->insertSegmentWithTitle("Close", mSegments->numberOfSegments());
  // A locked announcement without a close button has nothing to offer, so an earlier bar item is
  // cleared too.
  if (mSegments->numberOfSegments() == 0) {
    mSegments = nullptr;
    navigationItem().setRightBarButtonItem(nullptr);
    return;
  }
  // 44 points for each segment and 6 more: 50 wide for one, 94 for two.
  mSegments->setFrame(ui::Rect::make(0, 0, 44.0 * mSegments->numberOfSegments() + 6, 30));
  // The page owns the control and the control owns this action, so a strong reference would keep
  // both alive for good.
  ns::Weak<ZDAnnouncementDetailController> weak(this);
  mSegments->addAction(
      [weak](ui::Control&, unsigned) {
        if (ns::Ref<ZDAnnouncementDetailController> page = weak.lock()) page->segmentTapped();
      },
      ui::kControlEventValueChanged);
  navigationItem().setRightBarButtonItem(ns::make<ui::BarButtonItem>(ns::Ref<ui::View>(mSegments)));
}

void ZDAnnouncementDetailController::segmentTapped() {
  // Reply is inserted first, so index 0 means reply only when the thread is unlocked. On a locked
  // thread the close segment itself has index 0, which is why the lock is tested before the index.
  if (isLocked() || !mSegments || mSegments->selectedSegmentIndex() != 0) {
    ZuraDuzav::dismissRootControllerOrItsModal();
    return;
  }
  _reply();
}

void ZDAnnouncementDetailController::pressedBuy() {
  auto* announcement = dynamic_cast<ZDAnnouncement*>(thread());
  ui::NavigationController* navigation = navigationController();
  if (announcement == nullptr || navigation == nullptr) return;
  if (ns::Ref<ZDApplicationDescriptionController> description =
          ZDApplicationDescriptionController::applicationDescriptionForId(
              announcement->linkedClientApplicationId().value_or(""), kBuyPlacement))
    navigation->pushViewController(description, true);
}

void ZDAnnouncementDetailController::doIndexActionWithPage(int page, const ZDDelegate& onSuccess,
                                                           const ZDDelegate& onFailure) {
  // Without a thread the request goes out with an empty id.
  ZDAnnouncementService::getPostsForAnnouncement(thread() ? thread()->resourceId().value_or("") : "", page,
                                                 onSuccess, onFailure);
}

void ZDAnnouncementDetailController::onHeaderResourceDownloaded(ns::Object& resource) {
  // Held for onTableHeaderCreated, which takes the body text from it. A resource of another type
  // leaves this null, and the body is then empty.
  mFirstPost = ns::Ref<ZDForumPost>(dynamic_cast<ZDForumPost*>(&resource));
}

std::string ZDAnnouncementDetailController::getNoDataFoundMessage() {
  return isLocked() ? "Discussion has been disabled for this announcement."
                    : "No one is discussing this announcement.";
}

ns::Ref<ui::ViewController> ZDAnnouncementDetailController::getNoDataFoundViewController() {
  if (!isLocked()) return nullptr;
  // A view of zero size, so a locked discussion takes up no room in the table.
  auto empty = ns::make<ui::ViewController>();
  empty->setView(ns::make<ui::View>(ui::Rect{}));
  return empty;
}

void ZDAnnouncementDetailController::onTableFooterCreated(ui::ViewController&) {
  if (isLocked()) tableView().setTableFooterView(nullptr);
}

// Lays out the header from the text upwards: the body label is measured first, the detail view
// grows to hold it, and the enclosing header then grows to hold the detail view and the toolbar.
// Without a detail view there is nothing to lay out.
void ZDAnnouncementDetailController::onTableHeaderCreated(ui::ViewController*) {
  if (!mDetailWrapperView) return;
  ui::View& page = view();
  auto* wrapper = dynamic_cast<ZDFramedContentWrapperView*>(&page);
  // Inside a framed wrapper the usable width is that of the wrapped view, not of the whole page.
  const double width =
      wrapper != nullptr ? wrapper->wrappedView().frame().size.width : page.frame().size.width;
  if (mTitleLabel) mTitleLabel->setText(thread() ? thread()->title() : std::string());
  double bodyHeight = 0;
  if (mBodyLabel) {
    mBodyLabel->setText(mFirstPost ? mFirstPost->body() : std::string());
    // On a page 320 wide the text is measured at 296.
    bodyHeight = ZDLabelTextHeight(*mBodyLabel, width - kBodyMargins);
    ui::Rect body = mBodyLabel->frame();
    body.size.height = bodyHeight;
    mBodyLabel->setFrame(body);
  }
  if (mHeaderToolbarView) mHeaderToolbarView->setHidden(isLocked());
  ui::Rect detail = mDetailWrapperView->frame();
  const double bodyTop = mBodyWrapperView ? mBodyWrapperView->frame().origin.y : 0;
  // A body 100 high that starts at 40 gives 100 + 40 + 12 = 152. One only 20 high would give 72
  // and is raised to 124.
  detail.size.height = std::max(bodyHeight + bodyTop + kDetailBottom, kLeastDetailHeight);
  mDetailWrapperView->setFrame(detail);
  if (ui::View* header = mDetailWrapperView->superview()) {
    ui::Rect frame = header->frame();
    frame.size.width = width;
    frame.size.height = detail.size.height;
    // The toolbar overlaps the detail view by one point: a detail of 152 and a toolbar of 44 make
    // a header of 195.
    if (!isLocked() && mHeaderToolbarView) frame.size.height += mHeaderToolbarView->frame().size.height - 1;
    header->setFrame(frame);
  }
  auto* announcement = dynamic_cast<ZDAnnouncement*>(thread());
  // Hidden unless the announcement links to a game, since pressedBuy would otherwise look up an
  // empty id.
  if (mBuyButton)
    mBuyButton->setHidden(announcement == nullptr ||
                          announcement->linkedClientApplicationId().value_or("").empty());
}
