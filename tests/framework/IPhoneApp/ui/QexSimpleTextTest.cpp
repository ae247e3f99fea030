// QexSimpleText: line breaking (spaces, line feeds, "~", over-long words, a first word wider than
// the box), glyph quads and pen advances (missing glyphs, fixed-width digits centred), block and
// line alignment, lines below the box, wrapped dimensions and recolouring while drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/VyrGfx/VyrFont.h"
#include "framework/IPhoneApp/ui/QexSimpleText.h"
#include "tests/framework/IPhoneApp/ui/UiTestSupport.h"
#include "tests/support/TestFontDescription.h"

namespace {

using test_support::Glyph;

// 'A' and 'B' 10 wide, space 4, '1' 4 wide and '8' 8 wide; all 10 tall, hanging from the line top.
class QexSimpleTextTest : public ::testing::Test {
 protected:
  QexSimpleTextTest() {
    description.AddPage(0, {Glyph('A', 0, 0, 10, 10), Glyph('B', 10, 0, 20, 10), Glyph(' ', 0, 0, 0, 0, 0, 4),
                            Glyph('1', 20, 0, 24, 10), Glyph('8', 30, 0, 38, 10)});
    font = std::make_unique<VyrFont>(description.Get());
  }

  std::vector<std::string> Lines(const char* text, int width) {
    const VyrVector<VyrString> lines =
        QexSimpleText::SplitLines(text, QexSimpleText::GetLines(text, font.get(), width));
    return std::vector<std::string>(lines.begin(), lines.end());
  }

  // Builds `text` in `box` and returns the lines' vertices.
  std::vector<std::vector<JovVertex>> Layout(const char* text, const VyrVector3& size,
                                             const VyrVector3& alignment, float spacing = 12.0f) {
    JovObject::JovBox box;
    box.CalculateVertPosition(size);
    ui_test::RecordingRenderer renderer;
    VyrMatrix identity;
    layout.SetDirty();
    layout.Begin(font.get());
    layout.DrawStringInsideBounds(text, box, alignment, spacing, renderer, {identity, identity, identity});
    layout.End();
    std::vector<std::vector<JovVertex>> lines;
    for (const auto& call : *renderer.calls) lines.push_back(call.vertices);
    return lines;
  }

  test_support::TestFontDescription description;
  std::unique_ptr<VyrFont> font;
  QexSimpleText layout;
};

TEST_F(QexSimpleTextTest, BreaksLines) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"A B", 15, {"A", "B"}},
      {"A B", 100, {"A B"}},
      {"A\nB", 100, {"A", "B"}},
      {"A\r\n\nB", 100, {"A", "", "", "B"}},
      {"A~B", 15, {"A~B"}},           // "~" takes no width and breaks nothing
      {"AAAA B", 25, {"AAAA", "B"}},  // an over-long word overflows until the next space
      {"AAAA", 15, {"AAAA"}},         // even the first word: nothing before it is a break
      {"A A A A", 25, {"A A", "A A"}},
      {"", 10, {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.text << " in " << c.width;
}

TEST_F(QexSimpleTextTest, BuildsGlyphQuadsAndAdvancesThePen) {
  const auto lines = Layout("A Z~B", {100, 20, 0}, {0, 1, 0});
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].size(), 12u);  // 'A' and 'B'; the space, the missing 'Z' and "~" build nothing
  const JovVertex& a = lines[0][0];
  EXPECT_FLOAT_EQ(a.x, 0.0f);
  EXPECT_FLOAT_EQ(a.y, 20.0f);  // the line's top edge
  EXPECT_FLOAT_EQ(lines[0][1].y, 10.0f);
  EXPECT_FLOAT_EQ(lines[0][2].x, 10.0f);
  // 'B' starts after A (10), the space (4) and the missing glyph (6).
  EXPECT_FLOAT_EQ(lines[0][6].x, 20.0f);
  EXPECT_FLOAT_EQ(lines[0][6].u, 0.0f);  // the font's texture did not load: no coordinates
}

TEST_F(QexSimpleTextTest, CentresFixedWidthDigits) {
  font->SetFixedWidthDigits(true);
  const auto lines = Layout("18", {100, 20, 0}, {0, 1, 0});
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].size(), 12u);
  EXPECT_FLOAT_EQ(lines[0][0].x, 2.0f);  // '1' (4 wide) centred in an 8-wide cell
  EXPECT_FLOAT_EQ(lines[0][2].x, 6.0f);
  EXPECT_FLOAT_EQ(lines[0][6].x, 8.0f);  // '8' fills the next cell
}

TEST_F(QexSimpleTextTest, AlignsTheBlockAndEachLine) {
  struct Case {
    VyrVector3 alignment;
    float x, y;
  };
  const Case cases[] = {{{0, 1, 0}, 0, 50}, {{0.5f, 0.5f, 0}, 45, 31}, {{1, 0, 0}, 90, 12}};
  for (const Case& c : cases) {
    const auto lines = Layout("A", {100, 50, 0}, c.alignment);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FLOAT_EQ(lines[0][0].x, c.x) << c.alignment.x;
    EXPECT_FLOAT_EQ(lines[0][0].y, c.y) << c.alignment.y;
  }
  const auto two = Layout("AB\nA", {100, 50, 0}, {1, 1, 0});
  ASSERT_EQ(two.size(), 2u);
  EXPECT_FLOAT_EQ(two[0][0].x, 80.0f);
  EXPECT_FLOAT_EQ(two[1][0].x, 90.0f);
  EXPECT_FLOAT_EQ(two[1][0].y, 38.0f);
}

TEST_F(QexSimpleTextTest, LinesBelowTheBoxAreNotBuilt) {
  const auto lines = Layout("A\nA\nA\nA\nA\nA", {100, 30, 0}, {0, 1, 0});
  ASSERT_EQ(lines.size(), 3u);  // tops at 30, 18 and 6; the next would be at -6
  EXPECT_FLOAT_EQ(lines[2][0].y, 6.0f);
}

TEST_F(QexSimpleTextTest, WrappedDimensionsAndRecolouring) {
  JovObject::JovBox box;
  box.CalculateVertPosition({15, 100, 0});
  const VyrVector3 size = QexSimpleText::StringDimensions("A B", font.get(), box, 12.0f);
  EXPECT_FLOAT_EQ(size.x, 10.0f);
  EXPECT_FLOAT_EQ(size.y, 24.0f);
  const VyrVector3 clipped =
      QexSimpleText::StringDimensions("A\nA\nA\nA\nA\nA\nA\nA\nA\nA", font.get(), box, 12.0f);
  EXPECT_FLOAT_EQ(clipped.y, 100.0f);
  const VyrVector3 plain = QexSimpleText::StringDimensions("AB\nA", font.get());
  EXPECT_FLOAT_EQ(plain.x, 20.0f);
  EXPECT_FLOAT_EQ(plain.y, 20.0f);

  Layout("AB", {100, 20, 0}, {0, 1, 0});
  layout.Begin(font.get());
  layout.SetColour(VyrColour(0.25f, 0.5f, 0.75f, 1.0f));
  layout.End();
  for (const JovVertex& vertex : layout.GetLineData()[0].renderable.vertices)
    EXPECT_FLOAT_EQ(vertex.b, 0.75f);
  layout.SetColour(VyrColour(1, 1, 1, 1));  // not drawing: the vertices keep their colour
  EXPECT_FLOAT_EQ(layout.GetLineData()[0].renderable.vertices[0].b, 0.75f);
}

}  // namespace
