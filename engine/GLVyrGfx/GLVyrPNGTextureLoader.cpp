// GLVyrPNGTextureLoader: libpng decoding from memory (errors return through setjmp in a function
// that holds no C++ objects of its own) and the GL ES upload.
#include "engine/GLVyrGfx/GLVyrPNGTextureLoader.h"

#include <EGL/egl.h>
#include <GLES/gl.h>
#include <GLES/glext.h>
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "engine/GLVyrGfx/GLVyrFileBytes.h"
#include "engine/GLVyrGfx/GLVyrTextureManager.h"
#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrGfx/VyrGfxCapabilities.h"

namespace {

struct MemoryReader {
  const uint8_t* data;
  std::size_t size;
  std::size_t offset;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (count > reader->size - reader->offset) png_error(png, "read past the end of the file");
  std::memcpy(out, reader->data + reader->offset, count);
  reader->offset += count;
}

// Where a decode's complaints go: the log, or (quiet) only a flag that voids the result.
struct Reporting {
  bool quiet;
  bool complained = false;
};

Reporting& ReportingOf(png_structp png) { return *static_cast<Reporting*>(png_get_error_ptr(png)); }

void OnError(png_structp png, png_const_charp message) {
  if (!ReportingOf(png).quiet)
    VyrLog::Msg(LOGCHANNEL_GFX, LOGTYPE_ERROR, "GLVyrPNGTextureLoader::LoadTexture(): '%s'\n", message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp png, png_const_charp message) {
  Reporting& reporting = ReportingOf(png);
  reporting.complained = true;
  if (!reporting.quiet)
    VyrLog::Msg(LOGCHANNEL_GFX, LOGTYPE_WARN, "GLVyrPNGTextureLoader::LoadTexture() '%s'\n", message);
}

// Sets the transforms that bring every colour type to 8-bit samples; the GL format, or 0 for a
// colour type the loader does not take.
uint32_t ChooseTransforms(png_structp png, png_infop info) {
  const int colour_type = png_get_color_type(png, info);
  const int bit_depth = png_get_bit_depth(png, info);
  if (bit_depth == 16) png_set_strip_16(png);
  switch (colour_type) {
    case PNG_COLOR_TYPE_GRAY:
      if (bit_depth < 8) png_set_expand_gray_1_2_4_to_8(png);
      return GL_LUMINANCE;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return GL_LUMINANCE_ALPHA;
    case PNG_COLOR_TYPE_RGB:
      return GL_RGB;
    case PNG_COLOR_TYPE_RGB_ALPHA:
      return GL_RGBA;
    case PNG_COLOR_TYPE_PALETTE:
      png_set_palette_to_rgb(png);
      if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) {
        png_set_tRNS_to_alpha(png);
        return GL_RGBA;
      }
      return GL_RGB;
    default:
      return 0;
  }
}

int BytesPerPixel(uint32_t format) {
  switch (format) {
    case GL_LUMINANCE:
      return 1;
    case GL_LUMINANCE_ALPHA:
      return 2;
    case GL_RGB:
      return 3;
    default:
      return 4;
  }
}

// Runs libpng over the reader into `image`. Only plain data lives in this frame, so a longjmp
// from libpng's error callback skips no destructor; `image` belongs to the caller.
bool DecodeInto(png_structp png, png_infop info, MemoryReader* reader, GLVyrPNGImage* image,
                std::vector<png_bytep>* rows) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_read_fn(png, reader, ReadFromMemory);
  // Only the image's own chunks are read: the others do not change the pixels, and compressed ones
  // (text, colour profiles) were each inflated, a few MiB of them to gigabytes.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_set_user_limits(png, GLVyrPNGTextureLoader::kMaxDimension, GLVyrPNGTextureLoader::kMaxDimension);
  png_read_info(png, info);
  image->format = ChooseTransforms(png, info);
  if (image->format == 0) {
    if (!ReportingOf(png).quiet)
      VyrLog::Msg(LOGCHANNEL_GFX, LOGTYPE_ERROR,
                  "GLVyrPNGTextureLoader::LoadTexture(): unknown colour type %d",
                  png_get_color_type(png, info));
    return false;
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  image->width = static_cast<int>(png_get_image_width(png, info));
  image->height = static_cast<int>(png_get_image_height(png, info));
  image->bytes_per_pixel = BytesPerPixel(image->format);
  const std::size_t stride = static_cast<std::size_t>(image->width) * image->bytes_per_pixel;
  if (png_get_rowbytes(png, info) != stride) png_error(png, "unexpected row size after transforms");
  image->pixels.resize(stride * static_cast<std::size_t>(image->height));
  rows->resize(static_cast<std::size_t>(image->height));
  for (std::size_t row = 0; row < rows->size(); ++row) (*rows)[row] = image->pixels.data() + row * stride;
  png_read_image(png, rows->data());
  png_read_end(png, nullptr);
  return true;
}

bool UploadImage(const VyrFilePath& path, const GLVyrPNGImage& image, VyrTexturePlatformRecord& record,
                 bool mipmap) {
  GLVyrTextureManager::GetInstance().OnPixelsLoaded({path, GL_TEXTURE_2D, 0, image.format, image.width,
                                                     image.height, 0, image.format, GL_UNSIGNED_BYTE,
                                                     image.pixels.data()});
  while (glGetError() != GL_NO_ERROR) {
  }
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmap ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Rows are packed: RGB, grey and grey-alpha rows are seldom a multiple of 4 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(image.format), image.width, image.height, 0, image.format,
               GL_UNSIGNED_BYTE, image.pixels.data());
  if (mipmap) {
    auto generate = reinterpret_cast<PFNGLGENERATEMIPMAPOESPROC>(eglGetProcAddress("glGenerateMipmapOES"));
    if (generate != nullptr) generate(GL_TEXTURE_2D);
  }
  const GLenum error = glGetError();
  if (error != GL_NO_ERROR) {
    glDeleteTextures(1, &name);
    VyrLog::Msg(LOGCHANNEL_GFX, LOGTYPE_ERROR, "GLVyrPNGTextureLoader::LoadTexture(): GL error 0x%x for '%s'",
                error, path.GetPath().c_str());
    return false;
  }
  record.texture_name = name;
  record.width = image.width;
  record.height = image.height;
  return true;
}

