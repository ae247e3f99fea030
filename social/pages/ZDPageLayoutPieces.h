// The pieces the dashboard pages' interface layouts are written with: a label, an image view (of
// any image-view class, with an optional packaged image), a clear container and a table cell's root.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ns/Value.h"
#include "ui/InterfaceFiles.h"
#include "ui/ZDLayoutValues.h"

namespace zd_layout {

constexpr int kAlignLeft = 0;
constexpr int kAlignCentre = 1;
constexpr int kAlignRight = 2;

ui::InterfaceObjectLayout label(std::string identifier, ns::Value frame, double size, bool bold,
                                int alignment = kAlignLeft, int lines = 1,
                                ns::Value textColour = colour(0.12, 0.12, 0.14, 1));
ui::InterfaceObjectLayout image(std::string identifier, const std::string& className, ns::Value frame,
                                std::optional<std::string> imageName = std::nullopt, bool hidden = false);
ui::InterfaceObjectLayout container(std::string identifier, ns::Value frame,
                                    std::vector<ui::InterfaceObjectLayout> children);
// A cell of the class, 320 wide, whose reuse identifier is its short name.
ui::InterfaceObjectLayout cellRoot(const std::string& className, const std::string& shortName, double height,
                                   std::vector<ui::InterfaceObjectLayout> children);
// The object with a tag added, for views that cells find by tag.
ui::InterfaceObjectLayout tagged(ui::InterfaceObjectLayout object, int tag);

}  // namespace zd_layout
