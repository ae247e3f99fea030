// Deleters that let std::unique_ptr own the painters' cairo surfaces and contexts.
#pragma once

#include <cairo.h>

struct SurfaceCloser {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextCloser {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
