// GLVyrPVRTextureLoader: header checks, level cutting and the compressed upload.
#include "engine/GLVyrGfx/GLVyrPVRTextureLoader.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <algorithm>

#include "engine/GLVyrGfx/GLVyrFileBytes.h"
#include "engine/VyrCore/common/VyrLog.h"

namespace {

// Turns a PVR file into a compressed GL texture in two stages. Decode works on memory alone: it
// checks the header fields, copies the data and records where each mipmap level lies, from the
// largest down. LoadTexture reads the file, passes it through Decode and uploads the recorded
// levels, so GL is not touched until the header has been accepted and at least one whole level
// found.
constexpr const char* kLoader = "GLVyrPVRTextureLoader::LoadTexture()";

// Header fields, in order, as u32 indexes.
enum HeaderField { kHeight = 1, kWidth = 2, kFlags = 4, kDataSize = 5, kMagic = 11 };

// Assembles the value byte by byte, lowest first, so neither the host's byte order nor the
// buffer's alignment matters. Field 11 is read from bytes 44 to 47.
uint32_t ReadU32(const uint8_t* header, int field) {
  const uint8_t* p = header + field * 4;
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

std::nullopt_t Refuse(const char* name, const char* why) {
  VyrLog::Msg(LOGCHANNEL_GFX, LOGTYPE_ERROR, "%s: '%s' %s", kLoader, name, why);
  return std::nullopt;
}

}  // namespace

// Counts 8-byte blocks, each covering 4x4 pixels at 4 bpp or 8x4 at 2 bpp, with at least two
// blocks each way. A 64x64 level takes 16 * 16 * 8 = 2048 bytes at 4 bpp and 1024 at 2 bpp; a 1x1
// level still takes 32.
std::size_t GLVyrPVRTextureLoader::LevelSize(int width, int height, bool two_bits_per_pixel) {
  const int across = std::max(2, two_bits_per_pixel ? width / 8 : width / 4);
  const int down = height < 8 ? 2 : height / 4;
  return static_cast<std::size_t>(across) * static_cast<std::size_t>(down) * 8;
}

std::optional<GLVyrPVRLevelList> GLVyrPVRTextureLoader::Decode(const uint8_t* data, std::size_t size,
                                                               const char* name) {
  if (size < kHeaderSize) return Refuse(name, "is shorter than a PVR header");
  if (ReadU32(data, kMagic) != 0x21525650u) return Refuse(name, "has no PVR magic");
  const uint32_t pixel_format = ReadU32(data, kFlags) & 0xFFu;
  if (pixel_format != kFormat2bpp && pixel_format != kFormat4bpp) {
    return Refuse(name, "is not PVRTC 2 or 4 bpp");
  }
  const uint32_t width = ReadU32(data, kWidth);
  const uint32_t height = ReadU32(data, kHeight);
  if (width == 0 || height == 0 || width > 0x8000u || height > 0x8000u) {
    return Refuse(name, "has an unusable size");
  }
  const uint32_t data_size = ReadU32(data, kDataSize);
  // The size check above keeps this subtraction from wrapping; adding the header size to the
  // claimed size instead could overflow.
  if (data_size > size - kHeaderSize) return Refuse(name, "claims more data than the file holds");

  GLVyrPVRLevelList list;
  const bool two_bits = pixel_format == kFormat2bpp;
  list.format = two_bits ? GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG : GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG;
  list.width = static_cast<int>(width);
  list.height = static_cast<int>(height);
  list.data.assign(data + kHeaderSize, data + kHeaderSize + data_size);
  int level_width = list.width;
  int level_height = list.height;
  std::size_t consumed = 0;
  while (consumed < data_size) {
    const std::size_t level_size = LevelSize(level_width, level_height, two_bits);
    // A level cut short ends the list, keeping those before it. For 64x64 at 4 bpp with 2600
    // bytes, levels of 2048 and 512 fit, and the next needs 128 with 40 left.
    if (level_size > data_size - consumed) break;
    list.levels.push_back({consumed, level_size, level_width, level_height});
    consumed += level_size;
    // Without this stop, halving would stay at 1x1 and turn trailing data into extra levels.
    if (level_width == 1 && level_height == 1) break;
    level_width = std::max(1, level_width / 2);
    level_height = std::max(1, level_height / 2);
  }
  if (list.levels.empty()) return Refuse(name, "holds no complete level");
  return list;
}

bool GLVyrPVRTextureLoader::LoadTexture(int /*heap*/, const VyrFilePath& path,
                                        VyrTexturePlatformRecord& record) {
  const std::optional<std::vector<uint8_t>> bytes = GLVyrReadFileBytes(path, kLoader);
  if (!bytes) return false;
  const std::string name = path.GetPath().c_str();
  const std::optional<GLVyrPVRLevelList> list = Decode(bytes->data(), bytes->size(), name.c_str());
  if (!list) return false;
  record.width = list->width;
  record.height = list->height;

  // Clears errors left by earlier GL calls, so the check after the upload reports only this
  // texture's.
  while (glGetError() != GL_NO_ERROR) {
  }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  for (std::size_t level = 0; level < list->levels.size(); ++level) {
    const GLVyrPVRLevel& cut = list->levels[level];
    glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), list->format, cut.width, cut.height, 0,
                           static_cast<GLsizei>(cut.size), list->data.data() + cut.offset);
  }
  // With a mipmap filter, a lone level larger than 1x1 would leave the texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  list->levels.size() == 1 ? GL_LINEAR : GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLenum error = glGetError();
  if (error != GL_NO_ERROR) {
    glDeleteTextures(1, &texture);
    VyrLog::Msg(LOGCHANNEL_GFX, LOGTYPE_ERROR, "%s: GL error 0x%x uploading '%s'", kLoader, error,
                name.c_str());
    return false;
  }
  record.texture_name = texture;
  return true;
}
