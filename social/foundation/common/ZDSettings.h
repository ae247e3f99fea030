// ZDSettings: the client's single holder of its server settings and of the facts about the
// application and device that go with every request.
//
// Settings are string keys to values with built-in defaults ("server-url", "presence-host",
// "presence-port", "facebook-application-key", "facebook-callback-url", "request-deadline",
// "reply-length-limit", "facebook-rest-url", "facebook-video-url", "facebook-web-url",
// "facebook-cookie-domain", see foundation/config.h) that add-ons may
// extend or replace; further keys read when present are "debug-override-key" and
// "debug-override-secret". The facts (bundle identifier and version from the bundle's information
// dictionary, locale, device model, system name and version) are read once, at construction.
//
// Lifecycle: absent until Initialize, present until Shutdown. Created, read and destroyed on the main
// thread; the presence thread only reads "presence-host".
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/net/URLRequest.h"

class ZDSettings {
 public:
  // Makes a new instance the unique one; one that existed before is destroyed.
  static void Initialize();
  // The unique instance, or null before Initialize and after Shutdown.
  static ZDSettings* Instance();
  // Destroys the unique instance.
  static void Shutdown();

  ZDSettings(const ZDSettings&) = delete;
  ZDSettings& operator=(const ZDSettings&) = delete;
  ~ZDSettings();

  // The setting's value; null when the key is absent.
  ns::Value getSetting(std::string_view key) const { return mSettings.objectForKey(key); }
  // Sets a setting; add-ons use it to add their defaults.
  void setSetting(ns::Value value, std::string_view key) { mSettings.setObject(std::move(value), key); }

  // Gives the request the bounds of "request-deadline" and "reply-length-limit"; a value of 0 or
  // less (or not a number) sets no bound.
  void limitRequest(ns::URLRequest& request) const;
  // "request-deadline" in seconds; 0 for no bound.
  double requestDeadline() const;

  // The facts; nothing when the platform does not provide one (a bundle without "CFBundleVersion").
  const std::optional<std::string>& getClientBundleIdentifier() const { return mClientBundleIdentifier; }
  const std::optional<std::string>& getClientBundleVersion() const { return mClientBundleVersion; }
  const std::optional<std::string>& getClientLocale() const { return mClientLocale; }
  const std::optional<std::string>& getClientDeviceType() const { return mClientDeviceType; }
  const std::optional<std::string>& getClientDeviceSystemName() const { return mClientDeviceSystemName; }
  const std::optional<std::string>& getClientDeviceSystemVersion() const {
    return mClientDeviceSystemVersion;
  }

  // Reads the six facts from the platform.
  void discoverLocalConfiguration();

 private:
  ZDSettings();

  static std::unique_ptr<ZDSettings>& instance();

  ns::Dictionary mSettings;
  std::optional<std::string> mClientBundleIdentifier;
  std::optional<std::string> mClientBundleVersion;
  std::optional<std::string> mClientLocale;
  std::optional<std::string> mClientDeviceType;
  std::optional<std::string> mClientDeviceSystemName;
  std::optional<std::string> mClientDeviceSystemVersion;
};
