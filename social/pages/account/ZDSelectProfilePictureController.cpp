// The profile picture page: choosing a source, uploading a picture and refreshing.
#include "social/pages/account/ZDSelectProfilePictureController.h"

#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ui/drawing/BitmapContext.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/facade/ZuraDuzavNotificationNames.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDFramedContentWrapperView.h"
#include "social/pages/account/ZDCustomImagePickerController.h"
#include "social/pages/account/ZDProfilePictureCell.h"
#include "social/pages/account/ZDUsersCredentialCell.h"
#include "social/pages/common/ZDOkAlert.h"
#include "social/pages/firstrun/ZDAccountSetupBaseController.h"
#include "social/services/account/ZDUsersCredentialService.h"
#include "social/services/common/ZDUser.h"

namespace {

// Drives the page where the player picks the source of the profile picture. A touched row leads to
// a login page, the photo library, a source selection or an upload without an image. Uploads and
// returns from a login end in a refresh: _refreshProfilePictures remembers the shown credentials
// with their old timestamps and asks the server for an update, then _redownloadCredentials and
// _refreshSuccess take turns until the awaited timestamps differ or the downloads run out. The
// three waiting references and mRefreshCount carry that loop's state, so they are set before the
// request goes out.
constexpr const char* kSaveFailureMessage =
    "Something went wrong and we weren't able to save your change. Please try again later.";
constexpr const char* kRefreshFailureMessage =
    "Something went wrong and we weren't able to refresh your profile pictures. Please try again later.";

// Gives null for an object of another type as well as for an empty reference, so the loops over a
// series can skip such entries with one test.
ZDUsersCredential* credentialIn(const ns::Ref<ns::Object>& object) {
  return dynamic_cast<ZDUsersCredential*>(object.get());
}

// Whether the awaited credential's picture changed in the downloaded one.
bool changed(const ns::Ref<ZDUsersCredential>& awaited, const ZDUsersCredential& downloaded) {
  // A kind that is not awaited has a null reference and never counts as changed. The test is for
  // difference, not for a later time, so a timestamp that moves either way ends the wait.
  return awaited && awaited->profilePictureUpdatedAt() != downloaded.profilePictureUpdatedAt();
}

}  // namespace

ns::Ref<ZDSelectProfilePictureController> ZDSelectProfilePictureController::page() {
  return ns::Ref<ZDSelectProfilePictureController>::adopt(new ZDSelectProfilePictureController());
}

ZDSelectProfilePictureController::~ZDSelectProfilePictureController() {
  // The orientation observer captures this, so it has to go before the object does; otherwise the
  // next turn of the dashboard would call into a destroyed page.
  ns::NotificationCenter::defaultCenter().removeObserver(this);
  // The popover holds this page as its delegate and may outlive it if something else still refers
  // to it, so the link is cut here.
  if (mImagePickerPopoverController) mImagePickerPopoverController->setDelegate(nullptr);
}

void ZDSelectProfilePictureController::viewDidLoad() {
  ZDTableSequenceControllerHelper::viewDidLoad();
  setTitle("Change Profile Picture");
  ns::NotificationCenter::defaultCenter().addObserver(
      this, ZDNSNotificationDashboardOrientationChanged, nullptr,
      [this](const ns::Notification& notification) { orientationDidChange(notification); });
  mRefreshButton = ns::make<ui::BarButtonItem>(ui::BarButtonSystemItem::Refresh);
  mRefreshButton->setAction([this](ui::BarButtonItem&) { _clickedRefresh(); }, this);
  navigationItem().setRightBarButtonItem(mRefreshButton);
}

void ZDSelectProfilePictureController::viewDidAppear(bool animated) {
  ZDTableSequenceControllerHelper::viewDidAppear(animated);
  // The flag is set when a login page is pushed, so an ordinary appearance downloads nothing here.
  // Clearing it before the download makes one return from a login cause one download.
  if (!mRedownloadOnNextAppear) return;
  mRedownloadOnNextAppear = false;
  // Tells _refreshSuccess to treat the coming list as the starting point of a full refresh rather
  // than as a polling result.
  mRefreshOnNextRedownload = true;
  _redownloadCredentials();
}

