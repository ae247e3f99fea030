// The device users' table.
#include "social/dashboard/tables/ZDSelectUserController.h"

#include "platform/ns/strings/Format.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "social/core/device/ZDDeviceIdentifier.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/requests/ZDHttpNestedQueryStringWriter.h"
#include "social/core/requests/ZDProvider.h"
#include "social/dashboard/core/ZDLayoutValues.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/tables/ZDSelectUserWidget.h"
#include "social/dashboard/tables/ZDTableRegistration.h"
#include "social/services/account/ZDUserService.h"

namespace {

// Runs the table of this device's accounts and reports taps to the widget that owns it. Lists come
// from the user service or are handed in through showUsers, and onDataLoaded wraps them in a
// titled section unless the owner hides the header. The owner's flags are read at each use and not
// stored here, and a null owner counts as both flags being off. Removing a row asks for
// confirmation first and then notifies the server from onResourceWasDeleted.
constexpr double kLoadingShade = 0.75;

}  // namespace

void ZDSelectUserController::registerInterfaceFile(const std::string& assetFileSuffix) {
  // The suffix is part of the registered name, while createPlainTableSectionHeader asks the loader
  // for the bare name.
  ZDRegisterSectionHeaderLayout(std::string(kHeaderViewName) + assetFileSuffix, std::string(kSectionTitle));
}

void ZDSelectUserController::doIndexActionOnSuccess(const ZDDelegate& onSuccess,
                                                    const ZDDelegate& onFailure) {
  ZDUserService::findUsersForLocalDeviceOnSuccess(onSuccess, onFailure);
}

void ZDSelectUserController::populateResourceMap(ZDResourceControllerMap& map) {
  map.addResource(ZDUser::Class(), "User");
}

void ZDSelectUserController::onCellWasClicked(ns::Object* item, const ui::IndexPath&) {
  auto* user = dynamic_cast<ZDUser*>(item);
  // The cast gives null for an item that is not a user, so such a tap is dropped, as is one that
  // comes after the widget has cleared the owner.
  if (mOwner != nullptr && user != nullptr) mOwner->clickedUser(*user);
}

bool ZDSelectUserController::allowEditing() { return mOwner == nullptr || !mOwner->disallowEdit(); }

bool ZDSelectUserController::usePlainTableSectionHeaders() {
  return mOwner == nullptr || !mOwner->hideHeader();
}

std::string ZDSelectUserController::getResourceDeletePromptText(ns::Object* resource) {
  auto* user = dynamic_cast<ZDUser*>(resource);
  // An object that is not a user leaves the name empty; the prompt is still built, with the name
  // in both places.
  const std::string name = user != nullptr ? user->name() : "";
  return ns::format(
      "You are about to remove %s from this device. If %s is not secured then the account will be lost!",
      name.c_str(), name.c_str());
}

void ZDSelectUserController::onResourceWasDeleted(ns::Object* resource) {
  auto* user = dynamic_cast<ZDUser*>(resource);
  ZDProvider* provider = ZuraDuzav::provider();
  // Without a provider, or for an object that is not a user, no request is sent.
  if (user == nullptr || provider == nullptr) return;
  ZDHttpNestedQueryStringWriter writer;
  std::string userId = user->resourceId().value_or("");
  std::string udid = ZDDeviceIdentifier::uniqueIdentifier();
  writer.io("user_id", userId);
  writer.io("udid", udid);
  // Fire and forget: the row is already gone and a failed removal is not reported.
  provider->performAction(kRemoveAction, writer.getQueryParametersAsMPURLRequestParameters(), "GET",
                          ZDDelegate(), ZDDelegate(), 0, nullptr, false);
}

ns::Ref<ui::View> ZDSelectUserController::createPlainTableSectionHeader(int section) {
  // The sign is checked before the cast, since a negative index would turn into a huge size_t.
  if (!mSections || section < 0 || section >= static_cast<int>(mSections->size())) return nullptr;
  const std::optional<std::string>& title = (*mSections)[static_cast<size_t>(section)]->title();
  // The title only decides whether there is a header at all; it is not passed on to the view
  // loaded below.
  if (!title || title->empty()) return nullptr;
  return ZDControllerLoader::loadView(kHeaderViewName, this);
}

void ZDSelectUserController::onDataLoaded(ns::Ref<ZDPaginatedSeries> series, bool incremental) {
  if (mOwner == nullptr || !mOwner->hideHeader()) {
    // A null list becomes an empty one, so the section still exists when there are no users.
    if (!series) series = ZDPaginatedSeries::paginatedSeries();
    // The table receives a series with a single object, the section, whose own series holds the
    // users: three users become one section of three rows.
    series = ZDPaginatedSeries::paginatedSeriesWithObject(
        ZDTableSectionDescription::sectionWithTitle(std::string(kSectionTitle), std::move(series)));
  }
  ZDTableSequenceControllerHelper::onDataLoaded(std::move(series), incremental);
}

void ZDSelectUserController::showLoadingScreen() {
  // Taking away an earlier cover first keeps repeated calls from stacking covers, of which only
  // the newest could still be removed.
  hideLoadingScreen();
  // The frame can be reused for a subview because the widget places this view at its own origin;
  // with another origin the cover would be offset.
  mLoadingView = ns::make<ui::View>(view().frame());
  mLoadingView->setAutoresizingMask(zd_layout::kFlexibleSize);
  mLoadingView->setBackgroundColour(ui::Colour{0, 0, 0, kLoadingShade});
  mLoadingView->setOpaque(false);
  auto spinner = ns::make<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::WhiteLarge);
  // The spinner's view spans the whole cover, and the centre content mode keeps the wheel in the
  // middle as the cover resizes.
  spinner->setFrame(mLoadingView->bounds());
  spinner->setContentMode(ui::ContentMode::Center);
  spinner->setAutoresizingMask(zd_layout::kFlexibleSize);
  spinner->startAnimating();
  mLoadingView->addSubview(spinner);
  view().addSubview(mLoadingView);
}

void ZDSelectUserController::hideLoadingScreen() {
  if (!mLoadingView) return;
  mLoadingView->removeFromSuperview();
  // Dropping the reference makes loadingView() null again and lets a repeated call return early.
  mLoadingView = nullptr;
}
