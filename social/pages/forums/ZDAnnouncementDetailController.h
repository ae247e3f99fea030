// ZDAnnouncementDetailController: one announcement (page "AnnouncementDetail"): a forum thread page
// whose first post is the announcement's text, shown in the header ("AnnouncementDetailHeader")
// with its title, and whose other posts are its discussion. The bar's segments reply (unless the
// announcement is locked) and close the dashboard (when asked for); the buy button opens the linked
// game's description. A locked announcement shows no toolbar and no footer. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/SegmentedControl.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/View.h"
#include "social/pages/forums/ZDForumThreadViewController.h"
#include "social/services/forums/ZDForumPost.h"
#include "social/services/gametab/ZDAnnouncement.h"

class ZDAnnouncementDetailController final : public ZDForumThreadViewController {
 public:
  static constexpr const char* kBuyPlacement = "announcementDetailBuy";
  static constexpr double kLeastDetailHeight = 124;

  static ns::Ref<ZDAnnouncementDetailController> page();
  // The page loaded by name for the announcement, in the announcements topic (+announcementDetail:).
  static ns::Ref<ZDAnnouncementDetailController> announcementDetail(ns::Ref<ZDAnnouncement> announcement);

  ZDForumPost* firstPost() const { return mFirstPost.get(); }
  bool showCloseButton() const { return mShowCloseButton; }
  void setShowCloseButton(bool show) { mShowCloseButton = show; }
  // The bar's segments, null when it has none.
  ui::SegmentedControl* segments() const { return mSegments.get(); }

  void setTitleLabel(ns::Ref<ui::Label> label) { mTitleLabel = std::move(label); }
  ui::Label* titleLabel() const { return mTitleLabel.get(); }
  void setBodyLabel(ns::Ref<ui::Label> label) { mBodyLabel = std::move(label); }
  ui::Label* bodyLabel() const { return mBodyLabel.get(); }
  void setBodyWrapperView(ns::Ref<ui::View> view) { mBodyWrapperView = std::move(view); }
  void setDetailWrapperView(ns::Ref<ui::View> view) { mDetailWrapperView = std::move(view); }
  ui::View* detailWrapperView() const { return mDetailWrapperView.get(); }
  void setHeaderToolbarView(ns::Ref<ui::View> view) { mHeaderToolbarView = std::move(view); }
  ui::View* headerToolbarView() const { return mHeaderToolbarView.get(); }
  void setDiscussionLabel(ns::Ref<ui::Label> label) { mDiscussionLabel = std::move(label); }
  void setBuyButton(ns::Ref<ui::Button> button) { mBuyButton = std::move(button); }
  ui::Button* buyButton() const { return mBuyButton.get(); }

  void doIndexActionWithPage(int page, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  bool usesHeaderResource() override { return true; }
  int getHeaderResourceSectionIndex() override { return 0; }
  void onHeaderResourceDownloaded(ns::Object& resource) override;
  std::optional<std::string> getTableHeaderViewName() override {
    return std::string("AnnouncementDetailHeader");
  }
  std::string getNoDataFoundMessage() override;
  ns::Ref<ui::ViewController> getNoDataFoundViewController() override;
  void onTableHeaderCreated(ui::ViewController* header) override;
  void onTableFooterCreated(ui::ViewController& emptyDataPage) override;

  // The bar's segments: reply, or close the dashboard.
  void segmentTapped();
  // The buy button: the linked game's description.
  void pressedBuy();

  void viewWillAppear(bool animated) override;

 private:
  ZDAnnouncementDetailController() = default;
  ~ZDAnnouncementDetailController() override = default;

  bool isLocked() const { return thread() != nullptr && thread()->isLocked(); }

  ns::Ref<ZDForumPost> mFirstPost;
  bool mShowCloseButton = false;
  ns::Ref<ui::SegmentedControl> mSegments;
  ns::Ref<ui::Label> mTitleLabel;
  ns::Ref<ui::Label> mBodyLabel;
  ns::Ref<ui::View> mBodyWrapperView;
  ns::Ref<ui::View> mDetailWrapperView;
  ns::Ref<ui::View> mHeaderToolbarView;
  ns::Ref<ui::Label> mDiscussionLabel;
  ns::Ref<ui::Button> mBuyButton;
};
