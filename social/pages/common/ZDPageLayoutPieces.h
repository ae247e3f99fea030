// The pieces only the dashboard pages' interface layouts are written with: a table cell's root and
// header, a form's field and button and a form page's scrolling view (the generic ones are below).
#pragma once

#include <string>
#include <vector>

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "social/dashboard/core/ZDLayoutPieces.h"

namespace zd_layout {

// A cell of the class, 320 wide, whose reuse identifier is its short name.
ui::InterfaceObjectLayout cellRoot(const std::string& className, const std::string& shortName, double height,
                                   std::vector<ui::InterfaceObjectLayout> children);
// A table header's clear root view, 320 wide and as wide as its page.
ui::InterfaceObjectLayout headerView(double height, std::vector<ui::InterfaceObjectLayout> children);
// A text that wraps over the lines it needs and follows the page's width, showing the text.
ui::InterfaceObjectLayout wrappingText(std::string identifier, ns::Value frame, double size, bool bold,
                                       std::string text, ns::Value textColour = darkText());
// A form's white text field with a rounded border, from x 20 to 300 and 31 high, following the width.
ui::InterfaceObjectLayout formField(std::string identifier, int tag, double y, std::string placeholder,
                                    bool secure);
// A form's green button, from x 40 to 280 and 37 high.
ui::InterfaceObjectLayout greenButton(std::string identifier, double y, std::string title);
// A form page's view ("view"), 320 wide, in its colour, holding the content in one clear scroll view
// ("scroll"); both follow the page's size.
ui::InterfaceObjectLayout scrollingPageView(double height, ns::Value background,
                                            std::vector<ui::InterfaceObjectLayout> content);

// A header controller class made over its view layout (name + suffix), and the controller file
// that holds the header and its link (ownerOutlet, none when null) to the owning page.
template <typename Header>
ui::ClassDescription& registerHeaderClass(const std::string& name, const std::string& suffix,
                                          const char* ownerOutlet) {
  const std::string viewLayout = name + suffix;
  const std::string className = "ZD" + name + "Controller";
  ui::ClassDescription& header = ui::ClassRegistry::registerClass<Header>(className, "UIViewController");
  header.make = [viewLayout] { return ns::Ref<ns::Object>(ns::make<Header>(viewLayout)); };
  std::vector<ui::InterfaceOutlet> links;
  if (ownerOutlet != nullptr) links.push_back({"header", ownerOutlet, ui::InterfaceFiles::kOwner});
  ui::InterfaceFiles::registerLayout(
      name + "Controller" + suffix,
      ui::InterfaceLayout{{{"header", className, {}, {}}}, std::move(links), {}});
  return header;
}

}  // namespace zd_layout
