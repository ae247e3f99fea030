// ZDPageHooks: the dashboard pages' class-level services that the facade calls upward: the intro
// navigation container of the approval and account flow, the dashboard's navigation controllers,
// the once-per-process link-networks screen, and the game profile page's push data. The pages
// install their implementation at start-up; until then the flows that need them show nothing.
// Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/views/NavigationController.h"
#include "platform/ui/views/ViewController.h"

class ZDGameProfilePageInfo;
class ZDIntroNavigationBase;
class ZDUser;

class ZDPageHooks {
 public:
  // The installed hooks, or null.
  static ZDPageHooks* installed();
  // Installs hooks (not owned; they must outlive their use); null uninstalls.
  static void install(ZDPageHooks* hooks);

  // The intro navigation container on screen, or null (+activeIntroNavigationController).
  virtual ZDIntroNavigationBase* activeIntroNavigationController() = 0;
  // A new intro container around the navigation controller (initWithNavigationController:).
  virtual ns::Ref<ZDIntroNavigationBase> introNavigationController(ns::Ref<ui::NavigationController> navigation) = 0;
  // A dashboard navigation controller over the root page with its bar hidden (not animated), and
  // its background hidden when asked.
  virtual ns::Ref<ui::NavigationController> hiddenBarNavigationController(ns::Ref<ui::ViewController> root,
                                                                          bool hideBackground) = 0;
  // Whether the link-social-networks screen was shown in this process, and forgetting that.
  virtual bool hasSessionSeenLinkSocialNetworksScreen() = 0;
  virtual void invalidateSessionSeenLinkSocialNetworksScreen() = 0;
  // Hands the game profile page the page pushed on its tab and the game's profile
  // (+[ZDGameProfileController setPushControllerData:withGameProfileInfo:]).
  virtual void setGameProfilePushControllerData(ns::Ref<ui::ViewController> page,
                                                ns::Ref<ZDGameProfilePageInfo> info) = 0;
  // The conversation page with the user, opened with the text typed in
  // (+[ZDConversationController conversationWithId:withUser:initialText:]).
  virtual ns::Ref<ui::ViewController> conversationPage(const std::optional<std::string>& conversationId,
                                                       ns::Ref<ZDUser> user, const std::string& initialText) = 0;
  // The description page of another application, with where its banner was placed
  // (+[ZDApplicationDescriptionController applicationDescriptionForId:appBannerPlacement:]).
  virtual ns::Ref<ui::ViewController> applicationDescriptionPage(const std::string& applicationId,
                                                                 const std::string& bannerPlacement) = 0;
  // The invite-type page for an invite, or with none (+inviteTypeControllerWithInviteIdentifier:).
  virtual ns::Ref<ui::ViewController> inviteTypePage(const std::optional<std::string>& inviteIdentifier) = 0;

 protected:
  ~ZDPageHooks() = default;
};
