// JovRenderable: what an interface object hands a renderer: a triangle list of vertices, and an
// index list that the renderers do not read.
#pragma once

#include <cstdint>

#include "engine/VyrCore/containers/VyrContainers.h"
#include "framework/IPhoneApp/ui/JovVertex.h"

struct JovRenderable {
  VyrVector<uint16_t> indices;
  VyrVector<JovVertex> vertices;
};
