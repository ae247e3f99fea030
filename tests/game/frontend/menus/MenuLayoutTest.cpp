// The menu layout helpers: placements computed from the layout rules, a panel turned by the menu
// rotation about its alignment point, and the random overlay and blurb choices.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/VyrCore/math/VyrMath.h"
#include "framework/IPhoneApp/ui/JovImage.h"
#include "framework/IPhoneApp/ui/JovLabel.h"
#include "game/frontend/menus/MenuLayout.h"
#include "tests/game/frontend/menus/MenuTestSupport.h"

namespace {

using menu_test::ImageName;
using menu_test::MenuTest;
using menu_test::Transform;

// Adds nothing of its own; MenuTest's SetUp checks that the game context has started before any
// image or label is made.
class MenuLayoutTest : public MenuTest {};

// Compares by component with a small tolerance, as the expected values are computed in floating
// point. The last argument names the vector in the failure message.
void ExpectVector(const VyrVector3& actual, const VyrVector3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST_F(MenuLayoutTest, HelpersPlaceAsTheLayoutRulesSay) {
  struct Case {
    const char* name;
    // A std::function lets helpers with different parameters share one table: each lambda fixes
    // the arguments and leaves just the node open.
    std::function<void(JovObject*)> place;
    VyrVector3 position;
    VyrVector3 alignment;
    VyrVector3 dimensions;  // (-1, -1, -1): left as the 40 by 20 the node started with
    float rotation;
  };
  // No expected size in the table is negative, so a negative x can mark the rows whose helper must
  // leave the size alone.
  const VyrVector3 kKept(-1.0f, -1.0f, -1.0f);
  // A button is 128 plus the given width, and its alignment point stays 128 from the left edge: 92
  // gives 220 and 128 / 220, 125 gives 253 and 128 / 253. Group 1 takes one row off the count and
  // adds a gap of 20, so its buttons stand 43 - 20 = 23 higher than the same row in group 0. The
  // container's 539 is 512 + 27.
  const Case cases[] = {
      {"background 0",
       [](JovObject* o) { MenuLayout::PositionBackground(o, 0); },
       {160, 0, 0},
       {0.5f, 0, 0},
       kKept,
       0},
      {"background -2",
       [](JovObject* o) { MenuLayout::PositionBackground(o, -2); },
       {160, -1024, 0},
       {0.5f, 0, 0},
       kKept,
       0},
      {"container dy 27",
       [](JovObject* o) { MenuLayout::PositionButtonContainer(o, 27); },
       {0, 539, 0},
       {0, 1, 0},
       {320, 480, 0},
       MENU_ROTATION},
      {"heading", [](JovObject* o) { MenuLayout::PositionHeading(o); }, {320, 512, 0}, {1, 1, 0}, kKept, 0},
      {"footer", [](JovObject* o) { MenuLayout::PositionFooter(o); }, {320, 0, 0}, {1, 0, 0}, kKept, 0},
      // 290 - 43 * 3 + 10.75
      {"button row 3",
       [](JovObject* o) { MenuLayout::PositionMenuButton(o, 3, 92, 0, 0); },
       {0, 171.75f, 0},
       {128.0f / 220.0f, 0.5f, 0},
       {220, 36, 0},
       0},
      // 290 - 43 * (3 - 1) - 20 + 10.75 - 3
      {"button row 3, group 1, offset -3",
       [](JovObject* o) { MenuLayout::PositionMenuButton(o, 3, 125, 1, -3); },
       {0, 191.75f, 0},
       {128.0f / 253.0f, 0.5f, 0},
       {253, 36, 0},
       0},
      // 290 - 43 * (3 - 1) - 20 + 23.5
      {"sub-heading row 3, group 1",
       [](JovObject* o) { MenuLayout::PositionSubHeading(o, 3, 1, -12); },
       {-12, 207.5f, 0},
       {0.5f, 0.5f, 0},
       kKept,
       0},
      // 130 + 40 / 2 + 5, 20 / 2 - 27
      {"base line",
       [](JovObject* o) { MenuLayout::PositionToBaseLine(o, VyrVector3(5, -27, 0)); },
       {155, -17, 0},
       {0.5f, 0.5f, 0},
       kKept,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JovObject node;
    node.SetDimensions(VyrVector3(40, 20, 0));
    // Gives the helpers that also move a node's children a child to work on.
    auto* child = new JovObject();
    child->SetPosition(VyrVector3(7, 7, 0));
    node.AddObject(child);
    c.place(&node);
    ExpectVector(node.GetPosition(), c.position, "position");
    ExpectVector(node.GetAlignment(), c.alignment, "alignment");
    ExpectVector(node.GetDimensions(), c.dimensions.x < 0 ? VyrVector3(40, 20, 0) : c.dimensions,
                 "dimensions");
    EXPECT_NEAR(node.GetRotation().z, c.rotation, 1e-6f);
  }
}

// A button is raised 10.75 above its row and its images are lowered by the same amount, so in row
// 0 the button is at 300.75 and the images are back at 290. A sub-heading goes up 23.5 and its
// image down 21.5, which leaves the image 2 above the row. Both children of the button are checked
// because the offset applies to more than the first.
TEST_F(MenuLayoutTest, ButtonAndSubHeadingImagesDropBelowTheirRow) {
  JovObject button;
  for (int i = 0; i < 2; ++i) button.AddObject(new JovObject());
  MenuLayout::PositionMenuButton(&button, 0, 90, 0, 0);
  for (int i = 0; i < 2; ++i)
    ExpectVector(button.GetObject(i)->GetPosition(), VyrVector3(0, -10.75f, 0), "image");
  JovObject sub_heading;
  sub_heading.AddObject(new JovObject());
  MenuLayout::PositionSubHeading(&sub_heading, 1, 0, 0);
  ExpectVector(sub_heading.GetObject(0)->GetPosition(), VyrVector3(0, -21.5f, 0), "image");
}

TEST_F(MenuLayoutTest, AContainerTurnsAboutItsTopLeftCorner) {
  JovObject container;
  MenuLayout::PositionButtonContainer(&container, 0);
  // A tick of zero length brings the absolute transform up to date without letting time pass. It
  // must come after the placing and before the transform is read.
  container.Tick(0);
  const VyrMatrix& transform = container.GetAbsoluteTransform();
  // The alignment point stays put; the top edge turns up towards the right (y up, anticlockwise).
  ExpectVector(Transform(transform, VyrVector3(0, 480, 0)), VyrVector3(0, 512, 0), "top left");
  // Unturned, this corner would be at (320, 512) and the bottom left one at (0, 32). The turn
  // keeps their distances of 320 and 480 from the fixed corner and changes just the direction.
  ExpectVector(Transform(transform, VyrVector3(320, 480, 0)),
               VyrVector3(320 * std::cos(MENU_ROTATION), 512 + 320 * std::sin(MENU_ROTATION), 0),
               "top right");
  ExpectVector(Transform(transform, VyrVector3(0, 0, 0)),
               VyrVector3(480 * std::sin(MENU_ROTATION), 512 - 480 * std::cos(MENU_ROTATION), 0),
               "bottom left");
}

TEST_F(MenuLayoutTest, QuoteTextIsCentredInItsBox) {
  JovLabel label("[ID_QUOTE_1]", "zubqc", 20, true);
  MenuLayout::PositionQuoteText(&label);
  ExpectVector(label.GetDimensions(), VyrVector3(220, 480, 0), "dimensions");
  // The position is the centre of the 220 by 480 box because the alignment is one half both ways,
  // so the box spans 50 to 270 across and 20 to 500 upwards.
  ExpectVector(label.GetPosition(), VyrVector3(160, 260, 0), "position");
  ExpectVector(label.GetAlignment(), VyrVector3(0.5f, 0.5f, 0), "alignment");
  ExpectVector(label.GetTextAlignment(), VyrVector3(0.5f, 0.5f, 0), "text alignment");
  EXPECT_EQ(label.GetLineSpacing(), 20.0f);
}

// 0 asks for a random overlay and -1 for a random blurb, while other numbers are used as given and
// written with two digits, so 9 becomes mm_blurb09. The first argument of CreateRandomBlurb is its
// height.
TEST_F(MenuLayoutTest, OverlayAndBlurbTakeTheGivenNumberOrARandomOne) {
  EXPECT_EQ(ImageName(std::unique_ptr<JovImage>(MenuLayout::CreateRandomOverlay(2)).get()), "mm_overlay_02");
  EXPECT_EQ(ImageName(std::unique_ptr<JovImage>(MenuLayout::CreateRandomBlurb(0, 9)).get()), "mm_blurb09");
  const std::unique_ptr<JovImage> blurb(MenuLayout::CreateRandomBlurb(1024, 1));
  ExpectVector(blurb->GetPosition(), VyrVector3(0, 1024, 0), "blurb position");
  ExpectVector(blurb->GetAlignment(), VyrVector3(0, 0, 0), "blurb alignment");

  // The random draws come from the engine's generator, so a seed repeats them.
  VyrMath::SeedRand(7);
  // The expected numbers are drawn in the order in which the helpers are called below, overlay
  // first and then blurb. After the second SeedRand the same sequence repeats, so a helper that
  // drew an extra number, or a swapped order, would break the match.
  const int first_overlay = VyrMath::RandInt(3) + 1;
  const int first_blurb = VyrMath::RandInt(9) + 1;
  VyrMath::SeedRand(7);
  EXPECT_EQ(ImageName(std::unique_ptr<JovImage>(MenuLayout::CreateRandomOverlay(0)).get()),
            VyrString(0, "mm_overlay_%02d", first_overlay).c_str());
  EXPECT_EQ(ImageName(std::unique_ptr<JovImage>(MenuLayout::CreateRandomBlurb(0, -1)).get()),
            VyrString(0, "mm_blurb%02d", first_blurb).c_str());
}

}  // namespace
