// libjpeg's error handling for the JPEG decoder and encoder. The library reports a fatal error
// through a callback that must not return: it logs the error after `failure` and jumps back to
// `jump`, which the coding function sets and where it frees its coder. Warnings (damaged data the
// library reads past) are counted and the first one kept, for one log line per image
// (logJpegWarnings). Nothing with a destructor may be created between that setjmp and a possible
// jump.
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
  long warnings;
  char firstWarning[JMSG_LENGTH_MAX];
};

// Sets up `errors`; the result is what the coder's `err` takes.
jpeg_error_mgr* useJpegErrors(JpegErrors& errors, const char* failure);
// Jumps back as a fatal error does, logging the reason when there is one.
[[noreturn]] void abandonJpeg(j_common_ptr info, const char* reason);
// Logs the warnings of one image in one line, when there were any.
void logJpegWarnings(const JpegErrors& errors);

}  // namespace ui
