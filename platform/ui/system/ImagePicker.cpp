// The image picker's library folder and its one page.
#include "platform/ui/system/ImagePicker.h"

#include <algorithm>
#include <system_error>

#include "platform/plat/system/Log.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/tables/TableViewController.h"
#include "platform/ui/views/NavigationItem.h"

namespace ui {
namespace {

// Held as a function-local static, built on first use. The reference lets setPhotoLibraryFolder
// assign through it, while photoNames and choosePhoto read the same value.
std::optional<std::filesystem::path>& libraryFolder() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

// Null when the page is on no navigation controller, or on one that is not an ImagePicker.
ImagePicker* pickerOf(const ViewController& page) {
  return dynamic_cast<ImagePicker*>(page.navigationController());
}

// The library's files by name.
class PhotosPage final : public TableViewController {
 public:
  PhotosPage() { setTitle("Photos"); }
  int tableViewNumberOfRowsInSection(TableView&, int) override { return static_cast<int>(names_.size()); }
  ns::Ref<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) override {
    ns::Ref<TableViewCell> cell = table.dequeueReusableCellWithIdentifier("photo");
    if (!cell) cell = ns::make<TableViewCell>(TableViewCellStyle::Default, "photo");
    cell->textLabel().setText(names_[static_cast<std::size_t>(path.row)]);
    return cell;
  }
  void tableViewDidSelectRowAtIndexPath(TableView& table, const IndexPath& path) override {
    table.deselectRowAtIndexPath(path, true);
    if (ImagePicker* picker = pickerOf(*this))
      picker->choosePhoto(names_[static_cast<std::size_t>(path.row)]);
  }

 protected:
  void viewDidLoad() override {
    // The names are read when the view loads and then kept, so row numbers stay valid while the
    // folder changes. choosePhoto lists the folder again, so a file removed since then is refused
    // there.
    names_ = ImagePicker::photoNames();
    auto cancel = ns::make<BarButtonItem>(BarButtonSystemItem::Cancel);
    cancel->setAction(
        [this](BarButtonItem&) {
          if (ImagePicker* picker = pickerOf(*this)) picker->cancel();
        },
        this);
    navigationItem().setRightBarButtonItem(cancel);
  }

 private:
  ~PhotosPage() override = default;

  std::vector<std::string> names_;
};

}  // namespace

void ImagePicker::setPhotoLibraryFolder(std::optional<std::filesystem::path> folder) {
  libraryFolder() = std::move(folder);
}

std::vector<std::string> ImagePicker::photoNames() {
  std::vector<std::string> names;
  const std::optional<std::filesystem::path>& folder = libraryFolder();
  if (!folder) return names;
  std::error_code error;
  // The error_code overloads report failures in error instead of throwing. A folder that cannot be
  // opened ends the loop at once, giving an empty list and a log line.
  for (std::filesystem::directory_iterator entry(*folder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry->is_regular_file(error)) names.push_back(entry->path().filename().string());
  }
  if (error)
    plat::Log("ui: the photo library %s cannot be read: %s", folder->c_str(), error.message().c_str());
  // Directory iteration has no set order, so the sort is what gives the name order.
  std::sort(names.begin(), names.end());
  return names;
}

ImagePicker::ImagePicker() : NavigationController(ns::make<PhotosPage>()) {}

bool ImagePicker::choosePhoto(const std::string& name) {
  // The delegate may drop its last reference to the picker during the call; this one keeps the
  // object alive until the method returns.
  ns::Ref<ViewController> keepAlive(this);
  const std::vector<std::string> names = photoNames();
  // The list is empty without a folder, so getting past this test also means libraryFolder() holds
  // a value to dereference below. It holds bare file names, so a name with a folder part such as
  // "a/b.png" is refused.
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    plat::Log("ui: the photo library has no %s", name.c_str());
    return false;
  }
  ns::Ref<Image> picture = Image::imageWithContentsOfFile(*libraryFolder() / name);
  if (!picture) {
    plat::Log("ui: the photo library's %s is no picture; nothing chosen", name.c_str());
    return false;
  }
  ns::Dictionary info;
  info.setObject(picture, kOriginalImage);
  // Both keys refer to the same Image object.
  if (allowsEditing_) info.setObject(picture, kEditedImage);
  if (pickerDelegate_ != nullptr)
    pickerDelegate_->imagePickerControllerDidFinishPickingMediaWithInfo(*this, info);
  return true;
}

void ImagePicker::cancel() {
  ns::Ref<ViewController> keepAlive(this);
  if (pickerDelegate_ != nullptr) pickerDelegate_->imagePickerControllerDidCancel(*this);
}

}  // namespace ui
