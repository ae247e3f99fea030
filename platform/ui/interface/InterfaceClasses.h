// ui::registerInterfaceClasses: this layer's start-up registration. It files the layer's classes in
// the ClassRegistry under the platform's class names ("UIView", "UITableViewCell",
// "UIViewController", "UIPopoverController", ...), each with the properties, outlets and actions an
// interface file may name on it.
//
// Property values in interface files: numbers and booleans as such; enumerations by the platform's
// numbers; a rectangle as the array [x, y, width, height]; a size as [width, height]; a colour as
// [red, green, blue] or [red, green, blue, alpha] from 0 to 1; a font as the dictionary
// {"name": ..., "size": ...} (no name: the system font, "bold": true its bold face); an image by its
// bundle name. Delegates and data sources are outlets.
#pragma once

#include <optional>

#include "platform/ns/collections/Value.h"
#include "platform/ui/drawing/Colour.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/Geometry.h"

namespace ui {

// Registers the classes; safe to call more than once (each call files them again).
void registerInterfaceClasses();

// The readers of interface values by the forms above; nothing when the value has another form.
std::optional<Rect> interfaceRect(const ns::Value& value);
std::optional<Size> interfaceSize(const ns::Value& value);
std::optional<Colour> interfaceColour(const ns::Value& value);
std::optional<Font> interfaceFont(const ns::Value& value);

}  // namespace ui
