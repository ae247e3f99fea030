// plat::Log: the platform layer's diagnostic line, written to standard error. The platform stands
// beneath the engine and its log, so its boundaries (bad files, failed writes, bad options) report here.
#pragma once

namespace plat {

// Formats as printf and writes one line, prefixed with "plat: ", to standard error.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace plat