void ZDSelectProfilePictureController::createAndDisplayTableHeader() {
  ZDTableSequenceControllerHelper::createAndDisplayTableHeader();
  ui::View* header = tableView().tableHeaderView();
  if (header == nullptr) return;
  ui::View& page = view();
  // In a framed page the visible content is narrower than the page's own view, so the width comes
  // from the wrapped view when there is one. Position and height of the header stay as they were.
  auto* wrapper = dynamic_cast<ZDFramedContentWrapperView*>(&page);
  ui::Rect frame = header->frame();
  frame.size.width = wrapper != nullptr ? wrapper->wrappedView().frame().size.width : page.frame().size.width;
  header->setFrame(frame);
}

void ZDSelectProfilePictureController::doIndexActionOnSuccess(const ZDDelegate& onSuccess,
                                                              const ZDDelegate& onFailure) {
  ZDUsersCredentialService::getProfilePictureCredentialsForLocalUserOnSuccess(onSuccess, onFailure);
}

void ZDSelectProfilePictureController::populateResourceMap(ZDResourceControllerMap& map) {
  map.addResource(ZDUsersCredential::Class(), "ProfilePicture");
}

void ZDSelectProfilePictureController::onBeforeResourcesProcessed(ZDPaginatedSeries& series) {
  // The added credential has no type, which is what sends a touch on its row to the last branch of
  // onCellWasClicked.
  series.addObject(ns::make<ZDUsersCredential>());
}

// ---- Rows ----

void ZDSelectProfilePictureController::onCellWasClicked(ns::Object* item, const ui::IndexPath& path) {
  auto* credential = dynamic_cast<ZDUsersCredential*>(item);
  if (credential == nullptr) return;
  // This test comes before the selection branch because an unlinked network also has a credential
  // type; without it the server would be asked to use a picture from an account that is not linked
  // yet.
  if (!credential->isLinked() && (credential->isFacebook() || credential->isTwitter())) {
    const std::optional<std::string> name =
        ZDUsersCredentialCell::getCredentialControllerName(credential->credentialType());
    ns::Ref<ui::ViewController> login = name ? ZDControllerLoader::load(*name) : nullptr;
    // The page is pushed only when the loader yields an account setup page. An unknown type or
    // another kind of page leaves the redownload flag untouched.
    if (auto* setup = dynamic_cast<ZDAccountSetupBaseController*>(login.get())) {
      mRedownloadOnNextAppear = true;
      setup->setAddingAdditionalCredential(true);
      if (ui::NavigationController* navigation = navigationController())
        navigation->pushViewController(login, true);
    }
    return;
  }
  if (credential->isHttpBasic()) {
    openLibrary(path);
  } else if (!credential->credentialType().empty()) {
    showLoadingScreen();
    // The touched credential travels inside the success delegate and comes back as the second
    // argument of _selectSourceSuccessWithIgnored, which needs its picture URL and kind.
    ZDUsersCredentialService::selectProfilePictureSourceForLocalUser(
        credential->credentialType(),
        ZDDelegate(this, &ZDSelectProfilePictureController::_selectSourceSuccessWithIgnored,
                   ns::Value(ns::Ref<ZDUsersCredential>(credential))),
        ZDDelegate(this, &ZDSelectProfilePictureController::_selectSourceFailure));
  } else {
    showLoadingScreen();
    // A null picture stands for the default icon. Success takes the same route as a real upload,
    // through _uploadSuccessWithIgnored into a refresh.
    ZDUsersCredentialService::uploadProfilePictureLocalUser(
        nullptr, ZDDelegate(this, &ZDSelectProfilePictureController::_uploadSuccessWithIgnored),
        ZDDelegate(this, &ZDSelectProfilePictureController::_selectSourceFailure));
  }
  tableView().deselectRowAtIndexPath(path, true);
}

// ---- The photo library ----

