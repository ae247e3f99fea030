// System version tests on the versions the client distinguishes, and key paths over declared
// properties: custom accessors, missing and nil steps, fallbacks.
#include <gtest/gtest.h>

#include "platform/plat/system/DeviceInfo.h"
#include "platform/ui/system/Screen.h"
#include "social/core/device/WeakLinking.h"
#include "social/core/device/ZDDeclaredProperties.h"
#include "social/core/device/ZDSystemVersion.h"
#include "social/core/facade/ZuraDuzav.h"

namespace {

// Checks the answers worked out from the system version, then the property access by name that
// WeakLinking offers. The version tests work on process-wide state: each sets a version on
// plat::DeviceInfo, then calls resetSystemVersionTests() so that the answers are worked out anew.
// The property tests need Widget::declare() to have run, since it ties property and accessor names
// to lambdas; WeakLinking finds the accessor for a name and goes through it. Where two setters
// could serve, Widget records which one ran.
class ZDSystemVersionTest : public ::testing::Test {
 protected:
  // Answers outlive a change of version, so clearing the version alone would leave the last test's
  // answers in force for whatever runs next.
  void TearDown() override {
    plat::DeviceInfo::setDeviceSystemVersion(std::nullopt);
    resetSystemVersionTests();
  }
};

// The 2.0 answer holds for the 2.2.1 row alone, while the other three act as lower bounds: "4.0"
// counts as 3.0 and as 3.2 but not as 4.1. The bare "4" has no minor part and must answer as "4.0"
// does.
TEST_F(ZDSystemVersionTest, AnswersPerVersion) {
  struct Case {
    const char* version;
    bool twoOh, threeOh, threePointTwo, fourPointOne;
  };
  const Case cases[] = {
      {"2.2.1", true, false, false, false}, {"3.1.3", false, true, false, false},
      {"3.2", false, true, true, false},    {"4.0", false, true, true, false},
      {"4.1", false, true, true, true},     {"5.0", false, true, true, true},
      {"4", false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    plat::DeviceInfo::setDeviceSystemVersion(c.version);
    // Must follow the new version in each round; otherwise the later rows would get the answers of
    // the first.
    resetSystemVersionTests();
    EXPECT_EQ(is2PointOhSystemVersion(), c.twoOh);
    EXPECT_EQ(is3PointOhSystemVersion(), c.threeOh);
    EXPECT_EQ(is3Point2SystemVersion(), c.threePointTwo);
    EXPECT_EQ(is4Point1SystemVersion(), c.fourPointOne);
  }
}

TEST_F(ZDSystemVersionTest, WorkedOutOncePerProcess) {
  plat::DeviceInfo::setDeviceSystemVersion("3.1.3");
  resetSystemVersionTests();
  EXPECT_FALSE(is3Point2SystemVersion());
  plat::DeviceInfo::setDeviceSystemVersion("4.1");
  EXPECT_FALSE(is3Point2SystemVersion()) << "the first answer stays";
  // This question is asked here for the first time, after the change to 4.1, and is still false.
  // So the version is kept as well as the single answers.
  EXPECT_FALSE(is4Point1SystemVersion()) << "the version itself was read once";
  EXPECT_EQ(getHardwareVersion(), plat::DeviceInfo::machine());
}

TEST_F(ZDSystemVersionTest, FacadeDeviceQuestions) {
  plat::DeviceInfo::setDeviceSystemVersion("2.2.1");
  resetSystemVersionTests();
  EXPECT_FALSE(ZuraDuzav::isTargetAndSystemVersionThreeOh());
  ui::Screen& screen = ui::Screen::mainScreen();
  // The main screen is shared by the whole process, so its bounds are kept for the last line to
  // restore.
  const ui::Rect phone = screen.bounds();
  EXPECT_FALSE(ZuraDuzav::isLargeScreen());
  // The limit lies on the width: 768 is large and 767 is not, with the height at 1024 both times.
  screen.configure(ui::Size{768, 1024}, 1, 20);
  EXPECT_TRUE(ZuraDuzav::isLargeScreen());
  screen.configure(ui::Size{767, 1024}, 1, 20);
  EXPECT_FALSE(ZuraDuzav::isLargeScreen());
  screen.configure(phone.size, 1, 20);
}

// A class with properties as a view of the platform declares them.
class Widget : public ns::Object {
 public:
  // The strings follow the property attributes of the Objective-C runtime: T gives the type, G a
  // custom getter, S a custom setter. Without G or S the names come from the property, so "title"
  // is read through "title" and written through "setTitle:". "enabled" names its own pair; the
  // "setEnabled:" registered beside it is a decoy that records its call and leaves the field
  // alone.
  static void declare() {
    ZDDeclaredProperties::forClass<Widget>()
        .property("title", "T@\"NSString\",&,N")
        .property("enabled", "Tc,N,GisEnabled,SmakeEnabled:")
        .property("child", "T@\"Widget\",&,N")
        .property("hidden", "Tc,N")  // declared, but this class has no accessors for it
        .reader("title", [](ns::Object& o) { return ns::Value(static_cast<Widget&>(o).title); })
        .writer("setTitle:",
                [](ns::Object& o, const ns::Value& v) { static_cast<Widget&>(o).title = v.stringValue(); })
        .reader("isEnabled", [](ns::Object& o) { return ns::Value(static_cast<Widget&>(o).enabled); })
        .writer("makeEnabled:",
                [](ns::Object& o, const ns::Value& v) {
                  auto& widget = static_cast<Widget&>(o);
                  widget.enabled = v.boolValue();
                  widget.calls.push_back("makeEnabled:");
                })
        .writer(
            "setEnabled:",
            [](ns::Object& o, const ns::Value&) { static_cast<Widget&>(o).calls.push_back("setEnabled:"); })
        .reader("child",
                [](ns::Object& o) {
                  auto& widget = static_cast<Widget&>(o);
                  // A missing child becomes a null value, which a path may end on but cannot step
                  // through.
                  return widget.child ? ns::Value(widget.child) : ns::Value();
                })
        .writer("setChild:", [](ns::Object& o, const ns::Value& v) {
          static_cast<Widget&>(o).child = v.objectAs<Widget>();
        });
  }

  std::string title;
  bool enabled = false;
  ns::Ref<Widget> child;
  // Filled by the two setters for "enabled" only, in call order; setting a title or a child leaves
  // no trace here.
  std::vector<std::string> calls;
};

class WeakLinkingTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, which is enough because the declarations belong
  // to the class and not to an object.
  static void SetUpTestSuite() { Widget::declare(); }
  ns::Ref<Widget> root_ = ns::make<Widget>();
};

TEST_F(WeakLinkingTest, ACustomSetterIsUsed) {
  EXPECT_EQ(WeakLinking::findSelectorForPropertyNamed(*root_, "enabled", false), "makeEnabled:");
  EXPECT_EQ(WeakLinking::findSelectorForPropertyNamed(*root_, "enabled", true), "isEnabled");
  EXPECT_EQ(WeakLinking::findSelectorForPropertyNamed(*root_, "title", false), "setTitle:");
  EXPECT_TRUE(WeakLinking::trySet(root_.get(), "enabled", true));
  // Comparing the whole list also proves that "setEnabled:" was not called in addition.
  EXPECT_EQ(root_->calls, std::vector<std::string>{"makeEnabled:"});
  EXPECT_TRUE(root_->enabled);
}

TEST_F(WeakLinkingTest, PathsThroughObjects) {
  root_->child = ns::make<Widget>();
  EXPECT_TRUE(WeakLinking::trySet(root_.get(), "child.title", "inner"));
  EXPECT_EQ(root_->child->title, "inner");
  ns::Value read;
  EXPECT_TRUE(WeakLinking::tryGet(root_.get(), "child.title", read));
  EXPECT_EQ(read.stringValue(), "inner");
  EXPECT_TRUE(WeakLinking::tryGet(root_.get(), "child.child", read)) << "a nil last step still succeeds";
  EXPECT_TRUE(read.isNull());
}

TEST_F(WeakLinkingTest, MissingStepsCallNothing) {
  // Starts with a known text so that the check further down can tell that no failed read wrote to
  // it.
  ns::Value read = "untouched";
  EXPECT_FALSE(WeakLinking::trySet(root_.get(), "child.title", "x")) << "first step is nil";
  EXPECT_FALSE(WeakLinking::trySet(root_.get(), "child.enabled", true));
  EXPECT_TRUE(root_->calls.empty());
  EXPECT_FALSE(WeakLinking::tryGet(root_.get(), "child.title", read));
  EXPECT_FALSE(WeakLinking::tryGet(root_.get(), "colour", read)) << "undeclared";
  EXPECT_FALSE(WeakLinking::tryGet(root_.get(), "hidden", read)) << "declared without accessor";
  EXPECT_FALSE(WeakLinking::tryGet(root_.get(), "title.length", read)) << "a text is not an object";
  EXPECT_EQ(read.stringValue(), "untouched");
  EXPECT_FALSE(WeakLinking::trySet(nullptr, "title", "x"));
  ns::Ref<ns::Object> plain = ns::make<ns::Object>();
  EXPECT_FALSE(WeakLinking::trySet(plain.get(), "title", "x")) << "a class that declared nothing";
}

TEST_F(WeakLinkingTest, FallbacksApplyOnlyWhenTheFirstFails) {
  // Widget declares no "dataDetectorTypes", so the 0 is dropped and the second pair, "title" with
  // "fallback", is applied.
  EXPECT_TRUE(WeakLinking::trySetElseSet(root_.get(), "dataDetectorTypes", 0, "title", "fallback"));
  EXPECT_EQ(root_->title, "fallback");
  // With four arguments both names share one value: "title" takes "first", and "enabled" is left
  // alone because the first name succeeded.
  EXPECT_TRUE(WeakLinking::trySetElseSet(root_.get(), "title", "enabled", "first"));
  EXPECT_EQ(root_->title, "first");
  EXPECT_FALSE(root_->enabled);
  EXPECT_EQ(WeakLinking::tryGetElseGet(root_.get(), "missing", "title").stringValue(), "first");
  EXPECT_TRUE(WeakLinking::tryGetElseGet(root_.get(), "missing", "alsoMissing").isNull());
}

}  // namespace
