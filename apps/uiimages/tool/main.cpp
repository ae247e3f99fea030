// uiimages: draws the images of an image list (see ImagePainter.h) as PNG files.
//
//   uiimages <list.txt> <folder> [--double <folder>]
//
// Each statement "<kind> <name> settings..." gives <folder>/<name>.png; with --double, also a
// twice-as-large <name>.png in the second folder (the high-resolution screens' copy). Errors go to
// standard error and make the exit status 1.
#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "apps/assettext/AssetSource.h"
#include "apps/uiimages/ImagePainter.h"

namespace {

bool PaintAll(const std::string& list_path, const std::string& folder, const std::string& double_folder,
              std::string& error) {
  std::string text;
  if (!AssetSource::ReadFile(list_path, text, error)) return false;
  for (const AssetSourceLine& line : AssetSource::Split(text)) {
    const std::string name = line.words.size() > 1 ? line.words[1] : "";
    bool painted = ImagePainter::Paint(line, 1.0, folder + "/" + name + ".png", error);
    if (painted && !double_folder.empty()) {
      painted = ImagePainter::Paint(line, 2.0, double_folder + "/" + name + ".png", error);
    }
    if (!painted) {
      error = "line " + std::to_string(line.number) + ": " + error;
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool with_double = argc == 5 && std::strcmp(argv[3], "--double") == 0;
  if (argc != 3 && !with_double) {
    std::fprintf(stderr, "usage: uiimages <list.txt> <folder> [--double <folder>]\n");
    return 2;
  }
  std::string error;
  const bool painted = PaintAll(argv[1], argv[2], with_double ? argv[4] : "", error);
  cairo_debug_reset_static_data();
  if (!painted) {
    std::fprintf(stderr, "uiimages: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
