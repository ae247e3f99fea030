// ZDLog: the social-gaming client's diagnostic lines, prefixed "ZuraDuzav: " and written through the
// platform's log (standard error, or the sink the process installed). ZDLog reports what failed or
// was refused; ZDLogInfo what happens in the normal course (services starting, the version banner).
// Callers never pass tokens, secrets, signed URLs or signed parameter lists.
#pragma once

// Each formats as printf (at most 2047 characters) and writes one line.
void ZDLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ZDLogInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
