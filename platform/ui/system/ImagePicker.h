// ui::ImagePicker: the image picker (the platform's image picker controller) as this machine has
// it. There is no camera: the only source is the photo library, the folder named by
// setPhotoLibraryFolder (the game's --photo-library option, or a test). Its page ("Photos") lists
// the folder's files by name, in name order, with "Cancel". Choosing one decodes it with ui::Image
// and hands the delegate the picture under kOriginalImage and, when editing is allowed, the same
// picture under kEditedImage (nothing here crops). A file that does not decode is logged and the
// picker stays as it was. The delegate is not retained. Main thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/collections/Dictionary.h"
#include "platform/ui/views/NavigationController.h"

namespace ui {

class ImagePicker;

class ImagePickerDelegate {
 public:
  // The info holds kOriginalImage, and kEditedImage when editing is allowed (ui::Image objects).
  virtual void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePicker&,
                                                                  const ns::Dictionary& /*info*/) {}
  virtual void imagePickerControllerDidCancel(ImagePicker&) {}

 protected:
  ~ImagePickerDelegate() = default;
};

class ImagePicker : public NavigationController {
 public:
  static constexpr const char* kOriginalImage = "UIImagePickerControllerOriginalImage";
  static constexpr const char* kEditedImage = "UIImagePickerControllerEditedImage";

  // The folder the photo library is; nothing: an empty library.
  static void setPhotoLibraryFolder(std::optional<std::filesystem::path> folder);
  // The library's file names, in name order; none without a folder (logged when it cannot be read).
  static std::vector<std::string> photoNames();

  ImagePicker();

  ImagePickerDelegate* delegate() const { return pickerDelegate_; }
  void setDelegate(ImagePickerDelegate* delegate) { pickerDelegate_ = delegate; }
  bool allowsEditing() const { return allowsEditing_; }
  void setAllowsEditing(bool allows) { allowsEditing_ = allows; }

  // What the page reports: the file of that name was chosen; false (logged, delegate not told) when
  // it is not in the library or is no picture.
  bool choosePhoto(const std::string& name);
  void cancel();

 protected:
  ~ImagePicker() override = default;

 private:
  ImagePickerDelegate* pickerDelegate_ = nullptr;
  bool allowsEditing_ = false;
};

}  // namespace ui
