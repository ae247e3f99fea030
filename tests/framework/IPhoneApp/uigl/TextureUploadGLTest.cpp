// Texture uploads on a headless GL ES context: PNG files of every colour type, bit depth and odd
// width drawn 1:1 equal to their decoded pixels (rows skew without byte-packed unpacking), a PVR
// file on a device without PVRTC failing its load, and mipmaps only with framebuffer objects.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/GLVyrGfx/GLVyrPNGTextureLoader.h"
#include "engine/VyrGfx/VyrGfxCapabilities.h"
#include "engine/VyrGfx/VyrTextureResourceFile.h"
#include "framework/IPhoneApp/ui/JovImage.h"
#include "tests/framework/IPhoneApp/ui/UiTestSupport.h"
#include "tests/framework/IPhoneApp/uigl/GLTestSupport.h"
#include "tests/support/PngTestWriter.h"

namespace {

using test_support::PngSpec;

constexpr int kWidth = 13;  // odd: RGB and grey rows are not a multiple of 4 bytes
constexpr int kHeight = 7;

// Packs `samples` (one value per sample) at `bit_depth` into a PNG row.
std::vector<uint8_t> PackRow(const std::vector<int>& samples, int bit_depth) {
  // Eight-bit samples are one byte each, so the values become the row as they stand.
  if (bit_depth == 8) return std::vector<uint8_t>(samples.begin(), samples.end());
  if (bit_depth == 16) {
    std::vector<uint8_t> row;
    for (int sample : samples) {
      // PNG stores 16-bit samples high byte first. Sample 200 becomes the bytes 200 and 55, so the
      // value itself sits in the high byte.
      row.push_back(static_cast<uint8_t>(sample));
      row.push_back(static_cast<uint8_t>(255 - sample));
    }
    return row;
  }
  // The size rounds up to whole bytes: 13 samples at 1 bit take 2 bytes, at 4 bits 7. The row
  // starts at zero because samples are ORed in, which also leaves the padding bits at the end
  // zero.
  std::vector<uint8_t> row((samples.size() * bit_depth + 7) / 8, 0);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const std::size_t bit = i * bit_depth;
    // The leftmost sample goes into the highest bits. At 4 bits, sample 0 is shifted by 4 and
    // sample 1 by 0, and both share byte 0. This holds for depths of 1, 2 and 4, where no sample
    // crosses a byte, and for samples that fit the depth.
    row[bit / 8] |= static_cast<uint8_t>(samples[i] << (8 - bit_depth - bit % 8));
  }
  return row;
}

PngSpec Pattern(int colour_type, int bit_depth, int channels, std::vector<png_color> palette = {},
                std::vector<uint8_t> transparency = {}) {
  // Largest sample value: 1 at 1 bit, 15 at 4 bits. An 8-bit palette image stops at 3, because its
  // samples are indices into a palette of four entries.
  const int top = bit_depth < 8 ? (1 << bit_depth) - 1 : (colour_type == PNG_COLOR_TYPE_PALETTE ? 3 : 255);
  std::vector<std::vector<uint8_t>> rows;
  for (int y = 0; y < kHeight; ++y) {
    std::vector<int> samples;
    for (int x = 0; x < kWidth; ++x) {
      // Column, row and channel step by different amounts, so shifted rows or swapped channels
      // change the values. The first RGB pixel is 0, 53, 106 and the one to its right 37, 90, 143;
      // at 1 bit the pattern is a checkerboard.
      for (int c = 0; c < channels; ++c) samples.push_back((x * 37 + y * 71 + c * 53) % (top + 1));
    }
    rows.push_back(PackRow(samples, bit_depth));
  }
  return PngSpec(kWidth, kHeight, colour_type, bit_depth, false, rows, std::move(palette),
                 std::move(transparency));
}

// The decoded image as the RGBA a 1:1 draw without blending leaves in the framebuffer.
std::vector<uint8_t> AsRGBA(const GLVyrPNGImage& image) {
  std::vector<uint8_t> rgba;
  for (std::size_t p = 0; p < image.pixels.size(); p += static_cast<std::size_t>(image.bytes_per_pixel)) {
    const uint8_t* s = &image.pixels[p];
    switch (image.bytes_per_pixel) {
      // Grey fills all three colour channels, and formats without alpha read as opaque, as GL
      // samples luminance and RGB textures.
      case 1:
        rgba.insert(rgba.end(), {s[0], s[0], s[0], 255});
        break;
      case 2:
        rgba.insert(rgba.end(), {s[0], s[0], s[0], s[1]});
        break;
      case 3:
        rgba.insert(rgba.end(), {s[0], s[1], s[2], 255});
        break;
      default:
        rgba.insert(rgba.end(), {s[0], s[1], s[2], s[3]});
        break;
    }
  }
  return rgba;
}

class TextureUploadGLTest : public ui_test::UiTest {
 protected:
  std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a loader opens it.
    std::ofstream(directory / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return "fs:" + (directory / name);
  }
};

