// ALSA's error handler replaced through its shared library, which the process does not link.
#include "platform/audio/AlsaMessages.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/plat/system/Log.h"

namespace plat {
namespace {

// ALSA's snd_lib_error_handler_t and snd_lib_error_set_handler.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format,
                              ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

void ToLog(const char* file, int line, const char* function, int, const char* format, ...) {
  char message[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(message, sizeof message, format, arguments);
  va_end(arguments);
  LogInfo("audio: ALSA %s:%d (%s) %s", file, line, function, message);
}

}  // namespace

void RouteAlsaMessagesToLog() {
  static std::once_flag routed;
  std::call_once(routed, [] {
    // Kept open: OpenAL Soft opens the same library later and ALSA keeps the handler in it.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr) return;
    const auto set_handler = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set_handler != nullptr) set_handler(ToLog);
  });
}

}  // namespace plat
