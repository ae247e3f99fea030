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

// Progressive JPEG pictures with more scans than this are refused (each scan walks the whole
// picture again).
#ifndef UI_MAXIMUM_JPEG_SCANS
#define UI_MAXIMUM_JPEG_SCANS 100
#endif

// Web pages longer than this many bytes are not shown (the load fails with -1103).
#ifndef UI_MAXIMUM_PAGE_BYTES
#define UI_MAXIMUM_PAGE_BYTES (2 * 1024 * 1024)
#endif

// Pages whose elements, in the HTML parser's tree, nest deeper than this are not shown (the parser's
// work grows with the nesting times the elements).
#ifndef UI_MAXIMUM_PAGE_NESTING
#define UI_MAXIMUM_PAGE_NESTING 1000
#endif

// Pages with more elements (or start tags) than this are not shown.
#ifndef UI_MAXIMUM_PAGE_ELEMENTS
#define UI_MAXIMUM_PAGE_ELEMENTS 20000
#endif

// Reading one page may take this much memory and this much CPU time of its (background) thread; a
// page that needs more is not shown.
#ifndef UI_MAXIMUM_PAGE_READING_BYTES
#define UI_MAXIMUM_PAGE_READING_BYTES (64 * 1024 * 1024)
#endif
#ifndef UI_MAXIMUM_PAGE_READING_SECONDS
#define UI_MAXIMUM_PAGE_READING_SECONDS 1.0
#endif

// Text is laid out up to this many bytes (the rest is not shown): Pango's layout time grows with the
// text, on the main thread, two to four layouts a drawing.
#ifndef UI_MAXIMUM_LAID_OUT_TEXT_BYTES
#define UI_MAXIMUM_LAID_OUT_TEXT_BYTES 8192
#endif

// Fonts are laid out at most this many points high (Pango's units would overflow near 2 million).
#ifndef UI_MAXIMUM_FONT_POINTS
#define UI_MAXIMUM_FONT_POINTS 512
#endif
