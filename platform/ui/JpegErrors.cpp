// Fatal libjpeg errors logged and turned into a jump; warnings dropped.
#include "ui/JpegErrors.h"

#include "plat/Log.h"

namespace ui {
namespace {

[[noreturn]] void onFatalError(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  char message[JMSG_LENGTH_MAX] = {};
  info->err->format_message(info, message);
  plat::Log("image: %s: %s", errors->failure, message);
  std::longjmp(errors->jump, 1);
}

// Warnings (a truncated file, for one) leave the image partly grey; they are not worth a line each.
void onMessage(j_common_ptr, int) {}

}  // namespace

jpeg_error_mgr* useJpegErrors(JpegErrors& errors, const char* failure) {
  jpeg_error_mgr* base = jpeg_std_error(&errors.base);
  errors.base.error_exit = onFatalError;
  errors.base.emit_message = onMessage;
  errors.failure = failure;
  return base;
}

}  // namespace ui
