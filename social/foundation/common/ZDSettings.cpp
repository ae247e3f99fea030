// The client's settings and device facts.
#include "social/foundation/common/ZDSettings.h"

#include "platform/ns/data/Bundle.h"
#include "platform/plat/system/DeviceInfo.h"
#include "social/foundation/common/ZDCoreHooks.h"
#include "social/foundation/config.h"

namespace {

// Fills a dictionary with the built-in defaults at construction, lets the installed hooks add to
// or replace them, then reads the bundle and device facts. One static slot owns the instance, and
// Initialize, Instance and Shutdown all work on that slot. limitRequest turns two of the settings
// into bounds on a URL request.
constexpr size_t kSettingsCapacity = 20;

// A value that holds no string gives nothing rather than an empty text, so callers can tell the
// two apart.
std::optional<std::string> textOf(const ns::Value& value) {
  if (const std::string* text = value.string()) return *text;
  return std::nullopt;
}

}  // namespace

std::unique_ptr<ZDSettings>& ZDSettings::instance() {
  static std::unique_ptr<ZDSettings> settings;
  return settings;
}

void ZDSettings::Initialize() {
  // The new instance is complete before the swap: while its constructor and the hooks run,
  // Instance() still gives the previous one, or null the first time.
  std::unique_ptr<ZDSettings> created(new ZDSettings());
  instance().swap(created);  // the previous instance, if any, is destroyed on leaving
}

ZDSettings* ZDSettings::Instance() { return instance().get(); }

void ZDSettings::Shutdown() { instance().reset(); }

ZDSettings::ZDSettings() {
  mSettings.reserve(kSettingsCapacity);
  mSettings.setObject(ZD_DEFAULT_SERVER_URL, "server-url");
  mSettings.setObject(ZD_DEFAULT_PRESENCE_HOST, "presence-host");
  mSettings.setObject(ZD_DEFAULT_PRESENCE_PORT, "presence-port");
  mSettings.setObject(ZD_DEFAULT_FACEBOOK_APPLICATION_KEY, "facebook-application-key");
  mSettings.setObject(ZD_DEFAULT_SERVER_URL, "facebook-callback-url");
  mSettings.setObject(ZD_DEFAULT_REQUEST_DEADLINE, "request-deadline");
  mSettings.setObject(ZD_DEFAULT_REPLY_LENGTH_LIMIT, "reply-length-limit");
  mSettings.setObject(ZD_DEFAULT_FACEBOOK_REST_URL, "facebook-rest-url");
  mSettings.setObject(ZD_DEFAULT_FACEBOOK_VIDEO_URL, "facebook-video-url");
  mSettings.setObject(ZD_DEFAULT_FACEBOOK_WEB_URL, "facebook-web-url");
  mSettings.setObject(ZD_DEFAULT_FACEBOOK_COOKIE_DOMAIN, "facebook-cookie-domain");
  mSettings.setObject(ZD_DEFAULT_SUPPORT_EMAIL, "support-email");
  mSettings.setObject(ZD_DEFAULT_WEB_APPROVAL, "web-approval");
  // Runs after the built-in defaults, so a hook that sets the same key replaces them.
  if (ZDCoreHooks* hooks = ZDCoreHooks::installed()) hooks->setDefaultAddOnSettings(*this);
  discoverLocalConfiguration();
}

ZDSettings::~ZDSettings() = default;

void ZDSettings::limitRequest(ns::URLRequest& request) const {
  const long long length = getSetting("reply-length-limit").longLongValue();
  request.setDeadlineInterval(requestDeadline());
  // A negative limit becomes 0 instead of wrapping to a huge size_t; the default passes as
  // 8388608.
  request.setReplyLengthLimit(length > 0 ? static_cast<size_t>(length) : 0);
}

double ZDSettings::requestDeadline() const {
  const double deadline = getSetting("request-deadline").doubleValue();
  // A NaN fails this comparison too and so gives 0.
  return deadline > 0.0 ? deadline : 0.0;
}

void ZDSettings::discoverLocalConfiguration() {
  ns::Bundle bundle = ns::Bundle::mainBundle();
  mClientBundleIdentifier = textOf(bundle.objectForInfoDictionaryKey("CFBundleIdentifier"));
  mClientBundleVersion = textOf(bundle.objectForInfoDictionaryKey("CFBundleVersion"));
  mClientLocale = plat::DeviceInfo::localeIdentifier();
  mClientDeviceType = plat::DeviceInfo::model();
  mClientDeviceSystemName = plat::DeviceInfo::systemName();
  mClientDeviceSystemVersion = plat::DeviceInfo::systemVersion();
}
