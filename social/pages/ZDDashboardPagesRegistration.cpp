// ZDRegisterDashboardPages: what the dashboard pages supply to the client at start-up.
#include "pages/ZDDashboardPagesRegistration.h"

#include "core/ZDPageHooks.h"
#include "core/ZDUserInterfaceHooks.h"
#include "pages/ZDAccountChangeLayouts.h"
#include "pages/ZDAccountSetupRegistration.h"
#include "pages/ZDAchievementListController.h"
#include "pages/ZDApplicationDescriptionController.h"
#include "pages/ZDChallengeDetailController.h"
#include "pages/ZDChallengeListController.h"
#include "pages/ZDChallengePagesLayouts.h"
#include "pages/ZDChatRoomController.h"
#include "pages/ZDChatRoomLayouts.h"
#include "pages/ZDConversationController.h"
#include "pages/ZDConversationLayouts.h"
#include "pages/ZDDoBootstrapController.h"
#include "pages/ZDFanClubPagesLayouts.h"
#include "pages/ZDForumPagesLayouts.h"
#include "pages/ZDFriendPagesRegistration.h"
#include "pages/ZDGameDiscoveryBannerCells.h"
#include "pages/ZDGameProfileController.h"
#include "pages/ZDGameProfileLayouts.h"
#include "pages/ZDGamesPagesLayouts.h"
#include "pages/ZDHighScoreController.h"
#include "pages/ZDIntroFlowPagesRegistration.h"
#include "pages/ZDInboxPagesLayouts.h"
#include "pages/ZDIntroNavigationController.h"
#include "pages/ZDInvitePagesLayouts.h"
#include "pages/ZDLeaderboardController.h"
#include "pages/ZDLinkSocialNetworksController.h"
#include "pages/ZDLocationPagesLayouts.h"
#include "pages/ZDProfileLayout.h"
#include "pages/ZDProfilePicturePagesLayouts.h"
#include "pages/ZDRemovalPagesLayouts.h"
#include "pages/ZDScorePagesRegistration.h"
#include "pages/ZDSelectChatRoomDefinitionController.h"
#include "pages/ZDSelectChatRoomInstanceController.h"
#include "pages/ZDSelectInviteTypeController.h"
#include "pages/ZDSendChallengeController.h"
#include "pages/ZDSettingsPagesLayouts.h"
#include "pages/ZDSocialNotificationController.h"
#include "pages/ZDSocialNotificationLayout.h"
#include "pages/ZDWebApprovalController.h"
#include "services/ZDGameProfilePageInfo.h"
#include "services/ZDUser.h"
#include "ui/ZDControllerLoader.h"
#include "ui/ZDNavigationController.h"

namespace {

// Connects the client core to the dashboard pages at start-up. The hooks class turns requests made
// through ZDPageHooks into calls on concrete page classes and hands back base types, so a caller
// needs no page header. It has no fields of its own; state such as the session flag or the push
// data stays with the page classes. ZDRegisterDashboardPages installs one hooks object and then
// registers page classes, cells and layouts, so that pages can later be loaded by name through
// ZDControllerLoader.
class DashboardPageHooks final : public ZDPageHooks {
 public:
  ZDIntroNavigationBase* activeIntroNavigationController() override {
    return ZDIntroNavigationController::activeIntroNavigationController();
  }
  ns::Ref<ZDIntroNavigationBase> introNavigationController(ns::Ref<ui::NavigationController> navigation) override {
    return ZDIntroNavigationController::withNavigationController(std::move(navigation));
  }
  ns::Ref<ui::NavigationController> hiddenBarNavigationController(ns::Ref<ui::ViewController> root,
                                                                  bool hideBackground) override {
    // The local keeps the concrete type during the set-up; the return converts it to the base
    // reference.
    ns::Ref<ZDNavigationController> navigation = ZDNavigationController::navigationControllerWithRoot(std::move(root));
    // The second argument asks for no animation, so the bar does not slide away in front of the
    // player.
    navigation->setNavigationBarHidden(true, false);
    // The background is laid in as the view loads: it must be there to be taken away.
    if (hideBackground) {
      // Called only for its loading effect, and the result is dropped. When hideBackground is
      // false this method does not ask for the view at all.
      navigation->view();
      navigation->hideBackground();
    }
    return navigation;
  }
  // The flag belongs to the page class, so this question and the invalidation below reach the same
  // state whichever page object exists.
  bool hasSessionSeenLinkSocialNetworksScreen() override {
    return ZDLinkSocialNetworksController::hasSessionSeenLinkSocialNetworksScreen();
  }
  void invalidateSessionSeenLinkSocialNetworksScreen() override {
    ZDLinkSocialNetworksController::invalidateSessionSeenLinkSocialNetworksScreen();
  }
  void setGameProfilePushControllerData(ns::Ref<ui::ViewController> page,
                                        ns::Ref<ZDGameProfilePageInfo> info) override {
    // A null page stops here, so push data set earlier stays in place instead of being replaced by
    // nulls.
    if (page) ZDGameProfileController::setPushControllerData(*page, info.get());
  }
  ns::Ref<ui::ViewController> conversationPage(const std::optional<std::string>& conversationId,
                                               ns::Ref<ZDUser> user, const std::string& initialText) override {
    // The id and text are copied because the page keeps its own, while the user reference is
    // moved. A null id passes through as null.
    return ZDConversationController::conversationWithId(conversationId, std::move(user), initialText);
  }
  ns::Ref<ui::ViewController> applicationDescriptionPage(const std::string& applicationId,
                                                         const std::string& bannerPlacement) override {
    return ZDApplicationDescriptionController::applicationDescriptionForId(applicationId, bannerPlacement);
  }
  ns::Ref<ui::ViewController> inviteTypePage(const std::optional<std::string>& inviteIdentifier) override {
    // The page's factory gets a plain string, so a missing identifier and an empty one look the
    // same to it.
    return ZDSelectInviteTypeController::inviteTypeControllerWithInviteIdentifier(inviteIdentifier.value_or(""));
  }
};

}  // namespace

