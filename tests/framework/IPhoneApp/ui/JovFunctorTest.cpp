// Functors: the delay, the parameter's time base and its shaping by mode (a table), and what each
// kind does to its object: the eased move, linear scale and colour, the delayed switches, the
// callbacks, and the recursive alpha fade with its ignored objects.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/IPhoneApp/functors/JovCallbackFunctor.h"
#include "framework/IPhoneApp/functors/JovColourFunctor.h"
#include "framework/IPhoneApp/functors/JovEnableFunctor.h"
#include "framework/IPhoneApp/functors/JovPositionFunctor.h"
#include "framework/IPhoneApp/functors/JovRecursiveAlphaFunctor.h"
#include "framework/IPhoneApp/functors/JovScaleFunctor.h"
#include "framework/IPhoneApp/functors/JovVisibleFunctor.h"
#include "framework/IPhoneApp/ui/JovObject.h"
#include "framework/IPhoneApp/widgets/JovBaseBehaviour.h"

namespace {

// Writes down each start-state capture and each parameter it is given.
class RecordingFunctor : public JovBaseFunctor {
 public:
  // The event list is borrowed, so it must outlive the functor.
  RecordingFunctor(float duration, float delay, int mode, std::vector<std::string>* events)
      : JovBaseFunctor(duration, delay, mode), events_(events) {}

 protected:
  void DoInit(JovObject*) override { events_->push_back("init"); }
  void SetFunction(float t, JovObject*) override {
    // Three decimals hide float rounding, so the parameters can be compared as exact strings such
    // as "t=0.100".
    char text[32];
    std::snprintf(text, sizeof text, "t=%.3f", t);
    events_->push_back(text);
  }

