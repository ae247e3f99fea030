// JovRenderable: what an interface object hands a renderer: a triangle list of vertices, and an
// index list that the renderers do not read.
#pragma once

#include <cstdint>

#include "IPhoneApp/JovVertex.h"
#include "VyrCore/VyrContainers.h"

struct JovRenderable {
  VyrVector<uint16_t> indices;
  VyrVector<JovVertex> vertices;
};
