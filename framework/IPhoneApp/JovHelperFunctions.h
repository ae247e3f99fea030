// JovHelperFunctions: the interface's view and projection matrices, and builders of common pieces.
// CreateCreditsJovObject turns a credits data file into a column of centred, translated labels for
// a scrolling credits screen.
//
// Threads: main thread only.
#pragma once

#include "VyrCore/VyrMatrix.h"

class JovObject;

class JovHelperFunctions {
 public:
  // Name of the memory-stream resource the credits file is loaded into (it stays loaded).
  static constexpr const char* kCreditsResourceName = "credits_data";
  // Extra space below every credits line, in points.
  static constexpr float kCreditsLineGap = 2.0f;

  JovHelperFunctions() = delete;

  // The identity: the interface has no camera.
  static VyrMatrix CreateViewMatrix() { return VyrMatrix(); }
  // Points of a `width` × `height` content area, origin bottom left and y up, to clip space. In
  // landscape the axes swap and the result turns a quarter clockwise.
  static VyrMatrix ProjectionForContentSize(float width, float height, bool landscape);
  // The projection of the application's content size and orientation.
  static VyrMatrix CreateProjectionMatrix();

  // A container `width` wide holding one label per entry of `file_name`, top to bottom, in the
  // font `font_name` (null or "" = each entry's own font); its height becomes the column's. The
  // caller owns the result. A missing or unreadable file gives an empty column (logged).
  static JovObject* CreateCreditsJovObject(const char* file_name, const char* font_name, float width,
                                           float height);
};
