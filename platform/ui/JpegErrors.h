// libjpeg's error handling for the JPEG decoder and encoder. The library reports a fatal error
// through a callback that must not return: it logs the error after `failure` and jumps back to
// `jump`, which the coding function sets and where it frees its coder. Nothing with a destructor may
// be created between that setjmp and a possible jump.
#pragma once

// jpeglib.h uses FILE and size_t without including their headers.
// clang-format off
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
// clang-format on

namespace ui {

struct JpegErrors {
  jpeg_error_mgr base;  // first: libjpeg hands the callbacks a pointer to it
  std::jmp_buf jump;
  const char* failure;
};

// Sets up `errors`; the result is what the coder's `err` takes.
jpeg_error_mgr* useJpegErrors(JpegErrors& errors, const char* failure);

}  // namespace ui
