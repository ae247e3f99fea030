// The builders of buttons and toggle buttons: their images in order, their size, and the behaviour
// they get (delegate, id, initial state).
#include <gtest/gtest.h>

#include <memory>

#include "framework/IPhoneApp/ui/JovHelperFunctions.h"
#include "framework/IPhoneApp/ui/JovImage.h"
#include "framework/IPhoneApp/ui/JovObjectDelegate.h"
#include "framework/IPhoneApp/widgets/JovButtonBehaviour.h"
#include "framework/IPhoneApp/widgets/JovToggleBehaviour.h"
#include "tests/framework/IPhoneApp/ui/UiTestSupport.h"

namespace {

using ui_test::SizedTexture;

// Both callbacks are empty because these tests check only which delegate the behaviours hold, by
// comparing its address, and never press a button.
class SilentDelegate : public JovObjectDelegate {
 public:
  void ButtonPressed(int) override {}
  void ButtonReleased(int) override {}
};

class JovBuildersTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Later code finds these textures by name alone, so the pointers are not kept. The arguments
    // are the name, the pixel width and height, and the scale that divides pixels into points.
    new SizedTexture("up", 120, 44, 1.0f);
    new SizedTexture("down", 100, 40, 1.0f);
    // At scale 2 the 40 pixels make 20 points, while the other two states are 80 and 60 wide, so a
    // width check tells which state gave the toggle its size.
    new SizedTexture("state_a", 40, 40, 2.0f);
    new SizedTexture("state_b", 80, 80, 1.0f);
    new SizedTexture("state_c", 60, 60, 1.0f);
  }
  SilentDelegate delegate;
};

// A null child, a child that is not an image and an image without a texture all give an empty
// name, so a wrong child fails the comparison instead of crashing the test.
VyrString TextureName(JovObject* image) {
  auto* as_image = dynamic_cast<JovImage*>(image);
  return as_image != nullptr && as_image->GetTexture() != nullptr ? as_image->GetTexture()->GetObjectName() : "";
}

TEST_F(JovBuildersTest, ButtonHasItsNormalImageFirstAndItsSize) {
  // The pressed image is named before the normal one, yet the checks below expect the normal one
  // as child 0 and its 120 by 44 as the button's size.
  std::unique_ptr<JovObject> button(JovHelperFunctions::CreateButton("down", "up", &delegate, 7));
  ASSERT_EQ(button->GetNumberOfObjects(), 2);
  EXPECT_EQ(TextureName(button->GetObject(0)), "up");
  EXPECT_EQ(TextureName(button->GetObject(1)), "down");
  EXPECT_FLOAT_EQ(button->GetDimensions().x, 120);
  EXPECT_FLOAT_EQ(button->GetDimensions().y, 44);
  ASSERT_EQ(button->GetNumberOfBehaviours(), 1);
  auto* behaviour = dynamic_cast<JovButtonBehaviour*>(button->GetBehaviour(0));
  ASSERT_NE(behaviour, nullptr);
  EXPECT_EQ(behaviour->GetButtonID(), 7);
  EXPECT_EQ(behaviour->GetDelegate(), &delegate);
  EXPECT_FALSE(behaviour->IsActive());
}

TEST_F(JovBuildersTest, ToggleShowsOnlyItsInitialStateAndTakesTheFirstStatesSize) {
  VyrVector<VyrString> states;
  for (const char* name : {"state_a", "state_b", "state_c"}) states.push_back(name);
  std::unique_ptr<JovObject> toggle(JovHelperFunctions::CreateToggleButton(states, &delegate, 3, 1));
  ASSERT_EQ(toggle->GetNumberOfObjects(), 3);
  EXPECT_EQ(TextureName(toggle->GetObject(0)), "state_a");
  EXPECT_EQ(TextureName(toggle->GetObject(2)), "state_c");
  // 40 pixels at scale 2 give 20, taken from state 0 even though state 1, 80 wide, is the one
  // showing.
  EXPECT_FLOAT_EQ(toggle->GetDimensions().x, 20);
  EXPECT_FALSE(toggle->GetObject(0)->IsVisible());
  EXPECT_TRUE(toggle->GetObject(1)->IsVisible());
  EXPECT_FALSE(toggle->GetObject(2)->IsVisible());
  auto* behaviour = dynamic_cast<JovToggleBehaviour*>(toggle->GetBehaviour(0));
  ASSERT_NE(behaviour, nullptr);
  EXPECT_EQ(behaviour->GetToggle(), 1);
  EXPECT_EQ(behaviour->GetButtonID(), 3);
  // With three states, 5 wraps to 5 - 3 = 2. Visibility must follow within the call itself, since
  // no tick runs before the checks.
  behaviour->SetToggle(5);  // wraps
  EXPECT_EQ(behaviour->GetToggle(), 2);
  EXPECT_FALSE(toggle->GetObject(1)->IsVisible());
  EXPECT_TRUE(toggle->GetObject(2)->IsVisible());
}

}  // namespace