// Decode's work; with a quiet reporting nothing is logged and a warning voids the result.
std::optional<GLVyrPNGImage> DecodeReporting(const uint8_t* data, std::size_t size, const char* name,
                                             Reporting& reporting) {
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
    if (!reporting.quiet)
      VyrLog::Msg(LOGCHANNEL_GFX, LOGTYPE_ERROR, "GLVyrPNGTextureLoader::LoadTexture(): '%s' is not a PNG",
                  name);
    return std::nullopt;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reporting, OnError, OnWarning);
  if (png == nullptr) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return std::nullopt;
  }
  MemoryReader reader{data, size, 0};
  GLVyrPNGImage image;
  std::vector<png_bytep> rows;
  const bool decoded = DecodeInto(png, info, &reader, &image, &rows);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!decoded || (reporting.quiet && reporting.complained)) return std::nullopt;
  return image;
}

}  // namespace

std::optional<GLVyrPNGImage> GLVyrPNGTextureLoader::Decode(const uint8_t* data, std::size_t size,
                                                           const char* name) {
  Reporting reporting{false};
  return DecodeReporting(data, size, name, reporting);
}

std::optional<GLVyrPNGImage> GLVyrPNGTextureLoader::DecodeQuietly(const uint8_t* data, std::size_t size) {
  Reporting reporting{true};
  return DecodeReporting(data, size, "", reporting);
}

bool GLVyrPNGTextureLoader::LoadTexture(int /*heap*/, const VyrFilePath& path,
                                        VyrTexturePlatformRecord& record, bool mipmap) {
  std::optional<GLVyrPNGImage> image = GLVyrTextureManager::GetInstance().TakePrefetchedPNG(path);
  if (!image) {
    const std::optional<std::vector<uint8_t>> bytes =
        GLVyrReadFileBytes(path, "GLVyrPNGTextureLoader::LoadTexture()");
    if (!bytes) return false;
    const std::string name = path.GetPath().c_str();
    image = Decode(bytes->data(), bytes->size(), name.c_str());
    if (!image) return false;
  }
  return UploadImage(path, *image, record, mipmap && VyrGfxCapabilities::Get().HasFramebufferObject());
}
