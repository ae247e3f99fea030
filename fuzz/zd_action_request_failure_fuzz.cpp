// The request road's failure path on any reply: a failed loader with any status, header fields and
// body goes through the action request's status check (error pages, maintenance, upgrade text,
// extended credentials) and on to the caller, on a full-screen dashboard. Input: two bytes of status
// (big-endian), one byte of request type, one byte of flags (bit 0: the request needs a token), then
// header lines ("Name: value") up to an empty line, then the body.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/FuzzDocuments.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/time/ManualClock.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/requests/ZDActionRequest.h"
#include "social/dashboard/core/ZDUserInterfaceRegistration.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/foundation/common/ZDAssert.h"
#include "social/foundation/oauth/OAuthAPIRequestLoader.h"

namespace {

// The started client with a dashboard showing a navigation controller, made once. What it stores
// (its keychain, its stored values) goes in a folder of the run's own.
ZDNavigationController& dashboard() {
  static ns::Ref<ZDNavigationController> navigation = [] {
    FuzzDocumentsDirectory();
    ZDSetAssertionHandler([](const std::string&) {});
    ns::RunLoop::main().setClock(std::make_shared<plat::ManualClock>());
    ZDRegisterUserInterface();
    ZuraDuzav::initializeWithProductKey("fuzz-key", "fuzz-secret", "Fuzz", ns::Dictionary());
    auto made = ZDNavigationController::navigationControllerWithRoot(ns::make<ui::ViewController>());
    ZuraDuzav::presentRootControllerWithModal(made);
    return made;
  }();
  return *navigation;
}

ns::HTTPHeaderFields readHeaders(std::string_view& text) {
  ns::HTTPHeaderFields headers;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty()) break;
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    headers.addValue(line.substr(colon + 1), line.substr(0, colon));
  }
  return headers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  ZDNavigationController& navigation = dashboard();
  const int status = (data[0] << 8) | data[1];
  const int requestType = data[2] % 5;
  const bool requiresAuthentication = (data[3] & 1) != 0;
  std::string_view rest(reinterpret_cast<const char*>(data + 4), size - 4);
  ns::HTTPHeaderFields headers = readHeaders(rest);

  auto loader = OAuthAPIRequestLoader::loaderWithURL(ns::URL::URLWithString("http://127.0.0.1:9/fuzz.xml"));
  loader->oauthResponse()->setUrlResponse(
      ns::URLResponse(*ns::URL::URLWithString("http://127.0.0.1:9/fuzz.xml"), status, std::move(headers)));
  loader->forceSetData(ns::Data::fromString(rest));
  auto request = ZDActionRequest::actionRequestWithLoader(loader, requestType, nullptr, requiresAuthentication);
  loader->getOnFailure().invoke(ns::Value(loader));
  request->abandonInLightOfASeriousError();

  ns::RunLoop::main().advanceClock(0.2);
  while (navigation.viewControllers().size() > 1) navigation.popViewControllerAnimated(false);
  return 0;
}
