// UIStatsUtility: list layout of the statistics, help and text pages.
#include "game/frontend/menus/UIStatsUtility.h"

#include "framework/IPhoneApp/ui/JovImage.h"
#include "framework/IPhoneApp/ui/JovLabel.h"
#include "game/frontend/menus/MenuLayout.h"

namespace UIStatsUtility {
namespace {

// Fills a container with labels and images laid out as lists. LoadStatistics and LoadText share
// one scheme: y adds up the heights used so far, each new row is placed at -y, and LiftChildren
// finally moves the new children up together, because the total height is known only after the
// last label has been measured. LoadStatistics can refill its rows on a later call, while LoadText
// appends new blocks each time. CreateTextViewer adds the fixed decoration of a text page.
constexpr float kTextSize = 20.0f;
constexpr float kRowGap = 15.0f;
// Must equal the number of objects LoadStatistics adds per row, since row r is found again at
// child index 3 * r.
constexpr int kObjectsPerRow = 3;

// The static empty string outlives the call, so a reference to it is valid for the caller when the
// list is too short.
const VyrString& EntryOrEmpty(const VyrVector<VyrString>& entries, std::size_t index) {
  static const VyrString kEmpty;
  return index < entries.size() ? entries[index] : kEmpty;
}

// Lifts the children from `first` on by `distance`, so that a list hung down from 0 starts at the
// top of its container.
void LiftChildren(JovObject* container, int first, float distance) {
  for (int i = first; i < container->GetNumberOfObjects(); ++i) {
    JovObject* child = container->GetObject(i);
    const VyrVector3& position = child->GetPosition();
    child->SetPosition(VyrVector3(position.x, position.y + distance, position.z));
  }
}

JovLabel* AddLabel(JovObject* parent, const VyrString& text, const VyrString& font,
                   const VyrVector3& position, const VyrVector3& dimensions, const VyrVector3& alignment,
                   const VyrVector3& text_alignment) {
  auto* label = new JovLabel(text, font, kTextSize, true);
  label->SetPosition(position);
  label->SetDimensions(dimensions);
  label->SetAlignment(alignment);
  label->SetTextAlignment(text_alignment);
  parent->AddObject(label);
  return label;
}

}  // namespace

float LoadStatistics(JovObject* container, const VyrVector<VyrString>& names,
                     const VyrVector<VyrString>& values, const VyrString& font) {
  // The column line, 8 right of the middle. In a container 320 wide x is 168: the name's box runs
  // from 20 to 162 and the value's box starts at 180.
  const float x = 8.0f + container->GetDimensions().x / 2.0f;
  float y = 0.0f;
  const int first_new_child = container->GetNumberOfObjects();
  for (std::size_t row = 0; row < names.size(); ++row) {
    const int first = static_cast<int>(row) * kObjectsPerRow;
    auto* key = dynamic_cast<JovLabel*>(container->GetObject(first));
    auto* value = dynamic_cast<JovLabel*>(container->GetObject(first + 1));
    // A row is reused only if all three of its objects were there before this call. With 6
    // children at entry, row 1 passes (3 + 3 <= 6) and row 2 (6 + 3) is added. Rows are looked up
    // from index 0, so refilling needs them to be the container's first children.
    if (key != nullptr && value != nullptr && first + kObjectsPerRow <= first_new_child) {
      key->SetText(names[row]);
      value->SetText(EntryOrEmpty(values, row));
    } else {
      key = AddLabel(container, names[row], font, VyrVector3(20.0f, 12.0f - y, 0.0f),
                     VyrVector3(x - 26.0f, 30.0f, 0.0f), VyrVector3(0.0f, 1.0f, 0.0f),
                     VyrVector3(1.0f, 1.0f, 0.0f));
      AddLabel(container, EntryOrEmpty(values, row), font, VyrVector3(x + 12.0f, 12.0f - y, 0.0f),
               VyrVector3(x - 68.0f, 30.0f, 0.0f), VyrVector3(0.0f, 1.0f, 0.0f),
               VyrVector3(0.0f, 1.0f, 0.0f));
      auto* separator = new JovImage("rm_dots");
      separator->SetPosition(VyrVector3(x, -y, 0.0f));
      container->AddObject(separator);
    }
    // The name's rendered height alone sets the step to the next row; a taller value does not
    // widen it.
    y += key->GetRenderDimensions().y + kRowGap;
  }
  // Reused rows stay where they are, as they were lifted when made. Three new rows 20 high give y
  // 105 and a lift of 90, which puts the separators at 90, 55 and 20. The returned height still
  // includes the last gap. An empty list moves nothing and returns 0.
  LiftChildren(container, first_new_child, y - kRowGap);
  return y;
}

float LoadText(JovObject* container, const VyrVector<VyrString>& headings,
               const VyrVector<VyrString>& texts) {
  float y = 0.0f;
  const int first_new_child = container->GetNumberOfObjects();
  for (std::size_t block = 0; block < headings.size(); ++block) {
    JovLabel* heading =
        AddLabel(container, headings[block], "zubnfo", VyrVector3(20.0f, -y, 0.0f),
                 VyrVector3(220.0f, 20.0f, 0.0f), VyrVector3(0.0f, 1.0f, 0.0f), VyrVector3(0.0f, 1.0f, 0.0f));
    // The text hangs from the heading's bottom edge.
    JovLabel* text = AddLabel(heading, EntryOrEmpty(texts, block), "zubcrsm", VyrVector3(0.0f, 0.0f, 0.0f),
                              VyrVector3(220.0f, 480.0f, 0.0f), VyrVector3(0.0f, 1.0f, 0.0f),
                              VyrVector3(0.0f, 1.0f, 0.0f));
    // The text is the heading's child, so its height has to be added here, and lifting the heading
    // carries it along.
    y += heading->GetRenderDimensions().y + text->GetRenderDimensions().y + kRowGap;
  }
  LiftChildren(container, first_new_child, y - kRowGap);
  return y;
}

void CreateTextViewer(JovObject* container, const VyrString& heading_image, float width) {
  auto* top = new JovImage("cm_bg_top");
  // Anchored by its top edge at y 512, as the other is by its bottom edge at y 0, so neither
  // position depends on the image's height.
  top->SetAlignment(VyrVector3(0.5f, 1.0f, 0.0f));
  top->SetPosition(VyrVector3(width / 2.0f, 512.0f, 0.0f));
  container->AddObject(top);
  auto* bottom = new JovImage("cm_bg_bottom");
  bottom->SetAlignment(VyrVector3(0.5f, 0.0f, 0.0f));
  bottom->SetPosition(VyrVector3(width / 2.0f, 0.0f, 0.0f));
  container->AddObject(bottom);
  auto* heading = new JovImage(heading_image);
  MenuLayout::PositionHeading(heading);
  container->AddObject(heading);
  container->AddObject(MenuLayout::CreateRandomBlurb(0.0f, -1));
}

}  // namespace UIStatsUtility