 private:
  std::vector<std::string>* events_;
};

TEST(JovBaseFunctor, DelayTimeBaseAndModes) {
  using E = std::vector<std::string>;
  struct Case {
    const char* label;
    float duration, delay;
    int mode;
    std::vector<float> steps;
    E events;
    std::vector<bool> finished;
  };
  // With a delay of 0.25 and ticks of 0.1, the third tick ends the delay and counts as a whole
  // 0.1, not the 0.05 left over. Looping over 1 s, the times 0.5, 1.25 and 2.25 give 0.5, 0.25 and
  // 0.25. Ping-pong runs backwards in its second second, so 1.25 gives 2 - 1.25 = 0.75, and 2.25
  // is going forwards again at 0.25. After a zero step no time has passed, so the next tick still
  // counts as the first and captures the start again.
  const Case cases[] = {
      {"duration 0 jumps to the end at once", 0, 0, JovBaseFunctor::kOnce, {0.1f}, {"init", "t=1.000"}, {true}},
      {"the tick that ends the delay applies its full step",
       1, 0.25f, JovBaseFunctor::kOnce, {0.1f, 0.1f, 0.1f}, {"init", "t=0.100"}, {false, false, false}},
      {"a delay ending exactly on a tick", 1, 0.2f, JovBaseFunctor::kOnce, {0.1f, 0.1f}, {"init", "t=0.100"},
       {false, false}},
      {"once clamps and finishes", 1, 0, JovBaseFunctor::kOnce, {0.5f, 0.75f}, {"init", "t=0.500", "t=1.000"},
       {false, true}},
      {"loop wraps and never finishes", 1, 0, JovBaseFunctor::kLoop, {0.5f, 0.75f, 1.0f},
       {"init", "t=0.500", "t=0.250", "t=0.250"}, {false, false, false}},
      {"ping-pong at 1.25 s comes back to 0.75", 1, 0, JovBaseFunctor::kPingPong, {1.0f, 0.25f, 1.0f},
       {"init", "t=1.000", "t=0.750", "t=0.250"}, {false, false, false}},
      {"a zero step captures the start again", 1, 0, JovBaseFunctor::kOnce, {0.0f, 0.5f},
       {"init", "t=0.000", "init", "t=0.500"}, {false, false}},
      {"an unknown mode runs once", 0.5f, 0, 7, {0.25f, 0.25f}, {"init", "t=0.500", "t=1.000"}, {false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    E events;
    // A functor carries its elapsed time and remaining delay from tick to tick, so every case
    // needs a new one.
    RecordingFunctor functor(c.duration, c.delay, c.mode, &events);
    JovObject node;
    std::vector<bool> finished;
    // The functor is ticked directly rather than through the node, because the node would consume
    // the return value that says whether it has finished.
    for (float step : c.steps) finished.push_back(functor.Tick(step, &node));
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(finished, c.finished);
  }
}

void ExpectVector(const VyrVector3& actual, float x, float y, float z) {
  EXPECT_NEAR(actual.x, x, 1e-4f);
  EXPECT_NEAR(actual.y, y, 1e-4f);
  EXPECT_NEAR(actual.z, z, 1e-4f);
}

TEST(JovFunctors, PositionEasesOutAlongAQuarterSineAndIsRemovedWhenDone) {
  JovObject node;
  node.SetPosition({10, 20, 0});
  // The node takes ownership of a functor added to it and deletes it once it has finished, which
  // is why the tests below never delete one.
  node.AddFunctor(new JovPositionFunctor({110, 20, 0}, 1.0f, 0.0f));
  node.Tick(0.5f);
  // Half the duration is an eighth of a full turn, whose sine is about 0.7071, so x is near 80.71
  // where a linear move would be at 60.
  ExpectVector(node.GetPosition(), 10 + 100 * std::sin(0.25f * 3.14159265f), 20, 0);
  EXPECT_EQ(node.GetNumberOfFunctors(), 1);
  node.Tick(0.5f);
  ExpectVector(node.GetPosition(), 110, 20, 0);
  EXPECT_EQ(node.GetNumberOfFunctors(), 0);
}

TEST(JovFunctors, ScaleAndColourChangeLinearlyFromTheirStart) {
  JovObject node;
  auto* child = new JovObject();
  node.AddObject(child);
  node.SetScale({1, 2, 1});
  node.AddFunctor(new JovScaleFunctor({2, 4, 1}, 1.0f, 0.0f, JovBaseFunctor::kOnce));
  // The node starts opaque white, so a quarter of the way red is 1 - 0.25 = 0.75 and green,
  // heading for 0.5, is 1 - 0.125 = 0.875. Blue already stands at its target and must not move.
  node.AddFunctor(new JovColourFunctor(VyrColour(0, 0.5f, 1, 0), 1.0f, 0.0f, JovBaseFunctor::kOnce, false));
  node.Tick(0.25f);
  ExpectVector(node.GetScale(), 1.25f, 2.5f, 1);
  EXPECT_FLOAT_EQ(node.GetColour().r, 0.75f);
  EXPECT_FLOAT_EQ(node.GetColour().g, 0.875f);
  EXPECT_FLOAT_EQ(node.GetColour().b, 1.0f);
  EXPECT_FLOAT_EQ(node.GetColour().a, 0.75f);
  EXPECT_FLOAT_EQ(child->GetColour().a, 1.0f);  // not recursive

  // A duration of 0 puts the parameter at 1 even on a tick of length 0, so the child gets the
  // final alpha at once. The earlier colour functor is still running but does not touch the child.
  node.AddFunctor(new JovColourFunctor(VyrColour(0, 0, 0, 0), 0.0f, 0.0f, JovBaseFunctor::kOnce, true));
  node.Tick(0.0f);
  EXPECT_FLOAT_EQ(child->GetColour().a, 0.0f);
}

// Counts the switches the node passes to its behaviours.
class SwitchCounter : public JovBaseBehaviour {
 public:
  // The log belongs to the test and must outlive the node that owns this behaviour.
  explicit SwitchCounter(std::string* log) : log_(log) {}
  void Tick(float) override {}
  void Enable() override { *log_ += "E"; }
  void Disable() override { *log_ += "D"; }

 private:
  std::string* log_;
};

TEST(JovFunctors, SwitchesWaitForTheirDelay) {
  JovObject node;
  auto* child = new JovObject();
  node.AddObject(child);
  std::string switches;
  node.AddBehaviour(new SwitchCounter(&switches));
  node.AddFunctor(new JovVisibleFunctor(false, 0.5f, true));
  // The delays and steps are binary fractions, exact in float, so each delay ends precisely on a
  // tick: this one on the second, the visibility switch on the third.
  node.AddFunctor(new JovEnableFunctor(false, 0.25f));
  node.Tick(0.125f);
  EXPECT_TRUE(node.IsVisible());
  EXPECT_EQ(switches, "");
  node.Tick(0.125f);
  EXPECT_EQ(switches, "D");
  EXPECT_TRUE(child->IsVisible());
  node.Tick(0.25f);
  EXPECT_FALSE(node.IsVisible());
  EXPECT_FALSE(child->IsVisible());
  EXPECT_EQ(node.GetNumberOfFunctors(), 0);
}

// Stands in for any class with plain member functions, since the callback functor is a template
// over the type of its target.
struct Screen {
  void Started() { events.push_back("start"); }
  void Ended() { events.push_back("end"); }
  std::vector<std::string> events;
};

TEST(JovFunctors, CallbacksRunAfterTheDelayAndFinishWithOrWithoutAnEndMember) {
  struct Case {
    const char* label;
    void (Screen::*start)();
    void (Screen::*end)();
    std::vector<std::string> events;
  };
  // Either member pointer may be null: that call is skipped, and the functor still finishes and
  // leaves the node.
  const Case cases[] = {
      {"both members", &Screen::Started, &Screen::Ended, {"start", "end"}},
      {"no end member", &Screen::Started, nullptr, {"start"}},
      {"no start member", nullptr, &Screen::Ended, {"end"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Screen screen;
    JovObject node;
    node.AddFunctor(new JovCallbackFunctor<Screen>(&screen, c.start, c.end, 0.1f, JovBaseFunctor::kOnce));
    node.Tick(0.05f);
    EXPECT_TRUE(screen.events.empty());
    // The second 0.05 uses up the 0.1 delay, and the start and end members both run within this
    // one tick, in that order.
    node.Tick(0.05f);
    EXPECT_EQ(screen.events, c.events);
    EXPECT_EQ(node.GetNumberOfFunctors(), 0);
  }
}

TEST(JovFunctors, RecursiveAlphaFadeHidesTheSubtreeAtNinetyFivePercentButNotTheIgnored) {
  JovObject node;
  auto* shown = new JovObject();
  auto* kept = new JovObject();
  node.AddObject(shown);
  node.AddObject(kept);
  node.SetVisible(false, true);  // the fade shows the subtree when it starts
  auto* fade = new JovRecursiveAlphaFunctor(0.0f, 1.0f, 0.0f, JovBaseFunctor::kOnce);
  // The second argument is the alpha this object holds while the others fade, so it reads 0.8 at
  // the halfway point and after the subtree is hidden.
  fade->AddIgnoredObject(kept, 0.8f);
  node.AddFunctor(fade);

  node.Tick(0.5f);
  EXPECT_TRUE(node.IsVisible());
  EXPECT_TRUE(shown->IsVisible());
  EXPECT_FLOAT_EQ(shown->GetColour().a, 0.5f);
  EXPECT_FLOAT_EQ(kept->GetColour().a, 0.8f);
  // 0.5 + 0.25 + 0.125 + 0.0625 stays just under the 0.95 at which the subtree is hidden.
  for (float step : {0.25f, 0.125f, 0.0625f}) node.Tick(step);  // t = 0.9375
  EXPECT_TRUE(node.IsVisible());
  EXPECT_TRUE(shown->IsVisible());
  node.Tick(0.03125f);  // t = 0.96875
  EXPECT_FALSE(node.IsVisible());
  EXPECT_FALSE(shown->IsVisible());
  EXPECT_TRUE(kept->IsVisible());
  EXPECT_FLOAT_EQ(kept->GetColour().a, 0.8f);
  // Hiding comes before the end of the fade: the functor stays on the node until the parameter
  // reaches 1.
  EXPECT_EQ(node.GetNumberOfFunctors(), 1);
  // The steps now add up to exactly 1, so the fade finishes with alpha 0 and must not show the
  // subtree again.
  node.Tick(0.03125f);
  EXPECT_FLOAT_EQ(shown->GetColour().a, 0.0f);
  EXPECT_FALSE(shown->IsVisible());
  EXPECT_EQ(node.GetNumberOfFunctors(), 0);
}

TEST(JovFunctors, RecursiveAlphaFadeToAVisibleAlphaKeepsTheSubtreeShown) {
  JovObject node;
  auto* child = new JovObject();
  node.AddObject(child);
  // A duration of 0 goes straight to the end, past the 95 percent mark, yet nothing is hidden
  // because the target alpha is above 0.
  node.AddFunctor(new JovRecursiveAlphaFunctor(0.5f, 0.0f, 0.0f, JovBaseFunctor::kOnce));
  node.Tick(0.1f);
  EXPECT_TRUE(child->IsVisible());
  EXPECT_FLOAT_EQ(child->GetColour().a, 0.5f);
}

}  // namespace
