// The generic pieces interface layouts are written with: a label, an image view (of any image-view
// class, with an optional packaged image), a clear container, a titled button, a switch and a page's
// view, and the small changes a layout makes to any of them (a tag, a resizing mask, a text).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ns/collections/Value.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "social/dashboard/core/ZDLayoutValues.h"

namespace zd_layout {

inline constexpr int kAlignLeft = 0;
inline constexpr int kAlignCentre = 1;
inline constexpr int kAlignRight = 2;

ui::InterfaceObjectLayout label(std::string identifier, ns::Value frame, double size, bool bold,
                                int alignment = kAlignLeft, int lines = 1, ns::Value textColour = darkText());
ui::InterfaceObjectLayout image(std::string identifier, const std::string& className, ns::Value frame,
                                std::optional<std::string> imageName = std::nullopt, bool hidden = false);
ui::InterfaceObjectLayout container(std::string identifier, ns::Value frame,
                                    std::vector<ui::InterfaceObjectLayout> children);
// A button of the class (a bordered or plain button's subclass) with its title.
ui::InterfaceObjectLayout button(std::string identifier, std::string className, ns::Value frame,
                                 std::string title);
ui::InterfaceObjectLayout toggle(std::string identifier, ns::Value frame, bool on = false);
// A page's view ("view"), 320 wide, in its colour, following the page's size.
ui::InterfaceObjectLayout pageView(double height, ns::Value background,
                                   std::vector<ui::InterfaceObjectLayout> children);

// The object with a tag added, for views that cells find by tag.
ui::InterfaceObjectLayout tagged(ui::InterfaceObjectLayout object, int tag);
// The object with an autoresizing mask added.
ui::InterfaceObjectLayout resizing(ui::InterfaceObjectLayout object, unsigned mask);
// The label showing the text from the start.
ui::InterfaceObjectLayout showing(ui::InterfaceObjectLayout object, std::string text);

}  // namespace zd_layout