// Must run before a page is asked for by name or through the hooks, since both depend on what is
// set up here.
void ZDRegisterDashboardPages() {
  // Static because install is given a bare pointer: an ordinary local would be gone once this
  // function returns. A second call would install the same object again.
  static DashboardPageHooks hooks;
  ZDPageHooks::install(&hooks);
  // The string is the name the class is registered under. The compiler does not compare it with
  // the template argument, so renaming a page class means changing both.
  ZDControllerLoader::registerPageClass<ZDDoBootstrapController>("ZDDoBootstrapController");
  ZDControllerLoader::registerPageClass<ZDLinkSocialNetworksController>("ZDLinkSocialNetworksController");
  // Layout registrations are handed the suffix. A page that builds its layout name from the same
  // constant, as ZDFullScreenImportFriendsMessage does in its constructor, finds its layout only
  // if both sides use the same suffix.
  ZDRegisterSocialNotificationPage(ZDUserInterfaceHooks::kAssetFileSuffix);
  ZDControllerLoader::registerPageClass<ZDAchievementListController>("ZDAchievementListController");
  ZDControllerLoader::registerPageClass<ZDLeaderboardController>("ZDLeaderboardController");
  ZDControllerLoader::registerPageClass<ZDHighScoreController>("ZDHighScoreController");
  ZDRegisterScorePageCells(ZDUserInterfaceHooks::kAssetFileSuffix);
  ZDRegisterLocationPages(ZDUserInterfaceHooks::kAssetFileSuffix);
  ZDControllerLoader::registerPageClass<ZDSendChallengeController>("ZDSendChallengeController");
  ZDControllerLoader::registerPageClass<ZDChallengeListController>("ZDChallengeListController");
  ZDControllerLoader::registerPageClass<ZDChallengeDetailController>("ZDChallengeDetailController");
  ZDRegisterChallengePageLayouts(ZDUserInterfaceHooks::kAssetFileSuffix);
  ZDRegisterInvitePages(ZDUserInterfaceHooks::kAssetFileSuffix);
  ZDRegisterConversationPages(ZDUserInterfaceHooks::kAssetFileSuffix);
  ZDRegisterForumPages(ZDUserInterfaceHooks::kAssetFileSuffix);
  // The forum topic list loads this page for a topic without a resource id and casts it to
  // ZDSelectChatRoomDefinitionPageBase. If the class stopped deriving from that base, clicking
  // such a topic would do nothing.
  ZDControllerLoader::registerPageClass<ZDSelectChatRoomDefinitionController>("ZDSelectChatRoomDefinitionController");
  ZDControllerLoader::registerPageClass<ZDSelectChatRoomInstanceController>("ZDSelectChatRoomInstanceController");
  ZDControllerLoader::registerPageClass<ZDChatRoomController>("ZDChatRoomController");
  ZDRegisterChatRoomPages(ZDUserInterfaceHooks::kAssetFileSuffix);
  // Takes no suffix, like the intro flow registration below and unlike the layout registrations
  // around it.
  ZDRegisterAccountSetupPages();
  ZDRegisterAccountChangePages(ZDUserInterfaceHooks::kAssetFileSuffix);
  ZDRegisterGameProfileLayouts(ZDUserInterfaceHooks::kAssetFileSuffix);
  ZDRegisterProfileLayout(ZDUserInterfaceHooks::kAssetFileSuffix);
  ZDRegisterProfilePicturePages(ZDUserInterfaceHooks::kAssetFileSuffix);
  ZDRegisterRemovalPages(ZDUserInterfaceHooks::kAssetFileSuffix);
  ZDRegisterIntroFlowPages();
  ZDRegisterFriendPages(ZDUserInterfaceHooks::kAssetFileSuffix);
  ZDRegisterSettingsPages(ZDUserInterfaceHooks::kAssetFileSuffix);
  ZDRegisterGameDiscoveryBannerCells(ZDUserInterfaceHooks::kAssetFileSuffix);
  ZDRegisterInboxPages(ZDUserInterfaceHooks::kAssetFileSuffix);
  ZDRegisterFanClubPages(ZDUserInterfaceHooks::kAssetFileSuffix);
  ZDRegisterGamesPages(ZDUserInterfaceHooks::kAssetFileSuffix);
  // Registered through a lambda because this page is made by webPage(). The explicit conversion
  // makes the lambda return the base reference rather than one to the concrete class.
  ZDControllerLoader::registerController("ZDWebApprovalController",
                                         [] { return ns::Ref<ui::ViewController>(ZDWebApprovalController::webPage()); });
}
