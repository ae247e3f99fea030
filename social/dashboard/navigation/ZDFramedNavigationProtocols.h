// What a page on a framed navigation stack may adopt: a banner above it (ZDBannerProvider), its own
// wish about the navigation bar (ZDFramedNavigationControllerBehavior), and hearing that the users
// of its context changed (ZDProfileUsersListener). The bottom view is ZDCustomBottomView of
// ZDNavigationController.h. The stack finds each by a cast. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"

class ZDUser;

class ZDBannerProvider {
 public:
  virtual bool isBannerAvailableNow() = 0;
  // The banner cell's short name for the controller loader.
  virtual std::string bannerCellControllerName() = 0;
  // What the banner shows.
  virtual ns::Ref<ns::Object> getBannerResource() = 0;
  virtual void onBannerClicked() = 0;
  // The banner's profile picture was touched; a provider that has nothing special counts it as a click.
  virtual void bannerProfilePictureTouched() { onBannerClicked(); }

 protected:
  ~ZDBannerProvider() = default;
};

class ZDFramedNavigationControllerBehavior {
 public:
  virtual bool shouldShowNavBar() = 0;

 protected:
  ~ZDFramedNavigationControllerBehavior() = default;
};

class ZDProfileUsersListener {
 public:
  // The page's context is now the user compared with the other (null for none).
  virtual void profileUsersChanged(ZDUser* user, ZDUser* comparedToUser) = 0;

 protected:
  ~ZDProfileUsersListener() = default;
};
