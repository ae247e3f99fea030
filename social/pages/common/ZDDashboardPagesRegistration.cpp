// ZDRegisterDashboardPages: what the dashboard pages supply to the client at start-up.
#include "social/pages/common/ZDDashboardPagesRegistration.h"

#include "social/core/hooks/ZDPageHooks.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/pages/account/ZDAccountChangeLayouts.h"
#include "social/pages/account/ZDProfilePicturePagesLayouts.h"
#include "social/pages/account/ZDRemovalPagesLayouts.h"
#include "social/pages/achievements/ZDAchievementListController.h"
#include "social/pages/challenges/ZDChallengeDetailController.h"
#include "social/pages/challenges/ZDChallengeListController.h"
#include "social/pages/challenges/ZDChallengePagesLayouts.h"
#include "social/pages/challenges/ZDSendChallengeController.h"
#include "social/pages/chat/ZDChatRoomController.h"
#include "social/pages/chat/ZDChatRoomLayouts.h"
#include "social/pages/chat/ZDConversationController.h"
#include "social/pages/chat/ZDConversationLayouts.h"
#include "social/pages/chat/ZDSelectChatRoomDefinitionController.h"
#include "social/pages/chat/ZDSelectChatRoomInstanceController.h"
#include "social/pages/common/ZDSocialNotificationController.h"
#include "social/pages/common/ZDSocialNotificationLayout.h"
#include "social/pages/discovery/ZDApplicationDescriptionController.h"
#include "social/pages/discovery/ZDGameDiscoveryBannerCells.h"
#include "social/pages/discovery/ZDGamesPagesLayouts.h"
#include "social/pages/firstrun/ZDAccountSetupRegistration.h"
#include "social/pages/firstrun/ZDDoBootstrapController.h"
#include "social/pages/firstrun/ZDIntroFlowPagesRegistration.h"
#include "social/pages/firstrun/ZDIntroNavigationController.h"
#include "social/pages/firstrun/ZDLinkSocialNetworksController.h"
#include "social/pages/firstrun/ZDWebApprovalController.h"
#include "social/pages/forums/ZDForumPagesLayouts.h"
#include "social/pages/friends/ZDFriendPagesRegistration.h"
#include "social/pages/friends/ZDProfileLayout.h"
#include "social/pages/gametab/ZDFanClubPagesLayouts.h"
#include "social/pages/gametab/ZDGameProfileController.h"
#include "social/pages/gametab/ZDGameProfileLayouts.h"
#include "social/pages/invitations/ZDInvitePagesLayouts.h"
#include "social/pages/invitations/ZDSelectInviteTypeController.h"
#include "social/pages/mypage/ZDInboxPagesLayouts.h"
#include "social/pages/mypage/ZDSettingsPagesLayouts.h"
#include "social/pages/scores/ZDHighScoreController.h"
#include "social/pages/scores/ZDLeaderboardController.h"
#include "social/pages/scores/ZDLocationPagesLayouts.h"
#include "social/pages/scores/ZDScorePagesRegistration.h"
#include "social/services/common/ZDUser.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"