// There is no camera: the library opens at once, in a popover anchored at the row on a large screen.
void ZDSelectProfilePictureController::openLibrary(const ui::IndexPath& path) {
  auto picker = ns::make<ZDCustomImagePickerController>();
  picker->setAllowsEditing(true);
  picker->setDelegate(this);
  auto* cell = dynamic_cast<ZDProfilePictureCell*>(tableView().cellForRowAtIndexPath(path));
  // The popover needs a row image to point at. When the row has no cell at the moment, or its cell
  // has no image view, the picker opens by itself even on a large screen.
  if (!ZuraDuzav::isLargeScreen() || cell == nullptr || cell->credentialImageView() == nullptr) {
    picker->show();
    return;
  }
  mImagePickerPopoverController = ns::make<ui::PopoverController>(picker);
  mImagePickerPopoverController->setDelegate(this);
  mImagePickerPopoverController->presentPopoverFromRect(cell->credentialImageView()->frame(), *cell,
                                                        ui::kPopoverArrowDirectionAny, true);
}

void ZDSelectProfilePictureController::hidePicker(ui::ImagePicker& picker) {
  // The popover reference doubles as the record of how the library was opened: set means popover,
  // null means the picker was shown by itself. It is therefore dropped as soon as the popover
  // closes, or a later picker would be closed the wrong way.
  if (mImagePickerPopoverController) {
    mImagePickerPopoverController->dismissPopoverAnimated(true);
    mImagePickerPopoverController = nullptr;
  } else if (auto* custom = dynamic_cast<ZDCustomImagePickerController*>(&picker)) {
    custom->hide();
  }
}

void ZDSelectProfilePictureController::imagePickerControllerDidFinishPickingMediaWithInfo(
    ui::ImagePicker& picker, const ns::Dictionary& info) {
  // Dropping the popover in hidePicker may release the last reference to the picker while its own
  // callback is still running; this local reference keeps it alive until the method returns.
  ns::Ref<ui::ImagePicker> keepAlive(&picker);
  hidePicker(picker);
  ns::Ref<ui::Image> image = info.objectForKey(ui::ImagePicker::kEditedImage).objectAs<ui::Image>();
  // Editing is allowed, so the cropped image is preferred and the original is the fallback. With
  // neither in the dictionary the picker just closes and nothing is uploaded.
  if (!image) image = info.objectForKey(ui::ImagePicker::kOriginalImage).objectAs<ui::Image>();
  if (image) _imageSelected(*image);
}

void ZDSelectProfilePictureController::imagePickerControllerDidCancel(ui::ImagePicker& picker) {
  ns::Ref<ui::ImagePicker> keepAlive(&picker);
  hidePicker(picker);
}

// Dropping the reference here keeps hidePicker and orientationDidChange from acting on a popover
// that is already gone.
void ZDSelectProfilePictureController::popoverControllerDidDismissPopover(ui::PopoverController&) {
  mImagePickerPopoverController = nullptr;
}

void ZDSelectProfilePictureController::orientationDidChange(const ns::Notification& notification) {
  const ns::Value* turnedTo = notification.userInfo.find(ZDNSNotificationInfoNewOrientation);
  const ns::Value* turnedFrom = notification.userInfo.find(ZDNSNotificationInfoOldOrientation);
  // A notification that lacks either orientation, or names the same one twice, leaves the popover
  // open.
  if (turnedTo == nullptr || turnedFrom == nullptr || *turnedTo == *turnedFrom) return;
  if (!mImagePickerPopoverController) return;
  mImagePickerPopoverController->dismissPopoverAnimated(true);
  mImagePickerPopoverController = nullptr;
}

// The picture stretched to 50 by 50 and uploaded. The loading screen goes up first: a call that
// fails at once hides it in its failure, which must come after.
void ZDSelectProfilePictureController::_imageSelected(const ui::Image& image) {
  // At scale 1.0 the bitmap is 50 by 50 pixels whatever the screen's density. Proportions are not
  // kept: a 200 by 100 image is squeezed to a quarter of its width and half of its height.
  ui::BitmapContext bitmap(ui::Size{kPictureSide, kPictureSide}, 1.0, ui::BitmapContext::Origin::TopLeft);
  image.drawInRect(bitmap.context(), ui::Rect{ui::Point{}, ui::Size{kPictureSide, kPictureSide}});
  const ns::Ref<ui::Image> picture = bitmap.makeImage();
  showLoadingScreen();
  ZDUsersCredentialService::uploadProfilePictureLocalUser(
      picture.get(), ZDDelegate(this, &ZDSelectProfilePictureController::_uploadSuccessWithIgnored),
      ZDDelegate(this, &ZDSelectProfilePictureController::_selectSourceFailure));
}

