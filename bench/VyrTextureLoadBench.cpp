// Loading 50 PNG textures (128×128, RGB and RGBA, written once to a temporary folder) on a headless
// GL ES context: VyrTextureResourceFile (engine file system, our libpng decoding, upload) against
// libpng's simplified API plus glTexImage2D on the same files, in the same run. Each iteration
// loads all 50 and deletes them again; compare the two times as a ratio.
#include <GLES/gl.h>
#include <benchmark/benchmark.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/files/VyriPhoneFileSystemDriver.h"
#include "engine/VyrCore/strings/VyrGlobalStringPool.h"
#include "engine/VyrGfx/VyrTextureResourceFile.h"
#include "platform/gfx/Surface.h"

namespace {

constexpr int kFiles = 50;
constexpr int kSize = 128;

// Construction order matters: the PNGs are written first, then the surface gives the thread its GL
// context, then the string pool and file system come up before the driver is added.
struct Setup {
  std::filesystem::path folder;
  std::unique_ptr<plat::Surface> surface;

  Setup() {
    folder = std::filesystem::temp_directory_path() / ("vyrtexturebench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (int i = 0; i < kFiles; ++i) {
      png_image image{};
      image.version = PNG_IMAGE_VERSION;
      image.width = kSize;
      image.height = kSize;
      // Even indices give RGB and odd ones RGBA, so 25 files of each kind: 49,152 or 65,536 bytes
      // of pixels.
      image.format = i % 2 == 0 ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
      const int channels = PNG_IMAGE_PIXEL_CHANNELS(image.format);
      std::vector<uint8_t> pixels(static_cast<std::size_t>(kSize) * kSize * channels);
      // The i term makes the files differ and p >> 9 breaks up the repeating ramp. For p = 512, i
      // = 1: 3597 ^ 1 = 3596, stored as 12.
      for (std::size_t p = 0; p < pixels.size(); ++p)
        pixels[p] = static_cast<uint8_t>((p * 7 + i * 13) ^ (p >> 9));
      png_image_write_to_file(&image, Name(i).c_str(), 0, pixels.data(), 0, nullptr);
    }
    plat::SurfaceOptions options;
    options.headless = true;
    options.widthPoints = options.heightPoints = 16;
    surface = plat::Surface::create(options);
    VyrGlobalStringPool::Initialise(256, 0);
    VyrFileSystem::Initialise();
    // The name "fs" is the prefix that the resource paths below start with.
    VyrFileSystem::AddDriver("fs", std::make_unique<VyriPhoneFileSystemDriver>());
  }
  ~Setup() {
    VyrFileSystem::Cleanup();
    std::filesystem::remove_all(folder);
  }
  std::string Name(int i) const { return (folder / ("texture" + std::to_string(i) + ".png")).string(); }
};

Setup& Files() {
  // Built on the first call, which both benchmarks make before their timed loop, so writing the
  // files is never timed.
  static Setup setup;
  return setup;
}

void BM_VyrTextureResourceFile(benchmark::State& state) {
  Setup& setup = Files();
  if (setup.surface == nullptr) return state.SkipWithError("no GL context");
  std::vector<std::unique_ptr<VyrTextureResourceFile>> textures;
  for (int i = 0; i < kFiles; ++i) {
    // Unlike Name(), this path goes without the ".png" ending.
    const std::string name = "fs:" + (setup.folder / ("texture" + std::to_string(i))).string();
    // The objects are made once, outside the timing; the loop only takes and drops a reference on
    // each.
    textures.push_back(
        std::make_unique<VyrTextureResourceFile>(-1, "t", VyrFilePath(name.c_str()), false, false, false));
  }
  for (auto _ : state) {
    for (auto& texture : textures) texture->AddRef(false);
    // Waits for the queued GL work, so the uploads are finished inside the timed span. The
    // reference below does the same.
    glFinish();
    for (auto& texture : textures) texture->RemoveRef();
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_VyrTextureResourceFile)->Unit(benchmark::kMillisecond);

void BM_LibpngSimplifiedAndTexImage(benchmark::State& state) {
  Setup& setup = Files();
  if (setup.surface == nullptr) return state.SkipWithError("no GL context");
  std::vector<GLuint> names(kFiles);
  std::vector<uint8_t> pixels;
  for (auto _ : state) {
    for (int i = 0; i < kFiles; ++i) {
      png_image image{};
      image.version = PNG_IMAGE_VERSION;
      // Reads only the header, filling in size and format; the pixels are decoded by the finish
      // call, into the format set in between.
      png_image_begin_read_from_file(&image, setup.Name(i).c_str());
      const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
      image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
      // The buffer outlives the loop, so it stops reallocating once it has held an RGBA image.
      pixels.resize(PNG_IMAGE_SIZE(image));
      png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
      glGenTextures(1, &names[static_cast<std::size_t>(i)]);
      glBindTexture(GL_TEXTURE_2D, names[static_cast<std::size_t>(i)]);
      // The default minifying filter expects mipmaps, and only level 0 is uploaded.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      // Rows are tightly packed. At 128 pixels an RGB row is 384 bytes, which the default
      // alignment of 4 would also accept, but a width of 126 gives 378 and would be read skewed.
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      const GLenum format = alpha ? GL_RGBA : GL_RGB;
      glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), static_cast<GLsizei>(image.width),
                   static_cast<GLsizei>(image.height), 0, format, GL_UNSIGNED_BYTE, pixels.data());
    }
    glFinish();
    glDeleteTextures(kFiles, names.data());
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_LibpngSimplifiedAndTexImage)->Unit(benchmark::kMillisecond);

}  // namespace