namespace {

// Connects the client to the dashboard pages in two ways: a hook object whose methods forward to
// static functions of the page classes, and entries in the page loader under the pages' names.
// ZDRegisterDashboardPages sets up both in one pass, the hooks first. Callers of the hooks receive
// base types such as ui::ViewController, so they need not know the page classes. The hook object
// has no fields; any state behind the answers stays with the page classes.
class DashboardPageHooks final : public ZDPageHooks {
 public:
  // Gives a raw pointer, so the caller gains no ownership, whereas introNavigationController hands
  // back a Ref.
  ZDIntroNavigationBase* activeIntroNavigationController() override {
    return ZDIntroNavigationController::activeIntroNavigationController();
  }
  ns::Ref<ZDIntroNavigationBase> introNavigationController(ns::Ref<ui::NavigationController> navigation) override {
    return ZDIntroNavigationController::withNavigationController(std::move(navigation));
  }
  ns::Ref<ui::NavigationController> hiddenBarNavigationController(ns::Ref<ui::ViewController> root,
                                                                  bool hideBackground) override {
    // Held as ZDNavigationController because hideBackground is called on it below; the return
    // converts it to the base type.
    ns::Ref<ZDNavigationController> navigation = ZDNavigationController::navigationControllerWithRoot(std::move(root));
    // The bar is hidden before the controller is handed out, so the caller never receives it with
    // the bar showing.
    navigation->setNavigationBarHidden(true, false);
    // The background is laid in as the view loads: it must be there to be taken away.
    if (hideBackground) {
      // Called only to make the view load; the result is dropped. Without hideBackground the view
      // is left to load when it is first needed.
      navigation->view();
      navigation->hideBackground();
    }
    return navigation;
  }
  // This and the next method forward to class-level functions, so the answer is shared by the
  // whole session and does not depend on a particular page object.
  bool hasSessionSeenLinkSocialNetworksScreen() override {
    return ZDLinkSocialNetworksController::hasSessionSeenLinkSocialNetworksScreen();
  }
  void invalidateSessionSeenLinkSocialNetworksScreen() override {
    ZDLinkSocialNetworksController::invalidateSessionSeenLinkSocialNetworksScreen();
  }
  void setGameProfilePushControllerData(ns::Ref<ui::ViewController> page,
                                        ns::Ref<ZDGameProfilePageInfo> info) override {
    // The target takes the page by reference, so a null page has to be stopped here. The info is
    // passed as a pointer and may be null.
    if (page) ZDGameProfileController::setPushControllerData(*page, info.get());
  }
  ns::Ref<ui::ViewController> conversationPage(const std::optional<std::string>& conversationId,
                                               ns::Ref<ZDUser> user, const std::string& initialText) override {
    // The id stays optional all the way, so a conversation without an id can be told from one
    // whose id is an empty string.
    return ZDConversationController::conversationWithId(conversationId, std::move(user), initialText);
  }
  ns::Ref<ui::ViewController> applicationDescriptionPage(const std::string& applicationId,
                                                         const std::string& bannerPlacement) override {
    return ZDApplicationDescriptionController::applicationDescriptionForId(applicationId, bannerPlacement);
  }
  ns::Ref<ui::ViewController> inviteTypePage(const std::optional<std::string>& inviteIdentifier) override {
    // Here a missing identifier becomes an empty string, so the invite page sees no difference
    // between the two.
    return ZDSelectInviteTypeController::inviteTypeControllerWithInviteIdentifier(inviteIdentifier.value_or(""));
  }
};

}  // namespace

void ZDRegisterDashboardPages() {
  // Static because install is given its address: the object must outlive this call. A second call
  // passes the same object again.
  static DashboardPageHooks hooks;
  ZDPageHooks::install(&hooks);
  // In these calls the name is spelled out beside the type and equals the class name. Nothing here
  // ties the two together, so renaming a class means changing its string as well.
  ZDControllerLoader::registerPageClass<ZDDoBootstrapController>("ZDDoBootstrapController");
  ZDControllerLoader::registerPageClass<ZDLinkSocialNetworksController>("ZDLinkSocialNetworksController");
  // The groups that take a suffix all get the same constant. Layout names depend on it:
  // ZDFullScreenImportFriendsMessage, for one, appends it both when registering a layout and when
  // asking for it, and two different suffixes would give names that do not match.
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
  // The chat pages reach one another through the loader, as "SelectChatRoomInstance" and
  // "ChatRoom", and cast the result to these classes. If the loader returned a page of another
  // class, the cast would give null and nothing would be pushed.
  ZDControllerLoader::registerPageClass<ZDSelectChatRoomDefinitionController>("ZDSelectChatRoomDefinitionController");
  ZDControllerLoader::registerPageClass<ZDSelectChatRoomInstanceController>("ZDSelectChatRoomInstanceController");
  ZDControllerLoader::registerPageClass<ZDChatRoomController>("ZDChatRoomController");
  ZDRegisterChatRoomPages(ZDUserInterfaceHooks::kAssetFileSuffix);
  // This call and ZDRegisterIntroFlowPages take no suffix, unlike the other group calls.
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
  // Registered with a factory because the page is made by webPage() and not by the loader from its
  // class. The lambda captures nothing, so it can run at any time after this function returns, and
  // it converts the result to the base type the loader deals in.
  ZDControllerLoader::registerController("ZDWebApprovalController",
                                         [] { return ns::Ref<ui::ViewController>(ZDWebApprovalController::webPage()); });
}
