// MatrixState: the three matrices a renderer receives with each renderable: the object's absolute
// transform (model), the view and the projection. Row vectors: model × view × projection.
// The state refers to the caller's matrices, which outlive the draw call.
#pragma once

#include "engine/VyrCore/math/VyrMatrix.h"

struct MatrixState {
  const VyrMatrix& model;
  const VyrMatrix& view;
  const VyrMatrix& projection;
};
