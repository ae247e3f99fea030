// Fatal libjpeg errors logged and turned into a jump; warnings counted.
#include "platform/ui/drawing/JpegErrors.h"

#include <cstring>

#include "platform/plat/system/Log.h"

namespace ui {
namespace {

[[noreturn]] void onFatalError(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  char message[JMSG_LENGTH_MAX] = {};
  // The text is built before the jump, since the code at the landing point destroys the coder.
  info->err->format_message(info, message);
  plat::Log("image: %s: %s", errors->failure, message);
  std::longjmp(errors->jump, 1);
}

// Level -1 is a warning; higher levels are trace messages, which are not kept.
void onMessage(j_common_ptr info, int level) {
  if (level >= 0) return;
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  // The post-increment tests the old count: of three warnings, the first sees 0 and stores its
  // text, and the other two only raise the count to 3.
  if (errors->warnings++ == 0) info->err->format_message(info, errors->firstWarning);
}

}  // namespace

jpeg_error_mgr* useJpegErrors(JpegErrors& errors, const char* failure) {
  // jpeg_std_error fills in every callback, so the two replacements must follow it. The coder
  // keeps a pointer into `errors`, which therefore has to outlive it.
  jpeg_error_mgr* base = jpeg_std_error(&errors.base);
  errors.base.error_exit = onFatalError;
  errors.base.emit_message = onMessage;
  errors.failure = failure;
  errors.warnings = 0;
  std::memset(errors.firstWarning, 0, sizeof errors.firstWarning);
  return base;
}

// Valid only while the function that called setjmp on `jump` is still running.
void abandonJpeg(j_common_ptr info, const char* reason) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  if (reason != nullptr) plat::Log("image: %s: %s", errors->failure, reason);
  std::longjmp(errors->jump, 1);
}

void logJpegWarnings(const JpegErrors& errors) {
  if (errors.warnings == 0) return;
  plat::Log("image: JPEG data read past %ld warnings, the first: %s", errors.warnings, errors.firstWarning);
}

}  // namespace ui
