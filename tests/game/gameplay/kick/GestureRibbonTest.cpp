// The stroke ribbon as numbers: which samples a time picks, how they are thinned, and the strip
// laid along them, on the demonstration kicks and small hand-made paths.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/gameplay/kick/GestureDisplay.h"
#include "game/gameplay/kick/GestureRibbon.h"

namespace {

constexpr float kEps = 1e-4f;

float Distance(const VyrVector2& a, const VyrVector2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The last point of the demonstration kick, stretched as playback stretches it.
float EndTime(const QexGesture& gesture) { return gesture.GetPointTime(gesture.GetNumPoints() - 1); }

TEST(GestureRibbonTest, NoTimeAfterTheFirstPointDrawsNothing) {
  const auto kick = GestureDisplay::CreateExampleKick(0);
  for (float time : {-1.0f, 0.0f}) {
    const GestureRibbon ribbon = GestureRibbon::Build(*kick, time);
    EXPECT_TRUE(ribbon.GetSamples().empty()) << time;
    EXPECT_FALSE(ribbon.IsDrawable()) << time;
    EXPECT_EQ(ribbon.GetVertexCount(), 0);
  }
}

TEST(GestureRibbonTest, ExampleKicksKeepTheirPointsWithStretchedTimes) {
  const auto kick = GestureDisplay::CreateExampleKick(1);
  ASSERT_EQ(kick->GetNumPoints(), 23);
  EXPECT_EQ(kick->GetPoint(4), VyrVector2(174, 133));
  EXPECT_NEAR(kick->GetPointTime(22), 0.8631f * 1.35f, kEps);
  EXPECT_EQ(GestureDisplay::CreateExampleKick(6)->GetNumPoints(), 0);
}

TEST(GestureRibbonTest, TheRibbonGrowsFromTheFirstPointThenTrailsThirtyFiveHundredthsBehind) {
  const auto kick = GestureDisplay::CreateExampleKick(3);
  // Early on every 0.025 s back to the first point gives a sample.
  for (float time : {0.01f, 0.06f, 0.21f, 0.34f}) {
    const GestureRibbon ribbon = GestureRibbon::Build(*kick, time);
    const auto expected = static_cast<std::size_t>(std::ceil(time / GestureRibbon::kSampleInterval - kEps));
    EXPECT_EQ(ribbon.GetSamples().size(), expected) << time;
  }
  // Later 15 samples reach back 0.35 s: the oldest lies where the finger was then.
  const float time = 0.6f;
  const GestureRibbon ribbon = GestureRibbon::Build(*kick, time);
  ASSERT_EQ(ribbon.GetSamples().size(), 15u);
  const auto segment_at = [&kick](float t) {
    int i = 0;
    while (kick->GetPointTime(i + 1) < t) ++i;
    return i;
  };
  for (float t : {time, time - 0.35f}) {
    const int i = segment_at(t);
    const float u = (t - kick->GetPointTime(i)) / (kick->GetPointTime(i + 1) - kick->GetPointTime(i));
    const VyrVector2 expected = GestureRibbon::GetSplinePosition(*kick, i, u);
    const VyrVector2& sample = t == time ? ribbon.GetSamples().front() : ribbon.GetSamples().back();
    EXPECT_NEAR(sample.x, expected.x, 0.01f) << t;
    EXPECT_NEAR(sample.y, expected.y, 0.01f) << t;
  }
}

TEST(GestureRibbonTest, SamplesAreThinnedToTenUnitsApartKeepingBothEnds) {
  const auto kick = GestureDisplay::CreateExampleKick(2);
  const GestureRibbon ribbon = GestureRibbon::Build(*kick, 0.45f);
  const auto& samples = ribbon.GetSamples();
  const auto& kept = ribbon.GetKeptPoints();
  ASSERT_TRUE(ribbon.IsDrawable());
  ASSERT_LT(kept.size(), samples.size());
  EXPECT_EQ(kept.front(), samples.front());
  EXPECT_EQ(kept.back(), samples.back());
  for (std::size_t i = 1; i + 1 < kept.size(); ++i) EXPECT_GE(Distance(kept[i], kept[i - 1]), 10.0f) << i;
}

TEST(GestureRibbonTest, TheStripIsTwentyUnitsWideAcrossTheStrokeAndTexturedAlongIt) {
  const auto kick = GestureDisplay::CreateExampleKick(4);
  const GestureRibbon ribbon = GestureRibbon::Build(*kick, 0.8f);
  ASSERT_TRUE(ribbon.IsDrawable());
  const auto& kept = ribbon.GetKeptPoints();
  const auto& vertices = ribbon.GetVertices();
  const auto& uv = ribbon.GetTextureCoordinates();
  const std::size_t k = kept.size();
  ASSERT_EQ(ribbon.GetVertexCount(), static_cast<int>(2 * k));
  ASSERT_EQ(uv.size(), 4 * k);
  for (std::size_t m = 0; m < k; ++m) {
    const VyrVector2 left(vertices[4 * m], vertices[4 * m + 1]);
    const VyrVector2 right(vertices[4 * m + 2], vertices[4 * m + 3]);
    EXPECT_NEAR(Distance(left, right), 20.0f, kEps) << m;
    EXPECT_NEAR((left.x + right.x) / 2, kept[m].x, kEps) << m;
    EXPECT_NEAR((left.y + right.y) / 2, kept[m].y, kEps) << m;
    // Across the way to the next kept point (the last point keeps the previous way).
    const std::size_t from = m + 1 < k ? m : m - 1;
    const VyrVector2 along = kept[from + 1] - kept[from];
    const VyrVector2 across = right - left;
    EXPECT_NEAR(along.x * across.x + along.y * across.y, 0.0f, 1e-2f) << m;
    const float v = static_cast<float>(m) / static_cast<float>(k - 1);
    EXPECT_FLOAT_EQ(uv[4 * m], 0.0f);
    EXPECT_FLOAT_EQ(uv[4 * m + 1], v);
    EXPECT_FLOAT_EQ(uv[4 * m + 2], 1.0f);
    EXPECT_FLOAT_EQ(uv[4 * m + 3], v);
  }
}

TEST(GestureRibbonTest, AFingerAtRestShortensTheRibbonUntilNothingIsLeft) {
  // Kick 5 arrives at (317, 270) and rests there for over half a second.
  const auto kick = GestureDisplay::CreateExampleKick(5);
  const float arrival = kick->GetPointTime(kick->GetNumPoints() - 2);
  const GestureRibbon moving = GestureRibbon::Build(*kick, arrival);
  const GestureRibbon resting = GestureRibbon::Build(*kick, arrival + 0.2f);
  const GestureRibbon still = GestureRibbon::Build(*kick, EndTime(*kick));
  ASSERT_TRUE(moving.IsDrawable());
  EXPECT_EQ(resting.GetSamples().size(), 15u);
  EXPECT_LT(resting.GetKeptPoints().size(), moving.GetKeptPoints().size());
  EXPECT_EQ(still.GetSamples().size(), 15u);
  EXPECT_LT(still.GetKeptPoints().size(), 3u);
  EXPECT_FALSE(still.IsDrawable());
}

TEST(GestureRibbonTest, FewerThanThreeSamplesDrawNothing) {
  QexGesture gesture(-1);
  gesture.AddPoint(VyrVector2(0, 0), 0.0f);
  gesture.AddPoint(VyrVector2(0, 100), 1.0f);
  // Two samples (0.04 and 0.015) lie after the first point: nothing to draw.
  EXPECT_EQ(GestureRibbon::Build(gesture, 0.04f).GetSamples().size(), 2u);
  EXPECT_FALSE(GestureRibbon::Build(gesture, 0.04f).IsDrawable());
  // Three samples 2.5 units apart thin to the first and the last: still nothing.
  const GestureRibbon three = GestureRibbon::Build(gesture, 0.06f);
  EXPECT_EQ(three.GetSamples().size(), 3u);
  EXPECT_EQ(three.GetKeptPoints().size(), 2u);
  EXPECT_FALSE(three.IsDrawable());
}

TEST(GestureRibbonTest, TheSplineIsTheParabolaThroughThreeNeighbours) {
  QexGesture gesture(-1);
  gesture.AddPoint(VyrVector2(0, 0), 0.0f);
  gesture.AddPoint(VyrVector2(10, 10), 1.0f);
  gesture.AddPoint(VyrVector2(20, 0), 2.0f);
  // Through its middle point and the next one; on the parabola y = 10 - x^2 / 10 around (10, 10).
  EXPECT_EQ(GestureRibbon::GetSplinePosition(gesture, 1, 0.0f), VyrVector2(10, 10));
  EXPECT_EQ(GestureRibbon::GetSplinePosition(gesture, 1, 1.0f), VyrVector2(20, 0));
  const VyrVector2 half = GestureRibbon::GetSplinePosition(gesture, 1, 0.5f);
  EXPECT_NEAR(half.x, 15.0f, kEps);
  EXPECT_NEAR(half.y, 7.5f, kEps);
  // The first segment mirrors its second point: a straight line there.
  const VyrVector2 first = GestureRibbon::GetSplinePosition(gesture, 0, 0.5f);
  EXPECT_NEAR(first.x, 5.0f, kEps);
  EXPECT_NEAR(first.y, 5.0f, kEps);
  // No point after the index: the point itself.
  EXPECT_EQ(GestureRibbon::GetSplinePosition(gesture, 2, 0.5f), VyrVector2(20, 0));
  EXPECT_EQ(GestureRibbon::GetSplinePosition(QexGesture(-1), 0, 0.5f), VyrVector2::ZERO);
}

}  // namespace
