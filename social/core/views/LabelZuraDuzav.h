// LabelZuraDuzav: the label presets of the dashboard's look. Each returns a new label with a zero
// frame, the preset's system font and a grey text colour (whites given as fractions of 255).
//   title text 14 bold 89; explanation 12 regular 89; headline 18 bold 89; small text 12 bold 89;
//   table subtext 1 12 bold 119; table subtext 2 12 italic 119; table item with subtext 14 bold 89;
//   table item 16 bold 89; table header 17 bold 231 with a white 134 shadow offset (0, 1).
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/text/Label.h"

namespace LabelZuraDuzav {

ns::Ref<ui::Label> labelForTitleText();
ns::Ref<ui::Label> labelForExplanationText();
ns::Ref<ui::Label> labelForHeadlineText();
ns::Ref<ui::Label> labelForSmallText();
ns::Ref<ui::Label> labelForTableSubtext1();
ns::Ref<ui::Label> labelForTableSubtext2();
ns::Ref<ui::Label> labelForTableItemWithSubtext();
ns::Ref<ui::Label> labelForTableItem();
ns::Ref<ui::Label> labelForTableHeader();

}  // namespace LabelZuraDuzav
