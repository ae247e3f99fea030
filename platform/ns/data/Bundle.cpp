// The application bundle and its information file.
#include "platform/ns/data/Bundle.h"

#include <system_error>

#include "platform/ns/data/PropertyListJson.h"
#include "platform/plat/files/FileContents.h"
#include "platform/plat/files/Paths.h"
#include "platform/plat/system/Log.h"

namespace ns {
namespace {

// Reads a bundle folder's information dictionary once, at construction, and finds resource files
// by name. Lookups in the dictionary use that copy, while pathForResource() checks the disk on
// each call. mainBundle() builds a new Bundle, and so reads the file again, every time.
constexpr const char* kInfoFile = "Info.json";

Dictionary readInfo(const std::filesystem::path& bundle) {
  std::filesystem::path file = bundle / kInfoFile;
  std::error_code error;
  // A missing file gives an empty dictionary without a log line.
  if (!std::filesystem::is_regular_file(file, error)) return {};
  std::optional<std::string> text = plat::readFileContents(file);
  if (!text) {
    plat::Log("bundle: cannot read %s", file.c_str());
    return {};
  }
  std::optional<Value> info = decodePropertyList(*text);
  if (!info || info->dictionary() == nullptr) {
    plat::Log("bundle: %s is not an information dictionary", file.c_str());
    return {};
  }
  return *info->dictionary();
}

}  // namespace

Bundle Bundle::mainBundle() { return Bundle(plat::Paths::bundleRoot()); }

// path_ is declared before info_, so readInfo() gets the path already moved into place.
Bundle::Bundle(std::filesystem::path path) : path_(std::move(path)), info_(readInfo(path_)) {}

std::optional<std::filesystem::path> Bundle::pathForResource(std::string_view name,
                                                             std::optional<std::string_view> type) const {
  std::string file(name);
  // "icon" with type "png" becomes "icon.png"; an empty type adds no dot.
  if (type && !type->empty()) file += "." + std::string(*type);
  // The joined name is tested, so a "/" in the type is refused as well. The empty name needs its
  // own test, since with type "png" it would become ".png".
  if (name.empty() || file == "." || file == ".." || file.find('/') != std::string::npos ||
      file.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  std::filesystem::path path = path_ / file;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  return path;
}

}  // namespace ns
