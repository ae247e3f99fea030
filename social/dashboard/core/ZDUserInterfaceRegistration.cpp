// ZDRegisterUserInterface: what the UI framework supplies to the client at start-up.
#include "social/dashboard/core/ZDUserInterfaceRegistration.h"

#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceClasses.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/banners/ZDNotification.h"
#include "social/dashboard/banners/ZDNotificationLayouts.h"
#include "social/dashboard/banners/ZDServerNotification.h"
#include "social/dashboard/banners/ZDTickerView.h"
#include "social/dashboard/controls/ZDBadgeButton.h"
#include "social/dashboard/controls/ZDBadgeView.h"
#include "social/dashboard/controls/ZDDefaultButtonStyles.h"
#include "social/dashboard/controls/ZDToggleControl.h"
#include "social/dashboard/controls/ZDTouchReceiverView.h"
#include "social/dashboard/core/ZDLayoutValues.h"
#include "social/dashboard/forms/ZDDefaultTextField.h"
#include "social/dashboard/forms/ZDExpandableSinglelineTextField.h"
#include "social/dashboard/forms/ZDFormControllerHelper.h"
#include "social/dashboard/forms/ZDTextViews.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/dashboard/images/ZDImageViewHttpServiceObserver.h"
#include "social/dashboard/images/ZDPatternedGradientView.h"
#include "social/dashboard/images/ZDRoundedRectView.h"
#include "social/dashboard/images/ZDUserRelationshipIndicator.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "social/dashboard/navigation/ZDFramedNavigationLayouts.h"
#include "social/dashboard/navigation/ZDRootController.h"
#include "social/dashboard/pages/ZDCommonPagesRegistration.h"
#include "social/dashboard/pages/ZDDeadEndErrorController.h"
#include "social/dashboard/pages/ZDServerMaintenanceNoticeController.h"
#include "social/dashboard/tables/ZDSelectUserController.h"
#include "social/dashboard/tables/ZDSelectUserWidget.h"
#include "social/dashboard/tables/ZDTabbedPageHeaderController.h"
#include "social/dashboard/tables/ZDTableRegistration.h"
#include "social/dashboard/tabs/ZDSegmentedView.h"
#include "social/dashboard/tabs/ZDTabBar.h"
#include "social/dashboard/tabs/ZDTabbedDashboardController.h"
#include "social/services/resources/ZDResourceClassRegistry.h"

