// Fuzzes the dispatch of links that server pages follow: any URL offered to a web page (through its
// link table: push, pop, ipurchase) and to a web navigation stack (its actions and native pages by
// name), both showing a document of the service. Input: one byte of flags (bit 0: the stack, else
// the page; bit 1: prefix "zuraduzav:" for the page, or "zuraduzav://action/" for the stack; bit 2:
// "zuraduzav://controller/" for the stack), then the rest of the URL. Inputs naming an image are
// skipped: images are fetched over the network. The scene is put back after each input.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/system/ExternalBrowser.h"
#include "platform/plat/time/ManualClock.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "social/dashboard/core/ZDUserInterfaceRegistration.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/dashboard/web/ZDWebLinks.h"
#include "social/dashboard/web/ZDWebNavController.h"
#include "social/dashboard/web/ZDWebViewController.h"
#include "social/foundation/common/ZDAssert.h"
#include "social/foundation/common/ZDSettings.h"

namespace {

constexpr const char* kService = "http://127.0.0.1:9/";

class FuzzPage final : public ZDWebViewController {
 protected:
  std::string getAction() override { return "fuzz.iphone"; }
  std::string getTitle() override { return "Fuzz"; }
};

// A native page with one option.
class ScoresPage final : public ui::ViewController {
 public:
  std::string leaderboardId;
};

struct Scene {
  ns::Ref<ZDNavigationController> stack;
  ns::Ref<FuzzPage> page;
  ns::Ref<ZDWebNavController> navigation;
};

// The web page on a stack and the web navigation, each showing a page of the service; made once.
Scene& scene() {
  static Scene made = [] {
    ZDSetAssertionHandler([](const std::string&) {});
    ns::RunLoop::main().setClock(std::make_shared<plat::ManualClock>());
    ZDRegisterUserInterface();
    ZDSettings::Initialize();
    ZDSettings::Instance()->setSetting(kService, "server-url");
    ZDSettings::Instance()->setSetting("store.example", ZDWebLinks::kStoreHostSetting);
    ZDSettings::Instance()->setSetting("affiliate.example", ZDWebLinks::kAffiliateHostSetting);
    ZDSettings::Instance()->setSetting("redirect.example", ZDWebLinks::kOAuthRedirectHostSetting);
    plat::ExternalBrowser::setHandler([](const std::string&) { return true; });
    ui::ClassRegistry::registerClass<ScoresPage>("ZDScoresController", "UIViewController").properties = {
        {"leaderboardId", [](ns::Object& object, const ns::Value& value) {
           static_cast<ScoresPage&>(object).leaderboardId = value.stringValue();
           return true;
         }}};
    ZDControllerLoader::setClassNamePrefix("ZD");
    ZDControllerLoader::registerController("ZDScoresController", [] { return ns::make<ScoresPage>(); });
    Scene scene;
    scene.stack = ZDNavigationController::navigationControllerWithRoot(ns::make<ui::ViewController>());
    scene.page = ns::make<FuzzPage>();
    scene.stack->pushViewController(scene.page, false);
    scene.page->webView().loadHTMLString("<p>fuzz</p>", ns::URL::URLWithString(std::string(kService) + "fuzz.iphone"));
    scene.navigation = ZDWebNavController::controllerWithTitle("", *ns::URL::URLWithString(std::string(kService) + "web"),
                                                               false);
    scene.navigation->view();
    scene.navigation->webView()->loadHTMLString("<p>fuzz</p>", ns::URL::URLWithString(std::string(kService) + "web"));
    ns::RunLoop::main().runUntilIdle();
    return scene;
  }();
  return made;
}

void putBack(Scene& scene) {
  ns::RunLoop::main().advanceClock(1.0);
  for (const ns::Ref<ui::AlertView>& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
  scene.stack->popToRootViewControllerAnimated(false);
  scene.stack->pushViewController(scene.page, false);
  while (scene.navigation->viewControllers().size() > 1) scene.navigation->popViewControllerAnimated(false);
  ns::RunLoop::main().advanceClock(1.0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  if (rest.find("Image") != std::string_view::npos) return 0;
  const bool toStack = (data[0] & 1) != 0;
  std::string text;
  if (toStack && (data[0] & 4) != 0) {
    text = "zuraduzav://controller/";
  } else if ((data[0] & 2) != 0) {
    text = toStack ? "zuraduzav://action/" : "zuraduzav:";
  }
  text += rest;
  const std::optional<ns::URL> url = ns::URL::URLWithString(text);
  if (!url) return 0;
  Scene& shown = scene();
  const ns::URLRequest request(*url);
  if (toStack) {
    shown.navigation->webViewShouldStartLoadWithRequest(*shown.navigation->webView(), request,
                                                        ui::WebViewNavigationType::LinkClicked);
  } else {
    shown.page->webViewShouldStartLoadWithRequest(shown.page->webView(), request, ui::WebViewNavigationType::LinkClicked);
  }
  putBack(shown);
  return 0;
}
