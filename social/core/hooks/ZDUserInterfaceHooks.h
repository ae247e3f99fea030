// ZDUserInterfaceHooks: the UI framework's services that the facade calls upward: the page loader,
// the framed page stack, the error pages and the image-download observer. The UI framework installs
// its implementation at start-up; until then no page loads and no error page is made (the calls
// answer null). Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ui/views/NavigationController.h"
#include "platform/ui/views/ViewController.h"
#include "social/core/requests/ZDHttpServiceObserver.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/foundation/common/ZDPointer.h"

class ZDXmlDocument;

class ZDUserInterfaceHooks {
 public:
  // The client's own page class prefix and interface-file suffix, which the facade gives the loader.
  static constexpr const char* kClassNamePrefix = "ZD";
  static constexpr const char* kAssetFileSuffix = "Zd";

  // The installed hooks, or null.
  static ZDUserInterfaceHooks* installed();
  // Installs hooks (not owned; they must outlive their use); null uninstalls.
  static void install(ZDUserInterfaceHooks* hooks);

  // A new page controller for the short page name (ZDControllerLoader::load), or null.
  virtual ns::Ref<ui::ViewController> loadController(const std::string& pageName) = 0;
  // A framed page stack (ZDFramedNavigationController) holding the page.
  virtual ns::Ref<ui::NavigationController> framedNavigationController(ns::Ref<ui::ViewController> root) = 0;
  // A dead-end error page with the text, with or without the offline button
  // (+deadEndErrorWithMessage:, +deadEndErrorWithMessageAndOfflineButton:).
  virtual ns::Ref<ui::ViewController> deadEndError(const std::string& message, bool withOfflineButton) = 0;
  // Hides the back button of a dead-end page.
  virtual void hideBackButton(ui::ViewController& deadEndPage) = 0;
  // The maintenance page for the document read from the reply's HTML (+maintenanceControllerWithHtmlData:).
  virtual ns::Ref<ui::ViewController> maintenanceController(const ZDXmlDocument& html) = 0;
  // An observer of an image download that calls one of the delegates when it ends
  // (ZDImageViewHttpServiceObserver).
  virtual ZDPointer<ZDHttpServiceObserver> imageViewObserver(const ZDDelegate& onSuccess,
                                                             const ZDDelegate& onFailure) = 0;
  // Whether the controller is an error page (dead-end or maintenance).
  virtual bool isErrorPage(const ui::ViewController& controller) = 0;
  // The page loader's class-name prefix and asset file suffix (ZDControllerLoader).
  virtual void setLoaderNames(const std::string& classNamePrefix, const std::string& assetFileSuffix) = 0;
  // The game's overrides of both; none clears one.
  virtual void setLoaderOverrides(const std::optional<std::string>& classNamePrefix,
                                  const std::optional<std::string>& assetFileSuffix) = 0;

 protected:
  ~ZDUserInterfaceHooks() = default;
};
