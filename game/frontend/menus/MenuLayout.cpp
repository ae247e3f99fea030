// MenuLayout: the placement helpers of the menus.
#include "game/frontend/menus/MenuLayout.h"

#include "engine/VyrCore/math/VyrMath.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "framework/IPhoneApp/ui/JovHelperFunctions.h"
#include "framework/IPhoneApp/ui/JovImage.h"
#include "framework/IPhoneApp/ui/JovLabel.h"

namespace MenuLayout {
namespace {

// Turns row numbers, levels and page corners into positions, alignments and sizes for the nodes of
// a 320-wide menu page, and creates the images and toggles that menus share. The placement
// functions keep no state and overwrite the node's earlier placement. Buttons and sub-headings
// take their height from one row formula, so both fit in the same list.
constexpr float kLevelHeight = 512.0f;
constexpr float kPageWidth = 320.0f;
constexpr float kButtonMargin = 128.0f;
constexpr float kButtonHeight = 36.0f;
constexpr float kButtonImageDrop = -10.75f;
constexpr float kSubHeadingImageDrop = -21.5f;

// Every child lands on the same spot, so a button's state images coincide. Children added after
// this call are not moved.
void MoveChildrenTo(JovObject* object, const VyrVector3& position) {
  for (int i = 0; i < object->GetNumberOfObjects(); ++i) object->GetObject(i)->SetPosition(position);
}

// The y of row `index` of a button list, `group` sub-headings down (before a helper's own offset).
float ListRowY(int index, int group) {
  // `index` counts sub-headings as rows too, but each of the `group` ones costs 20 where a button
  // row costs 43. Row 0 is at 290; index 2 with group 1 gives 290 - 43 - 20 = 227, against 204
  // with group 0.
  return 290.0f - 43.0f * static_cast<float>(index - group) - 20.0f * group;
}

}  // namespace

void PositionBackground(JovObject* object, int n) {
  object->SetAlignment(VyrVector3(0.5f, 0.0f, 0.0f));
  object->SetPosition(VyrVector3(160.0f, kLevelHeight * static_cast<float>(n), 0.0f));
}

void PositionButtonContainer(JovObject* object, float dy) {
  object->SetDimensions(VyrVector3(kPageWidth, 480.0f, 0.0f));
  object->SetPosition(VyrVector3(0.0f, kLevelHeight + dy, 0.0f));
  object->SetRotation(VyrVector3(0.0f, 0.0f, MENU_ROTATION));
  object->SetAlignment(VyrVector3(0.0f, 1.0f, 0.0f));
}

void PositionHeading(JovObject* object) {
  object->SetPosition(VyrVector3(kPageWidth, kLevelHeight, 0.0f));
  object->SetAlignment(VyrVector3(1.0f, 1.0f, 0.0f));
}

void PositionFooter(JovObject* object) {
  object->SetAlignment(VyrVector3(1.0f, 0.0f, 0.0f));
  object->SetPosition(VyrVector3(kPageWidth, 0.0f, 0.0f));
}

void PositionMenuButton(JovObject* button, int index, float width, int group, float offset) {
  const float y = ListRowY(index, group) + 10.75f + offset;
  button->SetPosition(VyrVector3(0.0f, y, 0.0f));
  // Width 100 gives 128 / 228, so the box runs from x -128 to 100. Its height of 36 leaves 7
  // between rows 43 apart.
  button->SetAlignment(VyrVector3(kButtonMargin / (width + kButtonMargin), 0.5f, 0.0f));
  button->SetDimensions(VyrVector3(width + kButtonMargin, kButtonHeight, 0.0f));
  MoveChildrenTo(button, VyrVector3(0.0f, kButtonImageDrop, 0.0f));
}

void PositionSubHeading(JovObject* object, int index, int group, float x) {
  object->SetPosition(VyrVector3(x, ListRowY(index, group) + 23.5f, 0.0f));
  object->SetAlignment(VyrVector3(0.5f, 0.5f, 0.0f));
  MoveChildrenTo(object, VyrVector3(0.0f, kSubHeadingImageDrop, 0.0f));
}

void PositionToBaseLine(JovObject* object, const VyrVector3& offset) {
  // The size feeds the position, so the dimensions must be set before this call. A 100 by 40 node
  // with no offset goes to (180, 20): left edge at x 130, bottom at 0.
  const VyrVector3& size = object->GetDimensions();
  object->SetAlignment(VyrVector3(0.5f, 0.5f, 0.0f));
  object->SetPosition(VyrVector3(130.0f + size.x / 2.0f + offset.x, size.y / 2.0f + offset.y, 0.0f));
}

void PositionQuoteText(JovLabel* label) {
  label->SetDimensions(VyrVector3(220.0f, 480.0f, 0.0f));
  label->SetAlignment(VyrVector3(0.5f, 0.5f, 0.0f));
  label->SetPosition(VyrVector3(160.0f, 260.0f, 0.0f));
  label->SetTextAlignment(VyrVector3(0.5f, 0.5f, 0.0f));
  label->SetLineSpacing(20.0f);
}

JovImage* CreateRandomOverlay(int n) {
  const int overlay = n > 0 ? n : VyrMath::RandInt(3) + 1;
  return new JovImage(VyrString(0, "mm_overlay_%02d", overlay));
}

JovImage* CreateRandomBlurb(float y, int n) {
  const int blurb = n >= 1 ? n : VyrMath::RandInt(9) + 1;
  auto* image = new JovImage(VyrString(0, "mm_blurb%02d", blurb));
  image->SetAlignment(VyrVector3(0.0f, 0.0f, 0.0f));
  image->SetPosition(VyrVector3(0.0f, y, 0.0f));
  return image;
}

JovObject* CreateToggle(const char* first, const char* second, JovObjectDelegate* delegate, int id,
                        int initial_index) {
  VyrVector<VyrString> images;
  images.push_back(first);
  images.push_back(second);
  return JovHelperFunctions::CreateToggleButton(images, delegate, id, initial_index);
}

}  // namespace MenuLayout
