// Test support: a bundle folder of small drawn PNGs for the client's image loader, set as the bundle
// root for the fixture's life, in a folder of the running test's own; or of the game's own art, for
// pictures that show what a player sees.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/plat/files/Paths.h"
#include "platform/ui/drawing/PngEncoder.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/social/dashboard/ZDGameArt.h"
#include "tests/support/TestFolder.h"

namespace zd_test {

using Paint = std::function<std::array<std::uint8_t, 4>(int x, int y)>;

class BundleImages {
 public:
  explicit BundleImages(const std::string& folderName) : folder_(test_support::testFolder(folderName)) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    plat::Paths::setBundleRoot(folder_);
  }
  ~BundleImages() {
    plat::Paths::setBundleRoot({});
    std::filesystem::remove_all(folder_);
  }

  void write(const std::string& name, int width, int height, const Paint& paint) const {
    const std::optional<ns::Data> png = ui::encodePng(ui_test::paintedPixels(width, height, paint));
    ASSERT_TRUE(png.has_value());
    std::ofstream(folder_ / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->bytes()), static_cast<std::streamsize>(png->length()));
  }
  // The red and green badges: half discs either side of a plain middle, 22 high.
  void badges() const {
    using Rgba = std::array<std::uint8_t, 4>;
    for (const auto& [colour, rgba] :
         {std::pair{"Red", Rgba{210, 30, 30, 255}}, std::pair{"Green", Rgba{40, 150, 50, 255}}}) {
      write(std::string("ZDBadgeLeft") + colour + ".png", 11, 22, [rgba = rgba](int x, int y) {
        return (x - 11) * (x - 11) + (y - 11) * (y - 11) <= 121 ? rgba : Rgba{0, 0, 0, 0};
      });
      write(std::string("ZDBadgeRight") + colour + ".png", 11, 22, [rgba = rgba](int x, int y) {
        return x * x + (y - 11) * (y - 11) <= 121 ? rgba : Rgba{0, 0, 0, 0};
      });
      solid(std::string("ZDBadgeCenter") + colour + ".png", 2, 22, rgba);
    }
  }
  // Every PNG of the game's built bundle, in place of any drawn one of the same name.
  void gameArt() const { copyGameArt(folder_); }
  void solid(const std::string& name, int width, int height, std::array<std::uint8_t, 4> colour) const {
    write(name, width, height, [colour](int, int) { return colour; });
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace zd_test
