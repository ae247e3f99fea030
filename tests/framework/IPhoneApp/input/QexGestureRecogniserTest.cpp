// QexGestureRecogniser: templates from the converted fixture file and from native records, refused
// degenerate templates, synthetic strokes recognised under rotation and scale, taps, the 3 s rule,
// no templates, ties, ignored touches, the log lines, the order of the two events, and the last 8
// recognised events kept.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/files/VyriPhoneFileSystemDriver.h"
#include "engine/VyrCore/time/VyrTimeScaled.h"
#include "engine/VyrXDS/VyrXDS.h"
#include "engine/VyrXDS/VyrXDSDefinitions.h"
#include "framework/IPhoneApp/input/QexGestureRecogniser.h"
#include "tests/engine/VyrCore/files/FileTestSupport.h"
#include "tests/framework/IPhoneApp/XdsToolConversion.h"
#include "tests/support/VyrLogCapture.h"

namespace {

using test_support::VyrLogCapture;

// Feeds template paths and synthetic touch strokes to a gesture recogniser, then checks the events
// it keeps, the two events it raises and the captured log. A stroke is a run of BuildGesture calls
// with one touch id, closed by EndGesture for the same id, and a recognised event exists only
// after that closing call. Templates have to be loaded before the stroke ends. The fixture gives
// each test a new recogniser and sets the static game clock, which decides how long a stroke has
// lasted.
constexpr float kPi = 3.14159265f;

// Touch ids are opaque addresses. These tests compare them or turn them back into numbers, so a
// small integer can stand for a finger without any object behind it.
const void* Touch(std::uintptr_t number) { return reinterpret_cast<const void*>(number); }

// Builds a raw, unconditioned template with all times at 0 and hands its ownership to the caller.
// AddPoint drops a point equal to the one before it, so three copies of {3, 3} leave a single
// point.
std::unique_ptr<QexGestureTemplate> Template(const char* name, const std::vector<VyrVector2>& points) {
  auto gesture_template = std::make_unique<QexGestureTemplate>(-1, name);
  for (const VyrVector2& point : points) gesture_template->AddPoint(point, 0.0f);
  return gesture_template;
}

// The shapes of tests/fixtures/input/gesture_templates.xml.
std::vector<VyrVector2> Shape(const std::string& name) {
  if (name == "line") return {{0, 0}, {1, 0}};
  if (name == "vee") return {{0, 1}, {0.5f, 0}, {1, 1}};
  if (name == "zigzag") return {{0, 0}, {0.25f, 1}, {0.5f, 0}, {0.75f, 1}, {1, 0}};
  // Any other name falls through to a circle of radius 1 around the origin. The loop includes i =
  // 24, so the 25 points, 15 degrees apart, end where they began and the path is closed.
  std::vector<VyrVector2> circle;
  for (int i = 0; i <= 24; ++i) circle.emplace_back(std::cos(2 * kPi * i / 24), std::sin(2 * kPi * i / 24));
  return circle;
}

// Records both events in the order they are raised.
class EventRecorder {
 public:
  explicit EventRecorder(QexGestureRecogniser& recogniser) : recogniser_(recogniser) {
    // Registers this object's address with the recogniser, which therefore has to outlive the
    // recorder. In the tests it does: the recorder is a local and the recogniser a fixture member.
    recogniser_.gesture_started.AddMethod(this, &EventRecorder::Started);
    recogniser_.gesture_recognised.AddMethod(this, &EventRecorder::Recognised);
  }
  // Without the removal the recogniser would keep calling into a destroyed recorder.
  ~EventRecorder() {
    recogniser_.gesture_started.RemoveMethod(this, &EventRecorder::Started);
    recogniser_.gesture_recognised.RemoveMethod(this, &EventRecorder::Recognised);
  }
  // A copy would never have been registered, yet its destructor would still try to remove itself.
  EventRecorder(const EventRecorder&) = delete;
  EventRecorder& operator=(const EventRecorder&) = delete;

  void Started(const QexUserGesture* gesture) {
    seen.push_back("started " + std::to_string(reinterpret_cast<std::uintptr_t>(gesture->GetTouchId())));
  }
  void Recognised(const QexGestureEvent& event) {
    seen.push_back("recognised " + std::string(event.GetTemplate()->GetName()));
    // Keeps the address, not a copy, so it may be read only while the recogniser still holds that
    // event.
    last_event = &event;
  }

