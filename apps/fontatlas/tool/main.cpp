// fontatlas: renders a face into one PNG atlas page and writes the font's data stream in text form.
//
//   fontatlas --face <file.ttf> --size <pixels> --name <font> --out <folder>
//             [--chars <code points>] [--padding <pixels>] [--texture-path <prefix>]
//
// Writes <folder>/<font>.xml (convert it with "xdstool binary fonts") and <folder>/<font>_0.png,
// the texture "<font>_0" found under the texture path (default "fonts/"). Code points default to
// CharacterSet::kDefault; padding to 1. Errors go to standard error and make the exit status 1.
#include <cstdio>
#include <map>
#include <string>

#include "apps/assettext/AssetSource.h"
#include "apps/fontatlas/CharacterSet.h"
#include "apps/fontatlas/FontStreamText.h"
#include "apps/fontatlas/GlyphAtlas.h"
#include "apps/fontatlas/PngImageWriter.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: fontatlas --face <file.ttf> --size <pixels> --name <font> --out <folder>\n"
               "                 [--chars <code points>] [--padding <pixels>] [--texture-path <prefix>]\n");
  return 2;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "fontatlas: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> options{
      {"--chars", CharacterSet::kDefault}, {"--padding", "1"}, {"--texture-path", "fonts/"}};
  for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
  if (argc % 2 == 0 || options.size() != 7 || !options.count("--face") || !options.count("--size") ||
      !options.count("--name") || !options.count("--out")) {
    return Usage();
  }
  int32_t size = 0;
  int32_t padding = 0;
  std::vector<uint32_t> code_points;
  if (!AssetSource::ParseInt(options["--size"], size) || size < 4 || size > 512) return Fail("bad --size");
  if (!AssetSource::ParseInt(options["--padding"], padding) || padding < 0 || padding > 64)
    return Fail("bad --padding");
  if (!CharacterSet::Parse(options["--chars"], code_points)) return Fail("bad --chars");

  GlyphAtlas atlas;
  std::string error;
  if (!atlas.Build(options["--face"], static_cast<uint32_t>(size), code_points,
                   static_cast<uint32_t>(padding), error)) {
    return Fail(error);
  }
  FontStreamSettings settings;
  settings.font_name = options["--name"];
  settings.texture_name = settings.font_name + "_0";
  settings.texture_path = options["--texture-path"];
  settings.characters = options["--chars"];
  settings.pixel_size = static_cast<float>(size);
  settings.padding = static_cast<uint32_t>(padding);
  std::string text;
  const std::string base = options["--out"] + "/" + settings.font_name;
  if (!FontStreamText::Write(atlas, settings, text, error) ||
      !PngImageWriter::Write(base + "_0.png", atlas.width(), atlas.height(), atlas.pixels(), error) ||
      !AssetSource::WriteFile(base + ".xml", text, error)) {
    return Fail(error);
  }
  return 0;
}
