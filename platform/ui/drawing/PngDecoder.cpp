// PNG decoding with libpng's progressive reader. The whole file is handed over at once and the rows
// come back through callbacks, which place them and read the cancel flag; the picture is whole at
// the end chunk. The pixels are those of libpng's simplified reader (its transforms, set the same
// way).
//
// Bounds on hostile files: chunks that do not change the pixels (text, colour profiles, ...) are
// skipped by their length, never inflated or kept (a 4 MiB file of compressed text chunks inflated to
// gigabytes before the size checks), and the progressive reader stops inflating at the last row (a
// few MiB of data past it may be gigabytes; the sequential reader inflates it all). What is left is
// the picture's own rows, within UI_MAXIMUM_IMAGE_SIDE.
#include "platform/ui/drawing/PngDecoder.h"

#include <png.h>

#include <cstring>

#include "platform/plat/system/Log.h"

namespace ui {
namespace {

// The chunks read besides the image's own (IHDR, PLTE, tRNS, IDAT, IEND): those that change the
// colours, as the simplified reader takes them. A colour profile (iCCP) is left out: its data is not
// used, and every copy of it in a file would be inflated.
constexpr png_byte kColourChunks[] = {'b', 'K',  'G', 'D', '\0', 'c', 'H',  'R', 'M', '\0', 'g', 'A', 'M',
                                      'A', '\0', 's', 'B', 'I',  'T', '\0', 's', 'R', 'G',  'B', '\0'};

enum class Outcome { Reading, Complete, Stopped };

// A decode's state, reached from libpng's callbacks.
struct Reading {
  const std::atomic<bool>* cancelled;
  DecodedImage& decoded;
  bool interlaced = false;
  std::size_t rowsExpected = 0;
  std::size_t rowsRead = 0;
  Outcome outcome = Outcome::Reading;
};

Reading& readingOf(png_structp png) { return *static_cast<Reading*>(png_get_error_ptr(png)); }

// Leaves png_process_data; nothing in the callbacks' frames needs destroying.
[[noreturn]] void stop(png_structp png, Outcome outcome) {
  readingOf(png).outcome = outcome;
  png_longjmp(png, 1);
}

void onError(png_structp png, png_const_charp message) {
  plat::Log("image: not a readable PNG: %s", message);
  stop(png, Outcome::Stopped);
}

void onWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// RGBA with 8 bits a channel in sRGB, alpha not premultiplied: the simplified reader's transforms
// for that format, in its order.
void setRgbaTransforms(png_structp png, png_infop info) {
  const png_byte colourType = png_get_color_type(png, info);
  const bool sixteenBits = png_get_bit_depth(png, info) == 16;
  const bool alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  png_set_expand(png);
  if ((colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  // Files without a gamma chunk: 16-bit samples are taken as linear, 8-bit ones as sRGB.
  png_set_alpha_mode_fixed(png, PNG_ALPHA_PNG, sixteenBits ? PNG_GAMMA_LINEAR : PNG_DEFAULT_sRGB);
  if (sixteenBits) png_set_scale_16(png);
  if (!alpha) png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_alpha_mode_fixed(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
}

// The rows libpng delivers: one a pass for every pass that has pixels (interlaced files), or one a
// line.
std::size_t rowsDelivered(png_uint_32 width, png_uint_32 height, bool interlaced) {
  if (!interlaced) return height;
  std::size_t rows = 0;
  for (int pass = 0; pass < 7; ++pass) {
    if (PNG_PASS_COLS(width, pass) > 0) rows += PNG_PASS_ROWS(height, pass);
  }
  return rows;
}

void onHeader(png_structp png, png_infop info) {
  Reading& reading = readingOf(png);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (!imageSizeAllowed(width, height, "PNG")) stop(png, Outcome::Stopped);
  setRgbaTransforms(png, info);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4)
    png_error(png, "unexpected row format");
  reading.interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
  reading.rowsExpected = rowsDelivered(width, height, reading.interlaced);
  reading.decoded.width = static_cast<int>(width);
  reading.decoded.height = static_cast<int>(height);
  reading.decoded.rgba.resize(static_cast<std::size_t>(width) * height * 4);
}

// Places a delivered row: a whole line, or one pass's pixels of a line (interlaced files, which are
// not expanded by libpng so that each row arrives once).
void onRow(png_structp png, png_bytep row, png_uint_32 rowNumber, int pass) {
  Reading& reading = readingOf(png);
  if (reading.cancelled != nullptr && reading.cancelled->load(std::memory_order_relaxed)) {
    stop(png, Outcome::Stopped);
  }
  DecodedImage& decoded = reading.decoded;
  const auto width = static_cast<png_uint_32>(decoded.width);
  const auto height = static_cast<png_uint_32>(decoded.height);
  if (row == nullptr || pass > 6) return;
  if (!reading.interlaced) {
    if (rowNumber >= height) return;
    std::memcpy(decoded.rgba.data() + static_cast<std::size_t>(rowNumber) * width * 4, row,
                static_cast<std::size_t>(width) * 4);
  } else {
    if (rowNumber >= PNG_PASS_ROWS(height, pass)) return;
    const std::size_t line = PNG_ROW_FROM_PASS_ROW(rowNumber, pass);
    for (png_uint_32 column = 0; column < PNG_PASS_COLS(width, pass); ++column) {
      std::memcpy(decoded.rgba.data() + (line * width + PNG_COL_FROM_PASS_COL(column, pass)) * 4,
                  row + column * 4, 4);
    }
  }
  ++reading.rowsRead;
}

void onEnd(png_structp png, png_infop /*info*/) {
  const Reading& reading = readingOf(png);
  if (reading.rowsRead != reading.rowsExpected) png_error(png, "the image data ends early");
  stop(png, Outcome::Complete);
}

// Runs the reader over the bytes. Only plain data lives in this frame, so the jump back from a
// callback skips no destructor.
void process(png_structp png, png_infop info, const ns::Data& bytes) {
  if (setjmp(png_jmpbuf(png)) != 0) return;
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_AS_DEFAULT, kColourChunks, sizeof kColourChunks / 5);
  png_set_progressive_read_fn(png, nullptr, onHeader, onRow, onEnd);
  // libpng does not write to the buffer it is given.
  png_process_data(png, info, const_cast<png_bytep>(bytes.bytes()), bytes.length());
}

}  // namespace

bool looksLikePng(const ns::Data& bytes) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return bytes.length() >= sizeof kSignature &&
         std::memcmp(bytes.bytes(), kSignature, sizeof kSignature) == 0;
}

std::optional<DecodedImage> decodePng(const ns::Data& bytes, const std::atomic<bool>* cancelled) {
  if (cancelled != nullptr && cancelled->load(std::memory_order_relaxed)) return std::nullopt;
  DecodedImage decoded;
  Reading reading{cancelled, decoded};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, onError, onWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    plat::Log("image: no memory to read a PNG");
    return std::nullopt;
  }
  process(png, info, bytes);
  png_destroy_read_struct(&png, &info, nullptr);
  if (reading.outcome == Outcome::Reading) plat::Log("image: the PNG ends before its end chunk");
  if (reading.outcome != Outcome::Complete) return std::nullopt;
  return decoded;
}

}  // namespace ui
