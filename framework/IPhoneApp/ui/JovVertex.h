// JovVertex: one vertex of the interface's triangle lists: position, colour, texture coordinates,
// nine floats (36 bytes) in the order the renderers' client arrays read them.
#pragma once

struct JovVertex {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  float u = 0.0f, v = 0.0f;
};

static_assert(sizeof(JovVertex) == 36, "the renderers read JovVertex with a 36-byte stride");
