// Built-in settings of the interface stand-in; each can be replaced at build time (-DNAME=value).
#pragma once

// Images from outside (downloads, files, bytes) wider or higher than this many pixels are refused
// before any pixel memory is taken.
#ifndef UI_MAXIMUM_IMAGE_SIDE
#define UI_MAXIMUM_IMAGE_SIDE 2048
#endif

// Encoded images longer than this many bytes are refused before decoding.
#ifndef UI_MAXIMUM_IMAGE_BYTES
#define UI_MAXIMUM_IMAGE_BYTES (4 * 1024 * 1024)
#endif

// Web pages longer than this many bytes are not shown (the load fails with -1103).
#ifndef UI_MAXIMUM_PAGE_BYTES
#define UI_MAXIMUM_PAGE_BYTES (2 * 1024 * 1024)
#endif

// Pages are read up to the element that would nest deeper than this (the HTML parser's time grows
// with the square of the nesting).
#ifndef UI_MAXIMUM_PAGE_NESTING
#define UI_MAXIMUM_PAGE_NESTING 1000
#endif
