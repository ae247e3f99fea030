// ZDUserSettingDelegate: what a settings switch does on the device, by the setting's key. Location
// sharing stores the distance unit and starts or clears the location tracker, presence connects or
// disconnects, and the stream and newsletter keys, switched on without the credential they need,
// open the page that adds it on the active page stack (marked as adding a credential, so that the
// signed-in account is kept). Other keys, and switching a stream or the newsletter off, do nothing.
// The server is not asked; the settings page saves the change itself. Main thread.
#pragma once

class ZDUserSetting;

class ZDUserSettingDelegate {
 public:
  static void settingValueToggled(const ZDUserSetting& setting, bool value);
};
