// Event data objects: initial state, runtime types and copies. Paths own their splines, so every
// copy must give the copied path a spline of its own; run under AddressSanitizer, a shared spline
// shows up as a double delete and a dropped one as a leak.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/VyrCentral/events/VyrEVDSContainer.h"
#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/objects/VyrObjectProperties.h"

namespace {

// Assigns the points before asking for the knot vector, because CreateStandardKnotVector takes no
// arguments and has just the spline's own state to work from. The caller receives sole ownership.
std::unique_ptr<VyrNURBSSpline> SplineThrough(std::initializer_list<VyrVector3> points) {
  auto spline = std::make_unique<VyrNURBSSpline>();
  spline->GetControlPoints().assign(points);
  spline->CreateStandardKnotVector();
  return spline;
}

// Gives the fields that FreshObjectsAreEmpty expects to be empty or zero some other value, so a
// copy that skips one of them differs from its source. Each call builds a new spline and a new
// property bag, so two calls never share either.
VyrEVDSPath CurvedPath() {
  VyrEVDSPath path;
  path.SetName("run_up");
  path.SetOrder(2);
  path.SetLength(14.5f);
  path.GetNormalisationTable().assign({0.0f, 0.3f, 1.0f});
  path.SetObjectID(11);
  path.SetProperties(std::make_unique<VyrObjectProperties>());
  path.GetProperties()->SetProperty("speed", 3);
  // The unique_ptr hands the spline over to the path, which from here on is responsible for
  // deleting it.
  path.SetSpline(SplineThrough({{0, 0, 0}, {4, 2, 0}, {8, 0, 1}, {12, 3, 1}}));
  return path;
}

// Compares the plain values. The spline and the properties are left out because their pointers
// have to differ between copy and source; callers check those themselves. Floats are compared
// exactly, since copying does no arithmetic.
void ExpectSameFields(const VyrEVDSPath& copy, const VyrEVDSPath& source) {
  EXPECT_EQ(copy.GetName(), source.GetName());
  EXPECT_EQ(copy.GetOrder(), source.GetOrder());
  EXPECT_EQ(copy.GetLength(), source.GetLength());
  EXPECT_EQ(copy.GetNormalisationTable(), source.GetNormalisationTable());
  EXPECT_EQ(copy.GetObjectID(), source.GetObjectID());
}

TEST(VyrEVDSCopyTest, FreshObjectsAreEmpty) {
  const VyrEVDSPath path;
  EXPECT_TRUE(path.GetName().empty());
  EXPECT_EQ(path.GetOrder(), 0);
  EXPECT_EQ(path.GetLength(), 0.0f);
  EXPECT_TRUE(path.GetNormalisationTable().empty());
  EXPECT_EQ(path.GetSpline(), nullptr);

  const VyrEVDSContainer container;
  EXPECT_TRUE(container.GetPaths().empty());
  EXPECT_TRUE(container.GetGraphs().empty());
  EXPECT_TRUE(container.GetZones().empty());
  EXPECT_TRUE(container.GetEvents().empty());
  EXPECT_TRUE(container.GetName().empty());

  const VyrEVDSZone zone;
  EXPECT_EQ(zone.GetZoneType(), 0);
  EXPECT_EQ(zone.GetOrigin(), VyrVector3::ZERO);
  EXPECT_EQ(zone.GetBounds(), VyrVector3::ZERO);
  EXPECT_EQ(VyrEVDSEvent().GetTime(), 0.0f);
}

TEST(VyrEVDSCopyTest, EachClassIsItsOwnRuntimeTypeOverVyrObject) {
  VyrEVDSContainer container;
  VyrEVDSPath path;
  VyrEVDSGraph graph;
  VyrEVDSZone zone;
  VyrEVDSEvent event;
  // Base pointers make the calls in the loop start from VyrObject, so the class name and the casts
  // must come from the object's runtime type.
  const std::pair<VyrObject*, const char*> objects[] = {{&container, "VyrEVDSContainer"},
                                                        {&path, "VyrEVDSPath"},
                                                        {&graph, "VyrEVDSGraph"},
                                                        {&zone, "VyrEVDSZone"},
                                                        {&event, "VyrEVDSEvent"}};
  for (const auto& [object, name] : objects) {
    EXPECT_STREQ(object->RTTGetClassName(), name);
    EXPECT_EQ(object->RTTGetAs(name), object);
    // Asks for the direct parent: a class placed between VyrObject and one of these would fail
    // here even though the cast below would still work.
    EXPECT_TRUE(object->RTTImmediateSubClassOf(VyrObject::class_RTTID)) << name;
    EXPECT_EQ(VyrCast<VyrObject>(object), object) << name;
  }
  // Siblings under VyrObject must not cast to each other. The static_cast hides the path's static
  // type, so the refusal has to come from the runtime check.
  EXPECT_EQ(VyrCast<VyrEVDSZone>(static_cast<VyrObject*>(&path)), nullptr);
}

// Checks independence in three steps: the pointers differ, a change to the source's spline does
// not reach the copy, and the copy still evaluates after the source is gone.
TEST(VyrEVDSCopyTest, ACopiedPathHasASplineOfItsOwn) {
  // Held on the heap so that the source can be destroyed while the copy is still in use.
  auto source = std::make_unique<VyrEVDSPath>(CurvedPath());
  VyrEVDSPath copy(*source);
  ExpectSameFields(copy, *source);
  ASSERT_NE(copy.GetSpline(), nullptr);
  EXPECT_NE(copy.GetSpline(), source->GetSpline());
  EXPECT_EQ(copy.GetSpline()->GetControlPoints(), source->GetSpline()->GetControlPoints());
  // Equal control points do not show that the rest of the spline came across; evaluating both at
  // the same parameter does more to show it.
  EXPECT_EQ(copy.GetSpline()->Evaluate(0.4f), source->GetSpline()->Evaluate(0.4f));
  ASSERT_NE(copy.GetProperties(), nullptr);
  EXPECT_NE(copy.GetProperties(), source->GetProperties());

  const VyrVector3 before = copy.GetSpline()->Evaluate(0.4f);
  // Moves the source's second control point from (4, 2, 0) to (100, 100, 100). With a shared
  // spline the copy's curve would move too and no longer match the value taken before.
  source->GetSpline()->GetControlPoints()[1] = {100, 100, 100};
  EXPECT_EQ(copy.GetSpline()->Evaluate(0.4f), before);

  source.reset();  // the copy's spline must survive its source
  EXPECT_EQ(copy.GetSpline()->Evaluate(0.4f), before);
}

TEST(VyrEVDSCopyTest, AssigningAPathReplacesItsSpline) {
  const VyrEVDSPath source = CurvedPath();
  VyrEVDSPath target;
  // Gives the target a spline with two points, so the assignment has something to release and its
  // result, with four points, cannot be mistaken for the old one.
  target.SetSpline(SplineThrough({{9, 9, 9}, {8, 8, 8}}));
  target = source;  // the target's own spline is deleted, not leaked
  ExpectSameFields(target, source);
  ASSERT_NE(target.GetSpline(), nullptr);
  EXPECT_NE(target.GetSpline(), source.GetSpline());
  EXPECT_EQ(target.GetSpline()->GetControlPoints(), source.GetSpline()->GetControlPoints());

  target = VyrEVDSPath();  // a source without a spline leaves none
  EXPECT_EQ(target.GetSpline(), nullptr);

  VyrEVDSPath self = CurvedPath();
  VyrNURBSSpline* spline = self.GetSpline();
  // Assigning through a reference keeps compilers from warning about an obvious self-assignment.
  // The pointer must be the same afterwards: an assignment that deleted its own spline first would
  // then clone from freed memory.
  const VyrEVDSPath& alias = self;
  self = alias;
  EXPECT_EQ(self.GetSpline(), spline);
}

TEST(VyrEVDSCopyTest, PathsSurviveTheirListGrowing) {
  VyrVector<VyrEVDSPath> paths;
  for (int i = 0; i < 40; ++i) {  // reallocations copy every path already in the list
    paths.push_back(CurvedPath());
    // The order doubles as a label for the position, so the loop below can tell whether each path
    // is still in its place.
    paths.back().SetOrder(i);
  }
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(paths[i].GetOrder(), i);
    ASSERT_NE(paths[i].GetSpline(), nullptr);
    if (i > 0) {
      EXPECT_NE(paths[i].GetSpline(), paths[i - 1].GetSpline());
    }
  }
  paths.erase(paths.begin() + 3);  // the shift assigns paths over each other
  // Removing index 3 moves the paths with orders 4 to 39 down by one, so index 3 now holds order 4
  // and 39 of the 40 remain.
  EXPECT_EQ(paths[3].GetOrder(), 4);
  EXPECT_EQ(paths.size(), 39u);
}