// ---- Replies ----

void ZDSelectProfilePictureController::_selectSourceSuccessWithIgnored(const ns::Value&,
                                                                       const ns::Value& credential) {
  // The credential bound in onCellWasClicked arrives here. The local user is updated from it
  // directly, without another download, and before the table reloads so that rows are redrawn
  // after the change.
  const ns::Ref<ZDUsersCredential> source = credential.objectAs<ZDUsersCredential>();
  const ns::Ref<ZDUser> player = ZuraDuzav::localUser();
  if (source && player) {
    player->changeProfilePictureUrl(source->credentialProfilePictureUrl(), source->isFacebook(),
                                    source->isTwitter(), source->isHttpBasic());
    ZuraDuzav::setLocalUser(player);
  }
  tableView().reloadData();
  hideLoadingScreen();
}

void ZDSelectProfilePictureController::_uploadSuccessWithIgnored(const ns::Value&, const ns::Value&) {
  // The loading screen is left up, since the refresh goes on under it. Only the http_basic
  // credential is awaited, as an upload does not touch the networks' pictures.
  _refreshProfilePictures(kRefreshHttpBasic);
}

// Shared by source selection and both kinds of upload. No refresh has begun at that point, so the
// refresh button needs no attention here.
void ZDSelectProfilePictureController::_selectSourceFailure(const ns::Value&, const ns::Value&) {
  hideLoadingScreen();
  ZDShowOkAlert(kFailureTitle, kSaveFailureMessage, "Ok");
}

// ---- Refresh ----

void ZDSelectProfilePictureController::_refreshProfilePictures(int mask) {
  // The count restarts with each refresh, so the download made on return from a login does not use
  // up one of the polling attempts.
  mRefreshCount = 0;
  if (mRefreshButton) mRefreshButton->setEnabled(false);
  mFacebookCredentialWaitingForUpdate = nullptr;
  mTwitterCredentialWaitingForUpdate = nullptr;
  mHttpBasicCredentialWaitingForUpdate = nullptr;
  if (mSections && !mSections->empty() && mSections->front()->page() != nullptr) {
    // The rows on display supply the old timestamps that later downloads are compared with.
    // Unlinked networks are passed over, since waiting for them could use up every attempt. If a
    // kind occurs twice, the last one is kept.
    for (const ns::Ref<ns::Object>& object : *mSections->front()->page()) {
      ZDUsersCredential* credential = credentialIn(object);
      if (credential == nullptr) continue;
      if (credential->isLinked() && credential->isFacebook()) {
        mFacebookCredentialWaitingForUpdate = ns::Ref<ZDUsersCredential>(credential);
      } else if (credential->isLinked() && credential->isTwitter()) {
        mTwitterCredentialWaitingForUpdate = ns::Ref<ZDUsersCredential>(credential);
      } else if (credential->isHttpBasic()) {
        mHttpBasicCredentialWaitingForUpdate = ns::Ref<ZDUsersCredential>(credential);
      }
    }
  }
  // Narrows the collected credentials to the requested kinds. With mask 4 (kRefreshHttpBasic), 4 &
  // 1 and 4 & 2 are both 0, so Facebook and Twitter are dropped and only http_basic stays;
  // kRefreshAll is 7 and keeps all three.
  if ((mask & kRefreshFacebook) == 0) mFacebookCredentialWaitingForUpdate = nullptr;
  if ((mask & kRefreshTwitter) == 0) mTwitterCredentialWaitingForUpdate = nullptr;
  if ((mask & kRefreshHttpBasic) == 0) mHttpBasicCredentialWaitingForUpdate = nullptr;
  showLoadingScreen();
  ZDUsersCredentialService::requestProfilePictureUpdateForLocalUserOnSuccess(
      ZDDelegate(this, &ZDSelectProfilePictureController::_redownloadCredentials),
      ZDDelegate(this, &ZDSelectProfilePictureController::_refreshFailure));
}

void ZDSelectProfilePictureController::_redownloadCredentials(const ns::Value&, const ns::Value&) {
  // Counted when a download starts, so _refreshSuccess sees 1 on the first polling reply.
  ++mRefreshCount;
  ZDUsersCredentialService::getProfilePictureCredentialsForLocalUserOnSuccess(
      ZDDelegate(this, &ZDSelectProfilePictureController::_refreshSuccess),
      ZDDelegate(this, &ZDSelectProfilePictureController::_refreshFailure));
}