  std::vector<std::string> seen;
  const QexGestureEvent* last_event = nullptr;

 private:
  QexGestureRecogniser& recogniser_;
};

class QexGestureRecogniserTest : public ::testing::Test {
 protected:
  void SetUp() override { VyrTimeScaled::absolute_game_time = 10.0f; }
  // The clock is static and shared with other tests in the program, so it is put back to 0.
  void TearDown() override { VyrTimeScaled::absolute_game_time = 0.0f; }

  // Draws `shape` with touch `touch`: densely sampled along its segments, rotated by `angle`,
  // scaled and moved into view coordinates.
  void Draw(const void* touch, const std::vector<VyrVector2>& shape, float angle, float scale,
            const VyrVector2& origin = {160, 240}) {
    // Each segment gives its start and five inner points but not its end, which is the next
    // segment's start. The two-point line thus yields 6 points here and its end from the call
    // after the loop, 7 in all. The shape must not be empty, because that call uses back().
    for (std::size_t i = 0; i + 1 < shape.size(); ++i) {
      for (int step = 0; step < 6; ++step) {
        const VyrVector2 along = shape[i] + (shape[i + 1] - shape[i]) * (static_cast<float>(step) / 6.0f);
        // Scaling comes first, then rotation about the shape's own origin, then the move. With
        // angle 0 and scale 100 the point {1, 0} lands on {260, 240}.
        recogniser.BuildGesture(touch, origin + QexGesture::Rotate(along * scale, angle));
      }
    }
    recogniser.BuildGesture(touch, origin + QexGesture::Rotate(shape.back() * scale, angle));
  }

