// ServerSettingsAddOn: the run-time endpoints as the client's default settings.
#include "game/bridge/zdclient/ServerSettingsAddOn.h"

#include <utility>

#include "platform/ns/net/URLConnection.h"
#include "platform/plat/net/TlsSocket.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/foundation/common/ZDSettings.h"

namespace {

// Hands run-time server settings to the client between construction and destruction. Registration
// lets defaultSettings fill a ZDSettings, while a CA file goes straight to two static setters,
// which are not tied to this object.
void TrustCertificates(const std::string& file) {
  ns::URLConnection::setTrustedCertificatesFile(file);
  plat::TlsSocket::setTrustedCertificatesFile(file);
}

}  // namespace

ServerSettingsAddOn::ServerSettingsAddOn(SocialClient::ServerSettings settings) : settings_(std::move(settings)) {
  ZuraDuzav::registerAddOn(*this);
  if (!settings_.caFile.empty()) TrustCertificates(settings_.caFile);
}

ServerSettingsAddOn::~ServerSettingsAddOn() {
  // The test mirrors the constructor's and settings_ is const, so an add-on that set no CA file
  // does not clear one set elsewhere.
  if (!settings_.caFile.empty()) TrustCertificates({});
  ZuraDuzav::unregisterAddOn(*this);
}

void ServerSettingsAddOn::defaultSettings(ZDSettings& settings) {
  if (!settings_.serverUrl.empty()) {
    settings.setSetting(settings_.serverUrl, "server-url");
    settings.setSetting(settings_.serverUrl, "facebook-callback-url");
  }
  if (!settings_.presenceHost.empty()) settings.setSetting(settings_.presenceHost, "presence-host");
  // Port 0 counts as not given.
  if (settings_.presencePort != 0) settings.setSetting(settings_.presencePort, "presence-port");
}