namespace {

// Connects the dashboard's interface code to the rest of the client at start-up.
// ZDRegisterUserInterface installs one UserInterfaceHooks object, through which callers of
// ZDUserInterfaceHooks reach the page loader, the framed navigation and the error pages. It then
// fills the registries that tie names to C++ classes and page factories. The hooks object holds no
// state: loader settings live in ZDControllerLoader, so a page asked for through the hooks comes
// from the same loader that the registrations feed.
class UserInterfaceHooks final : public ZDUserInterfaceHooks {
 public:
  // Goes to the same static loader that setLoaderNames and setLoaderOverrides configure and that
  // ZDRegisterUserInterface registers its controllers with.
  ns::Ref<ui::ViewController> loadController(const std::string& pageName) override {
    return ZDControllerLoader::load(pageName);
  }
  // The caller's reference to the root is moved into the new navigation controller's factory, so
  // the hook keeps no hold on the page.
  ns::Ref<ui::NavigationController> framedNavigationController(ns::Ref<ui::ViewController> root) override {
    return ZDFramedNavigationController::withRoot(std::move(root));
  }
  ns::Ref<ui::ViewController> deadEndError(const std::string& message, bool withOfflineButton) override {
    // The offline button is decided when the page is made: each case has its own factory, and this
    // hook offers no way to add the button afterwards.
    if (withOfflineButton) return ZDDeadEndErrorController::deadEndErrorWithMessageAndOfflineButton(message);
    return ZDDeadEndErrorController::deadEndErrorWithMessage(message);
  }
  void hideBackButton(ui::ViewController& deadEndPage) override {
    // The pointer form of the cast gives null for a controller of another kind instead of
    // throwing, so a page outside the ZDDeadEndErrorController family keeps its back button as it
    // is.
    if (dynamic_cast<ZDDeadEndErrorController*>(&deadEndPage) != nullptr) {
      deadEndPage.navigationItem().setHidesBackButton(true);
    }
  }
  ns::Ref<ui::ViewController> maintenanceController(const ZDXmlDocument& html) override {
    return ZDServerMaintenanceNoticeController::maintenanceControllerWithHtmlData(html);
  }
  // Makes a new observer on each call, so two image requests do not share one observer even when
  // they pass the same delegates.
  ZDPointer<ZDHttpServiceObserver> imageViewObserver(const ZDDelegate& onSuccess,
                                                     const ZDDelegate& onFailure) override {
    return ZDPointer<ZDHttpServiceObserver>(new ZDImageViewHttpServiceObserver(onSuccess, onFailure));
  }
  // The test is by C++ type, so it also accepts classes derived from ZDDeadEndErrorController. A
  // new error page outside that hierarchy would answer false here until this cast is extended.
  bool isErrorPage(const ui::ViewController& controller) override {
    // The maintenance page is a dead-end page too.
    return dynamic_cast<const ZDDeadEndErrorController*>(&controller) != nullptr;
  }
  // Both names are static settings of the loader, not of this object, so a change is seen by
  // whoever else uses ZDControllerLoader.
  void setLoaderNames(const std::string& classNamePrefix, const std::string& assetFileSuffix) override {
    ZDControllerLoader::setClassNamePrefix(classNamePrefix);
    ZDControllerLoader::setAssetFileSuffix(assetFileSuffix);
  }
  // Both values are forwarded on each call, an empty optional included. A caller that means to
  // change one override must therefore still decide what to pass for the other.
  void setLoaderOverrides(const std::optional<std::string>& classNamePrefix,
                          const std::optional<std::string>& assetFileSuffix) override {
    ZDControllerLoader::setOverrideClassNamePrefix(classNamePrefix);
    ZDControllerLoader::setOverrideAssetFileSuffix(assetFileSuffix);
  }
};

}  // namespace

