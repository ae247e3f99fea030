// ZDSelectProfilePictureController: where the local player's profile picture comes from (page
// "SelectProfilePicture", header view "SelectProfilePictureHeader", rows "ProfilePicture"). The rows
// are the player's credentials from "profile_picture" and a blank one for the default icon. Touching
// a linked network selects its picture; an unlinked one opens its login page to add it (on return
// the list is downloaded again, then every picture refreshed); the e-mail row opens the photo
// library (there is no camera) and uploads the chosen picture at 50 by 50; the blank row uploads
// none. On a large screen the library shows in a popover, which a turn of the dashboard closes.
//
// Refresh (the bar's refresh button, or after an upload or a link):
//   idle --_refreshProfilePictures--> requested (loading screen, button off)
//        --reply--> polling: up to kMaximumDownloads downloads kRedownloadDelay apart, until each
//        awaited credential's profilePictureUpdatedAt changed --> idle | after the last --> alert, idle
// Every server call shows the loading screen before it starts. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/system/ImagePicker.h"
#include "platform/ui/views/PopoverController.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"
#include "social/services/account/ZDUsersCredential.h"

class ZDSelectProfilePictureController final : public ZDTableSequenceControllerHelper,
                                               public ui::ImagePickerDelegate,
                                               public ui::PopoverControllerDelegate {
 public:
  static constexpr double kRedownloadDelay = 3.0;
  static constexpr int kMaximumDownloads = 3;
  static constexpr double kPictureSide = 50;
  // Which credentials a refresh awaits.
  static constexpr int kRefreshFacebook = 1;
  static constexpr int kRefreshTwitter = 2;
  static constexpr int kRefreshHttpBasic = 4;
  static constexpr int kRefreshAll = kRefreshFacebook | kRefreshTwitter | kRefreshHttpBasic;
  static constexpr const char* kFailureTitle = "Oops! There was a problem";

  static ns::Ref<ZDSelectProfilePictureController> page();

  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void populateResourceMap(ZDResourceControllerMap& map) override;
  std::optional<std::string> getTableHeaderViewName() override {
    return std::string("SelectProfilePictureHeader");
  }
  std::string getNoDataFoundMessage() override { return ""; }
  // The blank credential (the default icon) goes last.
  void onBeforeResourcesProcessed(ZDPaginatedSeries& series) override;
  void onCellWasClicked(ns::Object* item, const ui::IndexPath& path) override;

  void imagePickerControllerDidFinishPickingMediaWithInfo(ui::ImagePicker& picker,
                                                          const ns::Dictionary& info) override;
  void imagePickerControllerDidCancel(ui::ImagePicker& picker) override;
  void popoverControllerDidDismissPopover(ui::PopoverController& popover) override;

  // The refresh button: every credential's picture.
  void _clickedRefresh() { _refreshProfilePictures(kRefreshAll); }
  void _refreshProfilePictures(int mask);

  ui::BarButtonItem* refreshButton() const { return mRefreshButton.get(); }
  ui::PopoverController* imagePickerPopoverController() const { return mImagePickerPopoverController.get(); }
  int refreshCount() const { return mRefreshCount; }

  void viewDidAppear(bool animated) override;

 protected:
  ~ZDSelectProfilePictureController() override;
  void viewDidLoad() override;
  // The header as wide as the page (or the framed page's content).
  void createAndDisplayTableHeader() override;

 private:
  ZDSelectProfilePictureController() = default;

  void orientationDidChange(const ns::Notification& notification);
  void openLibrary(const ui::IndexPath& path);
  void hidePicker(ui::ImagePicker& picker);
  void _imageSelected(const ui::Image& image);
  void _selectSourceSuccessWithIgnored(const ns::Value& ignored, const ns::Value& credential);
  void _uploadSuccessWithIgnored(const ns::Value& ignored, const ns::Value& unused);
  void _selectSourceFailure(const ns::Value& ignored, const ns::Value& unused);
  void _redownloadCredentials(const ns::Value& ignored = ns::Value(), const ns::Value& unused = ns::Value());
  void _refreshSuccess(const ns::Value& list, const ns::Value& unused);
  void _refreshFailure(const ns::Value& ignored = ns::Value(), const ns::Value& unused = ns::Value());
  // The download as the table's full load.
  void showList(ns::Ref<ZDPaginatedSeries> list);

  int mRefreshCount = 0;
  ns::Ref<ui::BarButtonItem> mRefreshButton;
  ns::Ref<ZDUsersCredential> mFacebookCredentialWaitingForUpdate;
  ns::Ref<ZDUsersCredential> mTwitterCredentialWaitingForUpdate;
  ns::Ref<ZDUsersCredential> mHttpBasicCredentialWaitingForUpdate;
  bool mRedownloadOnNextAppear = false;
  bool mRefreshOnNextRedownload = false;
  ns::Ref<ui::PopoverController> mImagePickerPopoverController;
};
