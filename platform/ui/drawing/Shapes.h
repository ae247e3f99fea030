// Shapes the stand-in's own controls draw with: a rounded rectangle path, and a filled and framed
// rounded panel.
#pragma once

#include "platform/ui/drawing/Colour.h"
#include "platform/ui/drawing/Context.h"
#include "platform/ui/views/Geometry.h"

namespace ui {

// Adds a closed rounded rectangle to the context's path (the radius limited to half the shorter side).
void addRoundedRect(Context& context, const Rect& rect, double radius);
// Fills the rounded rectangle, then strokes its edge 1 point wide (no stroke with a clear colour).
void drawRoundedPanel(Context& context, const Rect& rect, double radius, const Colour& fill, const Colour& edge);

}  // namespace ui