void ZDSelectProfilePictureController::_refreshSuccess(const ns::Value& list, const ns::Value&) {
  ns::Ref<ZDPaginatedSeries> credentials = list.objectAs<ZDPaginatedSeries>();
  // A reply without a series is handled as an empty list, so an awaited credential simply stays
  // unchanged and polling goes on.
  if (!credentials) credentials = ZDPaginatedSeries::paginatedSeries();
  if (mRefreshOnNextRedownload) {
    // The list is shown first because _refreshProfilePictures collects its credentials from the
    // table; in the other order a newly linked account would not be awaited. The flag is cleared
    // so that the next reply is compared instead of starting yet another refresh.
    showList(credentials);
    mRefreshOnNextRedownload = false;
    _refreshProfilePictures(kRefreshAll);
    return;
  }
  bool facebookChanged = false;
  bool twitterChanged = false;
  bool httpBasicChanged = false;
  for (const ns::Ref<ns::Object>& object : *credentials) {
    ZDUsersCredential* credential = credentialIn(object);
    if (credential == nullptr) continue;
    if (credential->isFacebook()) {
      facebookChanged = facebookChanged || changed(mFacebookCredentialWaitingForUpdate, *credential);
    } else if (credential->isTwitter()) {
      twitterChanged = twitterChanged || changed(mTwitterCredentialWaitingForUpdate, *credential);
    } else if (credential->isHttpBasic() && changed(mHttpBasicCredentialWaitingForUpdate, *credential)) {
      httpBasicChanged = true;
      const ns::Ref<ZDUser> player = ZuraDuzav::localUser();
      // After an upload no network is awaited, so the new http_basic URL becomes the local user's
      // picture. The waiting references are cleared after the loop, so a network that changed in
      // this same download still holds this step back.
      if (player && !mFacebookCredentialWaitingForUpdate && !mTwitterCredentialWaitingForUpdate) {
        player->changeProfilePictureUrl(credential->credentialProfilePictureUrl(), false, false, true);
        ZuraDuzav::setLocalUser(player);
      }
    }
  }
  // Kinds that have changed leave the wait one by one: if Facebook changes in the first download
  // and Twitter in the second, the second one ends the refresh.
  if (facebookChanged) mFacebookCredentialWaitingForUpdate = nullptr;
  if (twitterChanged) mTwitterCredentialWaitingForUpdate = nullptr;
  if (httpBasicChanged) mHttpBasicCredentialWaitingForUpdate = nullptr;
  // Also true when nothing was awaited from the start, for example an upload with no http_basic
  // row on display; the first download then ends the refresh.
  if (!mFacebookCredentialWaitingForUpdate && !mTwitterCredentialWaitingForUpdate &&
      !mHttpBasicCredentialWaitingForUpdate) {
    hideLoadingScreen();
    if (mRefreshButton) mRefreshButton->setEnabled(true);
    // With kMaximumDownloads at 3, unchanged replies at counts 1 and 2 each schedule another
    // download 3 seconds later, and the one at count 3 falls through to the failure branch.
    showList(credentials);
  } else if (mRefreshCount != kMaximumDownloads) {
    ZDDelegate(this, &ZDSelectProfilePictureController::_redownloadCredentials)
        .invoke(ns::Value(), kRedownloadDelay);
  } else {
    // The latest list is still shown when time runs out, so changes that did arrive become visible
    // behind the alert.
    showList(credentials);
    _refreshFailure();
  }
}

// Ends the refresh for a failed update request, a failed download and exhausted polling alike. The
// button must be enabled again here, or the player could not retry with it.
void ZDSelectProfilePictureController::_refreshFailure(const ns::Value&, const ns::Value&) {
  hideLoadingScreen();
  if (mRefreshButton) mRefreshButton->setEnabled(true);
  ZDShowOkAlert(kFailureTitle, kRefreshFailureMessage, "Ok");
}

void ZDSelectProfilePictureController::showList(ns::Ref<ZDPaginatedSeries> list) {
  onDataLoadedWrapper(std::move(list), false);
}