  QexGestureRecogniser recogniser{0};
};

TEST_F(QexGestureRecogniserTest, TemplatesLoadFromTheConvertedFileAndDegenerateOnesAreRefused) {
  file_test::TempDirectory directory;
  ASSERT_TRUE(framework_test::ConvertFixture("gesture_templates", "input/gesture_templates.xml",
                                             directory.path() / "input" / "gesture_templates.xds"));
  // The "fs:" prefix in the paths below names the driver added here, so the driver has to be in
  // place before loading.
  VyrFileSystem::Initialise();
  ASSERT_TRUE(VyrFileSystem::AddDriver("fs", std::make_unique<VyriPhoneFileSystemDriver>()));
  VyrXDS::Initialise(0);
  VyrLogCapture log;
  EXPECT_TRUE(recogniser.LoadGestureTemplates(("fs:" + directory / "input/gesture_templates.xds").c_str()));
  // A missing file reports false and leaves the templates already loaded untouched, as the count
  // of four below confirms.
  EXPECT_FALSE(recogniser.LoadGestureTemplates(("fs:" + directory / "input/absent.xds").c_str()));
  // Runs ahead of the ASSERT_EQ, since a failing ASSERT leaves the test at once and would skip the
  // cleanup.
  VyrFileSystem::Cleanup();

  // The refused 'dot' neither takes up a slot nor makes the whole load fail.
  ASSERT_EQ(recogniser.GetNumTemplates(), 4);
  const char* names[] = {"line", "vee", "circle", "zigzag"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(recogniser.GetTemplate(i).GetName(), names[i]);
    EXPECT_EQ(recogniser.GetTemplate(i).GetNumPoints(), QexGestureRecogniser::kConditionedPoints);
  }
  EXPECT_TRUE(VyrLogCapture::Logged("Gesture template 'dot' refused"));
}

TEST_F(QexGestureRecogniserTest, NativeRecordsAreCountedByTheirNativeSize) {
  QEX_GESTURE_TEMPLATE_POINT first_points[] = {{0, 0}, {1, 0}, {1, 1}};
  QEX_GESTURE_TEMPLATE_POINT second_points[] = {{0, 0}, {0, 2}};
  char first_name[] = "hook";
  // The record count comes from the byte size passed in: two records, so sizeof records is twice
  // the size of one. A null name is accepted and becomes an empty string.
  QEX_GESTURE_TEMPLATE records[] = {{first_name, 3, first_points}, {nullptr, 2, second_points}};
  // A node of another type is ignored even though its data is well formed.
  recogniser.ProcessXDSNode(VyrXDSDefinitions::kGestureTemplatesNode + 1, records, sizeof records);
  EXPECT_EQ(recogniser.GetNumTemplates(), 0);
  recogniser.ProcessXDSNode(VyrXDSDefinitions::kGestureTemplatesNode, records, sizeof records);
  ASSERT_EQ(recogniser.GetNumTemplates(), 2);
  EXPECT_EQ(recogniser.GetTemplate(0).GetName(), "hook");
  EXPECT_EQ(recogniser.GetTemplate(1).GetName(), "");
}

TEST_F(QexGestureRecogniserTest, DegenerateTemplatesAreRefusedAndSixteenPointsAreKept) {
  VyrLogCapture log;
  EXPECT_FALSE(recogniser.AddGestureTemplate(Template("none", {})));
  EXPECT_FALSE(recogniser.AddGestureTemplate(Template("one", {{3, 3}})));
  // Not empty as given, but the repeats collapse into one point, so it is refused just like 'one'.
  EXPECT_FALSE(recogniser.AddGestureTemplate(Template("same", {{3, 3}, {3, 3}, {3, 3}})));
  EXPECT_FALSE(recogniser.AddGestureTemplate(Template("not a number", {{std::nanf(""), 0}, {1, 0}})));
  EXPECT_EQ(recogniser.GetNumTemplates(), 0);
  EXPECT_TRUE(VyrLogCapture::Logged("Gesture template 'one' refused"));

  // Sixteen unevenly spaced points: not resampled, so the spacing stays uneven.
  std::vector<VyrVector2> uneven;
  // Squares give gaps of 1, 3, 5 and so on up to 225 - 196 = 29.
  for (int i = 0; i < 16; ++i) uneven.emplace_back(static_cast<float>(i * i), 0.0f);
  ASSERT_TRUE(recogniser.AddGestureTemplate(Template("uneven", uneven)));
  const QexGestureTemplate& kept = recogniser.GetTemplate(0);
  ASSERT_EQ(kept.GetNumPoints(), 16);
  const float first_gap = QexGesture::Distance(kept.GetPoint(0), kept.GetPoint(1));
  const float last_gap = QexGesture::Distance(kept.GetPoint(14), kept.GetPoint(15));
  // Conditioning scales the path, so absolute gaps change. The ratio 29 / 1 survives uniform
  // scaling and shows that no resampling took place.
  EXPECT_NEAR(last_gap / first_gap, 29.0f, 1e-3f);

  // Any other count is resampled to sixteen evenly spaced points.
  ASSERT_TRUE(recogniser.AddGestureTemplate(Template("short", {{0, 0}, {1, 0}, {9, 0}})));
  // The path is 9 long and gets 15 gaps, 0.6 each before scaling. It is straight, so equal steps
  // along it are also equal distances between neighbours.
  const QexGestureTemplate& resampled = recogniser.GetTemplate(1);
  ASSERT_EQ(resampled.GetNumPoints(), 16);
  EXPECT_NEAR(QexGesture::Distance(resampled.GetPoint(0), resampled.GetPoint(1)),
              QexGesture::Distance(resampled.GetPoint(14), resampled.GetPoint(15)), 1e-5f);
}

TEST_F(QexGestureRecogniserTest, SyntheticStrokesAreRecognisedUnderRotationAndScale) {
  for (const char* name : {"line", "vee", "circle", "zigzag"})
    ASSERT_TRUE(recogniser.AddGestureTemplate(Template(name, Shape(name))));
  // Each of the 40 strokes (4 shapes, 5 angles, 2 scales) gets a touch id of its own.
  std::uintptr_t touch = 1;
  for (const char* name : {"line", "vee", "circle", "zigzag"}) {
    for (const float degrees : {-40.0f, -15.0f, 0.0f, 25.0f, 40.0f}) {
      for (const float scale : {60.0f, 150.0f}) {
        Draw(Touch(touch), Shape(name), degrees * kPi / 180.0f, scale);
        recogniser.EndGesture(Touch(touch++));
        ASSERT_FALSE(recogniser.GetRecognisedEvents().empty());
        // Only the last few events are kept, so the stroke number can't serve as an index; the
        // newest event is at the back.
        EXPECT_EQ(recogniser.GetRecognisedEvents().back()->GetTemplate()->GetName(), name)
            << name << " at " << degrees << " degrees, scale " << scale;
      }
    }
  }
  EXPECT_EQ(recogniser.GetNumActiveGestures(), 0);
}

TEST_F(QexGestureRecogniserTest, TapsMatchTheTapTemplateWithScoreZero) {
  // Some template must be loaded even for taps: without one a tap raises no recognised event.
  ASSERT_TRUE(recogniser.AddGestureTemplate(Template("line", Shape("line"))));
  EventRecorder recorder(recogniser);
  VyrLogCapture log;
  recogniser.BuildGesture(Touch(1), {100, 100});
  recogniser.EndGesture(Touch(1));
  recogniser.BuildGesture(Touch(2), {100, 100});
  for (int i = 0; i < 30; ++i) {
    // Thirty steps of 0.09 s make 2.7 s, just short of the 3 s at which a stroke no longer counts.
    VyrTimeScaled::absolute_game_time += 0.09f;
    // The farthest point is {112, 108}, a squared distance of 144 + 64 = 208 from the start. That
    // is within the tap limit of 400, so the moving touch is still a tap.
    recogniser.BuildGesture(
        Touch(2), {100.0f + static_cast<float>(i % 5) * 3.0f, 100.0f + static_cast<float>(i % 3) * 4.0f});
  }
  recogniser.EndGesture(Touch(2));

  ASSERT_EQ(recogniser.GetRecognisedEvents().size(), 2u);
  for (const auto& event : recogniser.GetRecognisedEvents()) {
    // The tap template is a separate object, not one of those counted by GetNumTemplates, so it is
    // compared by address.
    EXPECT_EQ(event->GetTemplate(), &recogniser.GetTapTemplate());
    EXPECT_EQ(event->GetScore(), 0.0f);
    EXPECT_EQ(event->GetAngle(), 0.0f);
    EXPECT_EQ(event->GetUserGesture()->GetNumPoints(), 1);  // conditioned to its centroid
  }
  EXPECT_TRUE(VyrLogCapture::Logged("Matched 'tap' with a score of 0."));
  EXPECT_EQ(recorder.seen,
            (std::vector<std::string>{"started 1", "recognised tap", "started 2", "recognised tap"}));
}

TEST_F(QexGestureRecogniserTest, NoEventWithoutTemplatesOrAfterThreeSeconds) {
  EventRecorder recorder(recogniser);
  recogniser.BuildGesture(Touch(1), {100, 100});
  // With no templates loaded, the tap and the line that follows both announce their start but
  // produce no event.
  recogniser.EndGesture(Touch(1));
  Draw(Touch(2), Shape("line"), 0.0f, 100.0f);
  recogniser.EndGesture(Touch(2));
  EXPECT_TRUE(recogniser.GetRecognisedEvents().empty());

  ASSERT_TRUE(recogniser.AddGestureTemplate(Template("line", Shape("line"))));
  recogniser.BuildGesture(Touch(3), {0, 0});
  recogniser.BuildGesture(Touch(3), {50, 0});
  // The stroke began at 10 and now stands at exactly 13: a duration of 3 s is already too long.
  VyrTimeScaled::absolute_game_time += 3.0f;
  recogniser.BuildGesture(Touch(3), {100, 0});
  recogniser.EndGesture(Touch(3));
  EXPECT_TRUE(recogniser.GetRecognisedEvents().empty());
  EXPECT_EQ(recogniser.GetNumActiveGestures(), 0);
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"started 1", "started 2", "started 3"}));
}

