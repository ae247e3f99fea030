// ZDLog: the social-gaming client's diagnostic line, written to standard error with the prefix
// "ZuraDuzav: ". Callers never pass tokens, secrets, signed URLs or signed parameter lists.
#pragma once

// Formats as printf (at most 2047 characters) and writes one line.
void ZDLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
