// JovLabel: size from the text in its font, line spacing, position snapped to whole units when
// drawn, translated texts, and a font that is missing (kept, or nothing drawn and measured).
#include <gtest/gtest.h>

#include "engine/VyrLocale/VyrGlobalTranslationManager.h"
#include "engine/VyrLocale/VyrTranslator.h"
#include "framework/IPhoneApp/ui/JovLabel.h"
#include "tests/framework/IPhoneApp/ui/UiTestSupport.h"

namespace {

class JovLabelTest : public ui_test::UiTest {};

TEST_F(JovLabelTest, MeasuresItsTextAndSnapsWhenDrawn) {
  JovLabel label("AB\nA", "gfx_test", 20.0f, false);
  EXPECT_FLOAT_EQ(label.GetDimensions().x, 20.0f);
  EXPECT_FLOAT_EQ(label.GetDimensions().y, 28.0f);
  EXPECT_FLOAT_EQ(label.GetLineSpacing(), 14.0f);  // the font's tallest glyph
  label.SetPosition({10.4f, 20.6f, 0});
  label.Tick(0.0f);
  JovObject::JovDrawTraversalState state;
  label.Draw(state);
  EXPECT_FLOAT_EQ(label.GetAbsoluteTransform().m[12], 10.0f);
  EXPECT_FLOAT_EQ(label.GetAbsoluteTransform().m[13], 21.0f);
  ASSERT_EQ(calls->size(), 2u);  // one renderable per line
  EXPECT_EQ((*calls)[0].vertices.size(), 12u);
  EXPECT_FLOAT_EQ((*calls)[0].model.m[13], 21.0f);
  const VyrVector3 wrapped = label.GetRenderDimensions();
  EXPECT_FLOAT_EQ(wrapped.x, 20.0f);
  EXPECT_FLOAT_EQ(wrapped.y, 28.0f);
}

// Answers every key of its list with one text.
class FixedTranslator : public VyrTranslator {
 public:
  bool Translate(const VyrString&, VyrString& result) override {
    result = "AB";
    return true;
  }
};

TEST_F(JovLabelTest, TranslatedLabelsExpandTheirTokens) {
  VyrGlobalTranslationManager manager;
  manager.AddTranslator("ID", new FixedTranslator());
  JovLabel translated("[ID_TITLE] A", "gfx_test", 20.0f, true);
  JovLabel plain("[ID_TITLE] A", "gfx_test", 20.0f, false);
  EXPECT_EQ(std::string(translated.GetText()), "AB A");
  EXPECT_EQ(std::string(plain.GetText()), "[ID_TITLE] A");
  translated.SetText("[ID_OTHER]");
  EXPECT_EQ(std::string(translated.GetText()), "AB");
}

TEST_F(JovLabelTest, AMissingFontKeepsThePreviousOneOrDrawsNothing) {
  JovLabel label("AB", "gfx_test", 20.0f, false);
  VyrFont* font = label.GetFont();
  label.SetFont("no_such_font", 20.0f);
  EXPECT_EQ(label.GetFont(), font);
  EXPECT_TRUE(log.Logged("no_such_font"));

  JovLabel orphan("AB", "no_such_font", 20.0f, false);
  EXPECT_EQ(orphan.GetFont(), nullptr);
  EXPECT_FLOAT_EQ(orphan.GetDimensions().x, 0.0f);
  EXPECT_FLOAT_EQ(orphan.GetRenderDimensions().x, 0.0f);
  JovObject::JovDrawTraversalState state;
  log.lines().clear();
  orphan.Draw(state);
  orphan.Draw(state);
  EXPECT_TRUE(calls->empty());
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