TEST_F(QexGestureRecogniserTest, OfEqualScoresTheFirstLoadedWinsAndEveryScoreIsLogged) {
  // Both templates have the same points, so they score exactly alike and only the loading order
  // can decide.
  ASSERT_TRUE(recogniser.AddGestureTemplate(Template("first", Shape("vee"))));
  ASSERT_TRUE(recogniser.AddGestureTemplate(Template("second", Shape("vee"))));
  EventRecorder recorder(recogniser);
  VyrLogCapture log;
  Draw(Touch(1), Shape("vee"), 0.3f, 120.0f);
  recogniser.EndGesture(Touch(1));
  // Stops here if nothing was recognised, because the lines below dereference the pointer.
  ASSERT_NE(recorder.last_event, nullptr);
  EXPECT_EQ(recorder.last_event->GetTemplate()->GetName(), "first");
  EXPECT_LT(recorder.last_event->GetScore(), 0.5f);
  EXPECT_LE(std::fabs(recorder.last_event->GetAngle()), kPi / 4);
  EXPECT_TRUE(VyrLogCapture::Logged(" ... 'first' matches with a score of "));
  EXPECT_TRUE(VyrLogCapture::Logged(" ... 'second' matches with a score of "));
  EXPECT_TRUE(VyrLogCapture::Logged("Matched 'first' at angle "));
}