void ZDRegisterUserInterface() {
  // The hooks are installed by address, so the object must outlive this function. A function-local
  // static is built on the first call and stays until the program ends, and a repeated call
  // installs the same object again.
  static UserInterfaceHooks hooks;
  // The platform's classes build the client's interface files.
  ui::registerInterfaceClasses();
  // The dashboard's notification object is shared through its ZDNoticeCentre base, so client code
  // can reach it without depending on the dashboard's own class.
  ZDNoticeCentre::setSharedInstance(ns::Ref<ZDNoticeCentre>(ZDNotification::sharedInstance()));
  ZDUserInterfaceHooks::install(&hooks);
  // A factory is registered, not a controller, so no root page is built during registration.
  ZDControllerLoader::registerController("ZDRootController",
                                         [] { return ZDRootController::rootController(); });
  // The same suffix constant goes to each registration here that takes one. Keep passing the
  // constant in new calls, so that the interface files stay registered under one suffix.
  ZDRootController::registerInterfaceFiles(ZDUserInterfaceHooks::kAssetFileSuffix);
  ZDRegisterNotificationLayouts(ZDUserInterfaceHooks::kAssetFileSuffix);
  ZDControllerLoader::registerController("ZDTabbedDashboardController",
                                         [] { return ZDTabbedDashboardController::dashboard(); });
  // The first string is the name the class is registered under and the second names its parent
  // class. Nothing checks either string against the C++ type at compile time, so renaming a class
  // means changing its strings as well.
  ui::ClassRegistry::registerClass<ZDTickerView>("ZDTickerView", "UIView");
  ZDRegisterTableFramework(ZDUserInterfaceHooks::kAssetFileSuffix);
  ZDRegisterFramedNavigation(ZDUserInterfaceHooks::kAssetFileSuffix);
  // Resource classes have a registry of their own, apart from the view classes around this line,
  // and are registered by their class object instead of a template argument.
  ZDResourceClassRegistry::sharedInstance().registerClass(ZDServerNotification::Class());
  // The gradient views form a chain of names, and each parent is registered before the classes
  // that name it: the patterned view first, then the unframed intro view, then the intro view
  // built on that. Keep this order when adding a variant.
  ui::ClassRegistry::registerClass<ZDPatternedGradientView>("ZDPatternedGradientView", "UIView");
  ui::ClassRegistry::registerClass<ZDButtonPanelPatternedGradientView>("ZDButtonPanelPatternedGradientView",
                                                                       "ZDPatternedGradientView");
  ui::ClassRegistry::registerClass<ZDProfilePatternedGradientView>("ZDProfilePatternedGradientView",
                                                                   "ZDPatternedGradientView");
  ui::ClassRegistry::registerClass<ZDUnframedIntroPatternedGradientView>(
      "ZDUnframedIntroPatternedGradientView", "ZDPatternedGradientView");
  ui::ClassRegistry::registerClass<ZDIntroPatternedGradientView>("ZDIntroPatternedGradientView",
                                                                 "ZDUnframedIntroPatternedGradientView");
  ui::ClassRegistry::registerClass<ZDImageView>("ZDImageView", "UIControl");
  ui::ClassRegistry::registerClass<ZDRoundedRectView>("ZDRoundedRectView", "UIView");
  // The outlet table is set on the entry that registerClass returns. Its setter receives plain
  // ns::Object values, so it has to recover the real types itself.
  ui::ClassRegistry::registerClass<ZDTouchReceiverView>("ZDTouchReceiverView", "UIView").outlets = {
      {"delegate", [](ns::Object& object, ns::Object* target) {
         if (auto* receiver = dynamic_cast<ZDTouchReceiverView*>(&object)) {
           // A target that does not implement ZDTouchReceiverDelegate becomes null in the cast, so
           // connecting such an object sets a null delegate instead of a wrongly typed one.
           receiver->setDelegate(dynamic_cast<ZDTouchReceiverDelegate*>(target));
         }
       }}};
  ZDRegisterButtonClasses();
  ui::ClassRegistry::registerClass<ZDBadgeView>("ZDBadgeView", "UIView");
  ui::ClassRegistry::registerClass<ZDRedBadgeView>("ZDRedBadgeView", "ZDBadgeView");
  ui::ClassRegistry::registerClass<ZDGreenBadgeView>("ZDGreenBadgeView", "ZDBadgeView");
  // This outlet is built from the member setter by a helper, where the delegate outlet above
  // spells out its casts by hand.
  ui::ClassRegistry::registerClass<ZDBadgeButton>("ZDBadgeButton", "UIButton").outlets = {
      {"badgeView", zd_layout::outlet(&ZDBadgeButton::setBadgeView)}};
  ui::ClassRegistry::registerClass<ZDToggleControl>("ZDToggleControl", "UIControl");
  ui::ClassRegistry::registerClass<ZDUserRelationshipIndicator>("ZDUserRelationshipIndicator", "UIImageView");
  ui::ClassRegistry::registerClass<ZDTabBar>("ZDTabBar", "UIView");
  // Names ZDTabBar as its parent, so it follows that class's registration.
  ui::ClassRegistry::registerClass<ZDSegmentedView>("ZDSegmentedView", "ZDTabBar");
  ZDTabbedPageHeaderController::registerInterfaceFiles(ZDUserInterfaceHooks::kAssetFileSuffix);
  ui::ClassRegistry::registerClass<ZDDefaultTextField>("ZDDefaultTextField", "UITextField");
  ui::ClassRegistry::registerClass<ZDTextView>("ZDTextView", "UITextView");
  ui::ClassRegistry::registerClass<ZDMultilineTextField>("ZDMultilineTextField", "UITextView");
  ui::ClassRegistry::registerClass<ZDDefaultTextView>("ZDDefaultTextView", "UITextView");
  // Registered as a plain UIView, unlike the text classes above, because it wraps a text field and
  // a text view and is neither of them itself.
  ui::ClassRegistry::registerClass<ZDExpandableSinglelineTextField>("ZDExpandableSinglelineTextField",
                                                                    "UIView");
  ZDFormControllerHelper::registerClass();
  ZDSelectUserWidget::registerClass();
  ZDSelectUserController::registerInterfaceFile(ZDUserInterfaceHooks::kAssetFileSuffix);
  ZDRegisterCommonPages(ZDUserInterfaceHooks::kAssetFileSuffix);
}
