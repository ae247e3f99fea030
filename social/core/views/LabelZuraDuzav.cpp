// Label presets.
#include "social/core/views/LabelZuraDuzav.h"

namespace LabelZuraDuzav {
namespace {

// Makes ready-styled labels from a font and a grey level given on a scale of 0 to 255. The level
// becomes an opaque colour with three equal parts: 89 gives 89 / 255, about 0.35.
ui::Colour grey(double whiteOf255) {
  double white = whiteOf255 / 255.0;
  return ui::Colour{white, white, white, 1.0};
}

ns::Ref<ui::Label> label(ui::Font font, double whiteOf255) {
  // The frame starts empty, so the caller has to size the label before it can show.
  ns::Ref<ui::Label> made = ns::make<ui::Label>(ui::Rect{});
  made->setFont(font);
  made->setTextColour(grey(whiteOf255));
  return made;
}

}  // namespace

ns::Ref<ui::Label> labelForTitleText() { return label(ui::Font::boldSystemFont(14), 89); }
ns::Ref<ui::Label> labelForExplanationText() { return label(ui::Font::systemFont(12), 89); }
ns::Ref<ui::Label> labelForHeadlineText() { return label(ui::Font::boldSystemFont(18), 89); }
ns::Ref<ui::Label> labelForSmallText() { return label(ui::Font::boldSystemFont(12), 89); }
ns::Ref<ui::Label> labelForTableSubtext1() { return label(ui::Font::boldSystemFont(12), 119); }
ns::Ref<ui::Label> labelForTableSubtext2() { return label(ui::Font::italicSystemFont(12), 119); }
ns::Ref<ui::Label> labelForTableItemWithSubtext() { return label(ui::Font::boldSystemFont(14), 89); }
ns::Ref<ui::Label> labelForTableItem() { return label(ui::Font::boldSystemFont(16), 89); }

ns::Ref<ui::Label> labelForTableHeader() {
  ns::Ref<ui::Label> header = label(ui::Font::boldSystemFont(17), 231);
  // The header is the one preset with a shadow: text at 231, about 0.91, over a darker 134, about
  // 0.53.
  header->setShadowColour(grey(134));
  header->setShadowOffset(ui::Size{0, 1});
  return header;
}

}  // namespace LabelZuraDuzav
