// ZDCustomImagePickerController: the image picker as the profile picture page shows it without a
// popover: modally over the dashboard's root controller, and taken away from there. Main thread.
#pragma once

#include "platform/ui/system/ImagePicker.h"

class ZDCustomImagePickerController final : public ui::ImagePicker {
 public:
  ZDCustomImagePickerController() = default;

  // Presents the picker from the root controller (animated); nothing without one.
  void show();
  // Dismisses the root controller's modal page.
  void hide();

 private:
  ~ZDCustomImagePickerController() override = default;
};