TEST_F(TextureUploadGLTest, PngImagesDrawEqualToTheirPixels) {
  gl_test::GLSurface gl(1, 32, 16);
  ASSERT_TRUE(gl.IsReady());
  // Four colours, matching the index limit of 3 in Pattern. The palettetrns case gives only three
  // alpha values; PNG treats the remaining entry as opaque.
  const std::vector<png_color> palette = {{200, 10, 20}, {30, 220, 40}, {50, 60, 230}, {90, 90, 90}};
  struct Case {
    const char* name;
    PngSpec spec;
  };
  const Case cases[] = {
      {"grey", Pattern(PNG_COLOR_TYPE_GRAY, 8, 1)},
      {"grey1", Pattern(PNG_COLOR_TYPE_GRAY, 1, 1)},
      {"grey4", Pattern(PNG_COLOR_TYPE_GRAY, 4, 1)},
      {"greyalpha", Pattern(PNG_COLOR_TYPE_GRAY_ALPHA, 8, 2)},
      {"rgb", Pattern(PNG_COLOR_TYPE_RGB, 8, 3)},
      {"rgba", Pattern(PNG_COLOR_TYPE_RGB_ALPHA, 8, 4)},
      {"rgb16", Pattern(PNG_COLOR_TYPE_RGB, 16, 3)},
      {"palette", Pattern(PNG_COLOR_TYPE_PALETTE, 8, 1, palette)},
      {"palettetrns", Pattern(PNG_COLOR_TYPE_PALETTE, 2, 1, palette, {255, 128, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> file = test_support::WritePng(c.spec);
    // The expected pixels come from the loader's own decoder, so the comparison below covers the
    // upload and the draw, not the decoding.
    const auto decoded = GLVyrPNGTextureLoader::Decode(file.data(), file.size(), c.name);
    ASSERT_TRUE(decoded.has_value());
    const std::string path = WriteFile(std::string(c.name) + ".png", file);
    // The path is passed without its ".png" ending. The resource must exist before the image
    // below, which refers to it by name.
    new VyrTextureResourceFile(-1, c.name, VyrFilePath(path.substr(0, path.size() - 4).c_str()), false, false,
                               false);
    JovObject root;
    auto* image = new JovImage(c.name);
    root.AddObject(image);
    image->SetPosition({1, 1, 0});
    // A scaled image could not be compared pixel by pixel, so a wrong size ends the test here.
    ASSERT_FLOAT_EQ(image->GetDimensions().x, kWidth);
    // Blending stays off so that the texture's own alpha reaches the framebuffer and can be
    // compared too.
    gl.Draw(root, false);
    const std::vector<uint8_t> pixels = gl.Read();
    const std::vector<uint8_t> expected = AsRGBA(*decoded);
    int largest = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const uint8_t* drawn = gl.Pixel(pixels, 1 + x, 1 + y);
        const uint8_t* source = &expected[((kHeight - 1 - y) * kWidth + x) * 4];  // file rows top first
        for (int ch = 0; ch < 4; ++ch) largest = std::max(largest, std::abs(drawn[ch] - source[ch]));
      }
    }
    EXPECT_LE(largest, 2);
  }
}

TEST_F(TextureUploadGLTest, APvrFileWithoutPvrtcFailsItsLoad) {
  gl_test::GLSurface gl(1, 8, 8);
  ASSERT_TRUE(gl.IsReady());
  std::vector<uint8_t> pvr;
  const uint32_t header[13] = {52, 8, 8, 0, 25, 128, 4, 0, 0, 0, 0, 0x21525650u, 1};
  for (uint32_t field : header) {
    // Each field is written low byte first whatever the host's byte order: 128 becomes 128, 0, 0,
    // 0.
    for (int shift = 0; shift < 32; shift += 8) pvr.push_back(static_cast<uint8_t>(field >> shift));
  }
  pvr.resize(pvr.size() + 128, 0x55);
  const std::string path = WriteFile("only.pvr", pvr);
  VyrTextureResourceFile texture(-1, "only", VyrFilePath(path.substr(0, path.size() - 4).c_str()), false,
                                 false, false);
  EXPECT_FALSE(texture.Allocate(-1, false));
  EXPECT_EQ(texture.GetTextureName(), 0u);
  EXPECT_TRUE(log.Logged("GL error"));
  // Reading the error also clears it, so this checks that the failed load left none pending for
  // later GL calls.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Only framebuffer object support varies; the other answers are fixed so that a difference between
// the two runs comes from that flag.
class Capabilities : public VyrGfxCapabilities {
 public:
  explicit Capabilities(bool framebuffer_object) : framebuffer_object_(framebuffer_object) {}
  bool SupportsPVRTC() const override { return false; }
  bool HasFramebufferObject() const override { return framebuffer_object_; }
  int GetGLESVersion() const override { return 1; }

 private:
  bool framebuffer_object_;
};

TEST_F(TextureUploadGLTest, MipmapsOnlyWithFramebufferObjects) {
  gl_test::GLSurface gl(1, 8, 8);
  ASSERT_TRUE(gl.IsReady());
  const std::string path = WriteFile("mip.png", test_support::WritePng(Pattern(PNG_COLOR_TYPE_RGB, 8, 3)));
  for (bool framebuffer_object : {false, true}) {
    const Capabilities capabilities(framebuffer_object);
    VyrGfxCapabilities::Install(&capabilities);
    VyrTextureResourceFile texture(-1, "mip", VyrFilePath(path.substr(0, path.size() - 4).c_str()), true,
                                   false, false);
    ASSERT_TRUE(texture.Allocate(-1, false));
    // The query below reads the currently bound texture, so the texture has to be bound first.
    texture.Bind();
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    // The minifying filter is the visible sign: GL_LINEAR_MIPMAP_LINEAR samples mip levels,
    // GL_LINEAR just the base image.
    EXPECT_EQ(filter, framebuffer_object ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    texture.FreeAllocated();
    // Install was given the address of a local, so it is withdrawn before the loop body ends and
    // the object is destroyed.
    VyrGfxCapabilities::Install(nullptr);
  }
}

}  // namespace