TEST(VyrEVDSCopyTest, ACopiedContainerCopiesEveryElement) {
  VyrEVDSContainer source;
  source.SetName("free_kick_12");
  source.SetObjectID(3);
  source.GetPaths().push_back(CurvedPath());
  // A second path without a spline sends the copy through the null case next to the path that has
  // one.
  source.GetPaths().push_back(VyrEVDSPath());
  VyrEVDSGraph graph;
  graph.SetName("wind");
  // The braces fill the four floats of the point and then its tag, so values[3] is 4 and tag is 5
  // in the checks below.
  graph.GetPoints().push_back({{1.0f, 2.0f, 3.0f, 4.0f}, 5});
  source.GetGraphs().push_back(graph);
  VyrEVDSZone zone;
  zone.SetName("box");
  zone.SetZoneType(2);
  zone.SetOrigin({1, 2, 3});
  zone.SetBounds({4, 5, 6});
  source.GetZones().push_back(zone);
  VyrEVDSEvent event;
  event.SetName("whistle");
  event.SetEventType("sound");
  event.SetTime(1.25f);
  source.GetEvents().push_back(event);

  auto copy = std::make_unique<VyrEVDSContainer>(source);
  EXPECT_EQ(copy->GetName(), "free_kick_12");
  EXPECT_EQ(copy->GetObjectID(), 3u);
  ASSERT_EQ(copy->GetPaths().size(), 2u);
  ExpectSameFields(copy->GetPaths()[0], source.GetPaths()[0]);
  EXPECT_NE(copy->GetPaths()[0].GetSpline(), source.GetPaths()[0].GetSpline());
  EXPECT_EQ(copy->GetPaths()[1].GetSpline(), nullptr);
  ASSERT_EQ(copy->GetGraphs().size(), 1u);
  EXPECT_EQ(copy->GetGraphs()[0].GetName(), "wind");
  ASSERT_EQ(copy->GetGraphs()[0].GetPoints().size(), 1u);
  EXPECT_EQ(copy->GetGraphs()[0].GetPoints()[0].values[3], 4.0f);
  EXPECT_EQ(copy->GetGraphs()[0].GetPoints()[0].tag, 5);
  ASSERT_EQ(copy->GetZones().size(), 1u);
  EXPECT_EQ(copy->GetZones()[0].GetZoneType(), 2);
  EXPECT_EQ(copy->GetZones()[0].GetOrigin(), VyrVector3(1, 2, 3));
  EXPECT_EQ(copy->GetZones()[0].GetBounds(), VyrVector3(4, 5, 6));
  ASSERT_EQ(copy->GetEvents().size(), 1u);
  EXPECT_EQ(copy->GetEvents()[0].GetEventType(), "sound");

  VyrEVDSContainer assigned;
  // Starts with a path of its own, so the assignment has to replace the list. Appending would give
  // three paths instead of the two expected.
  assigned.GetPaths().push_back(CurvedPath());
  assigned = *copy;
  // Destroys the object assigned from before anything is read, so the comparison below goes back
  // to source.
  copy.reset();
  ASSERT_EQ(assigned.GetPaths().size(), 2u);
  EXPECT_EQ(assigned.GetPaths()[0].GetSpline()->GetControlPoints(),
            source.GetPaths()[0].GetSpline()->GetControlPoints());
}

TEST(VyrEVDSCopyTest, AssigningAnEventCopiesItsFieldsAndId) {
  VyrEVDSEvent source;
  source.SetName("goal");
  source.SetEventType("cheer");
  source.SetTime(2.5f);
  source.SetObjectID(42);
  VyrEVDSEvent target;
  // The object id is kept by VyrObject, so the event's assignment has to carry the base part over
  // as well as its own fields.
  target = source;
  EXPECT_EQ(target.GetName(), "goal");
  EXPECT_EQ(target.GetEventType(), "cheer");
  EXPECT_EQ(target.GetTime(), 2.5f);
  EXPECT_EQ(target.GetObjectID(), 42u);
}

}  // namespace