TEST_F(QexGestureRecogniserTest, IgnoredAndUnknownTouchesOnlyChangeTheIgnoredSet) {
  ASSERT_TRUE(recogniser.AddGestureTemplate(Template("line", Shape("line"))));
  EventRecorder recorder(recogniser);
  recogniser.BuildGesture(Touch(1), {10, 10});
  recogniser.IgnoreTouch(Touch(2));
  // An ignored touch starts no gesture and raises no started event, so the count stays at 1.
  recogniser.BuildGesture(Touch(2), {20, 20});
  EXPECT_EQ(recogniser.GetNumActiveGestures(), 1);

  // Ending an ignored touch only takes it out of the ignored set; nothing is matched. The same id
  // can then start a gesture again.
  recogniser.EndGesture(Touch(2));
  EXPECT_FALSE(recogniser.IsTouchIgnored(Touch(2)));
  recogniser.EndGesture(Touch(3));  // never seen
  EXPECT_EQ(recogniser.GetNumActiveGestures(), 1);
  EXPECT_TRUE(recogniser.GetRecognisedEvents().empty());
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"started 1"}));

  recogniser.BuildGesture(Touch(2), {20, 20});  // no longer ignored
  EXPECT_EQ(recogniser.GetNumActiveGestures(), 2);
  // Drops both open gestures without matching them, unlike EndGesture.
  recogniser.CancelGestures();
  EXPECT_EQ(recogniser.GetNumActiveGestures(), 0);
  EXPECT_TRUE(recogniser.GetRecognisedEvents().empty());
}

TEST_F(QexGestureRecogniserTest, OnlyTheLastEightEventsAreKept) {
  ASSERT_TRUE(recogniser.AddGestureTemplate(Template("line", Shape("line"))));
  EventRecorder recorder(recogniser);
  for (std::uintptr_t touch = 1; touch <= 50; ++touch) {
    Draw(Touch(touch), Shape("line"), 0.0f, 100.0f);
    recogniser.EndGesture(Touch(touch));
    // The event passed to the listener is the very object stored at the back of the list, not a
    // temporary copy.
    EXPECT_EQ(recorder.last_event, recogniser.GetRecognisedEvents().back().get());
  }
  ASSERT_EQ(recogniser.GetRecognisedEvents().size(), QexGestureRecogniser::kKeptEvents);
  // Of touches 1 to 50 the last eight remain, oldest first: 50 - 8 + 1 = 43.
  EXPECT_EQ(recogniser.GetRecognisedEvents().front()->GetUserGesture()->GetTouchId(), Touch(43));
  EXPECT_EQ(recogniser.GetRecognisedEvents().back()->GetUserGesture()->GetTouchId(), Touch(50));
}

TEST(QexGestureTemplate, MatchingReadsOnlyThePointsBothPathsHave) {
  auto line = Template("line", {{0, 0}, {1, 0}});
  // Sixteen points over length 1 lie 1/15 apart, which is why the user's second point has x =
  // 1/15.
  line->Resample(16, true);
  QexUserGesture user(-1, nullptr, {0, 1});
  user.AddPoint({1.0f / 15.0f, 1}, 0.0f);
  // Unrotated, each of the user's two points lies 1 above the template's first two points.
  EXPECT_NEAR(line->MatchGestureAtAngle(&user, 0.0f), 2.0f, 1e-5f);
  // Starts above pi / 4, about 0.785, so the range check below passes only if MatchGesture writes
  // the angle.
  float angle = 1.0f;
  const float best = line->MatchGesture(&user, &angle);
  EXPECT_LE(best, 2.0f + 1e-5f);
  EXPECT_NEAR(best, 2.0f, 0.01f);
  EXPECT_LE(std::fabs(angle), kPi / 4);
  // The angle is optional: a null pointer is accepted and the score is the same.
  EXPECT_EQ(line->MatchGesture(&user, nullptr), best);
}

}  // namespace
