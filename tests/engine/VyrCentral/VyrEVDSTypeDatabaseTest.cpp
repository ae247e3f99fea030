// Event data objects and the NURBS spline in the object layer: after the central start-up they are
// declared in the key-based type database with their variables in order, are created by type name,
// and travel through the database's accessors and sub-object serialisers (written to a document
// and read back into objects created by name) without losing anything; what was read copies deeply.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/VyrCentral/events/VyrEVDSContainer.h"
#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/objects/VyrCentralLib.h"
#include "engine/VyrCentral/objects/VyrObjectProperties.h"
#include "engine/VyrCentral/resources/VyrResourceFactory.h"
#include "engine/VyrCentral/types/VyrCentralTypeDatabase.h"
#include "engine/VyrCentral/types/VyrCentralTypeDatabase2.h"
#include "engine/VyrCore/common/VyrCrypt.h"
#include "tests/engine/VyrCentral/KeyedObjectWalker.h"

namespace {

using keyed_test::Field;
using keyed_test::KeyedObjectWalker;
using keyed_test::Node;
using Variable = VyrTypeDefinition2::Variable;

// The field of that name, which the test expects to be there.
Field& FieldOf(Node& node, const char* name) {
  // Throws instead of using an ASSERT macro, which needs a function returning void. GoogleTest
  // reports the exception as a failure of the running test, and no caller gets a reference to a
  // missing field.
  Field* field = node.Find(name);
  if (field == nullptr) throw std::runtime_error(std::string("no field ") + name);
  return *field;
}

// GoogleTest builds a new fixture for each test, so each one starts with an empty database and
// fills it in SetUp. Tests can therefore look up types without depending on what another test
// declared.
class VyrEVDSTypeDatabaseTest : public ::testing::Test {
 protected:
  // The order matters to the tests: the resource factory and the central library are started
  // first, and the type definitions are then entered into this fixture's database. Creating
  // objects by name goes through the library's object factory, while lookups go through the
  // database member.
  void SetUp() override {
    VyrResourceFactory::Initialise(0);
    VyrCentralLib::Initialise(0, 0, 2048, 512);
    VyrCentralLib::DefineVyrCentralInterfaces(&database);
  }
  void TearDown() override { VyrResourceFactory::Cleanup(); }

  // Creates an object by its type name and hands it to the caller as a T. If the cast fails, the
  // object is deleted here, so a wrong type neither leaks nor reaches the test; deleting a null
  // pointer does nothing. Deleting through VyrObject relies on its destructor being virtual.
  template <typename T>
  std::unique_ptr<T> Create(const char* type) {
    VyrObject* object = VyrCentralLib::GetObjectFactory()->InstanceObject(-1, type, "");
    T* typed = VyrCast<T>(object);
    if (typed == nullptr) delete object;
    return std::unique_ptr<T>(typed);
  }

  // Returns null both for an undeclared type and for an unknown variable, so a caller that has to
  // tell these apart must look up the definition itself.
  const Variable* Find(const char* type, const char* variable) {
    const VyrTypeDefinition2* definition = database.GetTypeDefinition(type);
    return definition == nullptr ? nullptr : definition->FindVariable(variable);
  }

  VyrCentralTypeDatabase2 database{true};
};

// The knots are built after the points are in place. The round-trip test compares the knots of a
// spline that was read with those made here, so leaving out that call would change what the
// comparison means.
std::unique_ptr<VyrNURBSSpline> TypedSplineThrough(std::initializer_list<VyrVector3> points) {
  auto spline = std::make_unique<VyrNURBSSpline>();
  spline->GetControlPoints().assign(points);
  spline->CreateStandardKnotVector();
  return spline;
}

// A container with something in every variable of every kind.
VyrEVDSContainer FullContainer() {
  VyrEVDSContainer container;
  container.SetName("free_kick_12");
  container.SetObjectID(3);

  // The first path fills the spline, the table and the properties, while the second has just a
  // name. Together they cover the written and the absent spline.
  VyrEVDSPath curved;
  curved.SetName("run_up");
  curved.SetOrder(2);
  // The fractions in this container are exact in binary and need at most two decimals, so text
  // with six decimals, such as 14.500000, reads back to an equal float. That is what lets the
  // tests compare with ==.
  curved.SetLength(14.5f);
  curved.GetNormalisationTable().assign({0.0f, 0.25f, 1.0f});
  curved.SetSpline(TypedSplineThrough({{0, 0, 0}, {4, 2, 0}, {8, 0, 1.5f}, {12, 3, 1}}));
  curved.SetProperties(std::make_unique<VyrObjectProperties>());
  curved.GetProperties()->SetProperty("speed", 2.5f);
  // The list receives a copy with its own spline; the local path still owns the one it was given
  // and deletes it on return.
  container.GetPaths().push_back(curved);
  VyrEVDSPath straight;
  straight.SetName("wall");
  container.GetPaths().push_back(straight);

  VyrEVDSGraph graph;
  graph.SetName("wind");
  graph.GetPoints().push_back({{0.5f, 1.0f, -2.0f, 3.25f}, 7});
  // A negative tag checks that the sign survives being written as text.
  graph.GetPoints().push_back({{4.0f, 0.0f, 0.0f, 1.0f}, -1});
  container.GetGraphs().push_back(graph);

  VyrEVDSZone zone;
  zone.SetName("box");
  zone.SetZoneType(2);
  zone.SetOrigin({1, 2, 3});
  zone.SetBounds({4.5f, 5, 6});
  container.GetZones().push_back(zone);

  // The two events differ in name alone, which is enough for the reader's test to see that their
  // order was kept.
  for (const char* name : {"whistle", "kick"}) {
    VyrEVDSEvent event;
    event.SetName(name);
    event.SetEventType("sound");
    event.SetTime(1.25f);
    container.GetEvents().push_back(event);
  }
  return container;
}

// Compares the whole list of names at once, so a missing, additional or reordered variable fails.
// The order is part of what is tested, not just the presence.
TEST_F(VyrEVDSTypeDatabaseTest, EveryTypeIsDeclaredOverVyrObjectWithItsVariablesInOrder) {
  struct Case {
    const char* type;
    VyrRuntimeTypeId id;
    std::vector<std::string> variables;
  };
  const Case cases[] = {
      {"VyrNURBSSpline", VyrNURBSSpline::class_RTTID, {"control_points"}},
      {"VyrEVDSContainer", VyrEVDSContainer::class_RTTID, {"paths", "graphs", "zones", "events", "name"}},
      {"VyrEVDSPath", VyrEVDSPath::class_RTTID, {"name", "order", "length", "spline", "normtable"}},
      {"VyrEVDSGraph", VyrEVDSGraph::class_RTTID, {"name", "points"}},
      {"VyrEVDSZone", VyrEVDSZone::class_RTTID, {"name", "zone_type", "origin", "bounds"}},
      {"VyrEVDSEvent", VyrEVDSEvent::class_RTTID, {"name", "eventtype", "time"}},
  };
  // Fetched once, so the base of each type can be compared by address: the definitions must point
  // to this very object and not to an equal one.
  const VyrTypeDefinition2* object = database.GetTypeDefinition("VyrObject");
  ASSERT_NE(object, nullptr);
  for (const Case& c : cases) {
    const VyrTypeDefinition2* definition = database.GetTypeDefinition(c.type);
    ASSERT_NE(definition, nullptr) << c.type;
    // For a class, the key is the numeric value of its runtime type id, which ties the database
    // entry to the C++ type and not just to its name.
    EXPECT_EQ(definition->GetTypeKey(), reinterpret_cast<uintptr_t>(c.id)) << c.type;
    EXPECT_EQ(definition->GetBase(), object) << c.type;
    // The two variables that come from VyrObject are counted separately and are absent from the
    // names compared below, so the table lists just what each type declares itself.
    EXPECT_EQ(definition->GetInheritedVariableCount(), 2) << c.type;
    std::vector<std::string> names;
    for (const Variable& variable : definition->GetVariables()) names.push_back(variable.name);
    EXPECT_EQ(names, c.variables) << c.type;
  }
}

// Plain values are served by an accessor and lists by a sub-object serialiser; in these rows a
// variable has one or the other. The spline is a pointer and is checked on its own after the loop.
TEST_F(VyrEVDSTypeDatabaseTest, VariablesCarryTheirTypesAndWhatServesThem) {
  struct Case {
    const char* type;
    const char* variable;
    const char* type_name;
    uintptr_t type_key;
    bool has_accessor;
    bool has_sub_object_serialiser;
  };
  // Class types are keyed by their runtime type id and the basic types in this table by small
  // numbers: int 5, float 13, string 15 and vector3 17. For a list, the type is that of its
  // elements, so normtable has the key of float.
  const auto key = [](VyrRuntimeTypeId id) { return reinterpret_cast<uintptr_t>(id); };
  const Case cases[] = {
      {"VyrNURBSSpline", "control_points", "vector3", 17, false, true},
      {"VyrEVDSContainer", "paths", "VyrEVDSPath", key(VyrEVDSPath::class_RTTID), false, true},
      {"VyrEVDSContainer", "graphs", "VyrEVDSGraph", key(VyrEVDSGraph::class_RTTID), false, true},
      {"VyrEVDSContainer", "zones", "VyrEVDSZone", key(VyrEVDSZone::class_RTTID), false, true},
      {"VyrEVDSContainer", "events", "VyrEVDSEvent", key(VyrEVDSEvent::class_RTTID), false, true},
      {"VyrEVDSContainer", "name", "string", 15, true, false},
      {"VyrEVDSPath", "order", "int", 5, true, false},
      {"VyrEVDSPath", "length", "float", 13, true, false},
      {"VyrEVDSPath", "normtable", "float", 13, false, true},
      {"VyrEVDSGraph", "points", nullptr, 0, false, true},
      {"VyrEVDSZone", "zone_type", "int", 5, true, false},
      {"VyrEVDSZone", "origin", "vector3", 17, true, false},
      {"VyrEVDSEvent", "eventtype", "string", 15, true, false},
      {"VyrEVDSEvent", "time", "float", 13, true, false},
  };
  for (const Case& c : cases) {
    const Variable* variable = Find(c.type, c.variable);
    ASSERT_NE(variable, nullptr) << c.type << "." << c.variable;
    // EXPECT_STREQ accepts two null pointers as equal, which the points row depends on: graph
    // points have no named type and key 0, and are handled by their serialiser alone.
    EXPECT_STREQ(variable->type_name, c.type_name) << c.type << "." << c.variable;
    EXPECT_EQ(variable->type_key, c.type_key) << c.type << "." << c.variable;
    EXPECT_EQ(variable->accessor != nullptr, c.has_accessor) << c.type << "." << c.variable;
    EXPECT_EQ(variable->sub_object_serialiser != nullptr, c.has_sub_object_serialiser)
        << c.type << "." << c.variable;
    EXPECT_FALSE(variable->is_pointer) << c.type << "." << c.variable;
  }

  const Variable* spline = Find("VyrEVDSPath", "spline");
  ASSERT_NE(spline, nullptr);
  EXPECT_STREQ(spline->type_name, "VyrNURBSSpline");
  EXPECT_TRUE(spline->is_pointer);
  EXPECT_FALSE(spline->is_owned);
  // The nested definition must be the database's own entry for the spline, found by address, so
  // that following the pointer leads to the declared control_points.
  EXPECT_EQ(spline->nested_definition, database.GetTypeDefinition("VyrNURBSSpline"));
}

// An object made by name must be in the same empty state as one made by its constructor, because
// reading a document fills in objects created this way.
TEST_F(VyrEVDSTypeDatabaseTest, EveryTypeIsCreatedByItsName) {
  const auto container = Create<VyrEVDSContainer>("VyrEVDSContainer");
  ASSERT_NE(container, nullptr);
  EXPECT_TRUE(container->GetPaths().empty());
  EXPECT_TRUE(container->GetGraphs().empty());
  EXPECT_TRUE(container->GetZones().empty());
  EXPECT_TRUE(container->GetEvents().empty());
  EXPECT_TRUE(container->GetName().empty());
  const auto path = Create<VyrEVDSPath>("VyrEVDSPath");
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->GetSpline(), nullptr);
  EXPECT_NE(Create<VyrEVDSGraph>("VyrEVDSGraph"), nullptr);
  EXPECT_NE(Create<VyrEVDSZone>("VyrEVDSZone"), nullptr);
  EXPECT_NE(Create<VyrEVDSEvent>("VyrEVDSEvent"), nullptr);
  const auto spline = Create<VyrNURBSSpline>("VyrNURBSSpline");
  ASSERT_NE(spline, nullptr);
  EXPECT_TRUE(spline->GetControlPoints().empty());
  // An undeclared name yields null. Asking for VyrObject, the common base, means that no object of
  // another type could be turned away by the cast and hide the result.
  EXPECT_EQ(Create<VyrObject>("VyrEVDSTrack"), nullptr);
  // Six of the nine are the types named in this test. Registering another instancer at start-up
  // changes this number, so it has to be updated along with it.
  EXPECT_EQ(VyrCentralLib::GetObjectFactory()->GetInstancerCount(), 9);

  // The name-keyed database instances through the same factory and gives the object id 0.
  std::unique_ptr<VyrObject> zone(VyrCentralTypeDatabase::Instance(-1, "VyrEVDSZone", ""));
  ASSERT_NE(VyrCast<VyrEVDSZone>(zone.get()), nullptr);
  EXPECT_EQ(zone->GetObjectID(), 0u);
}

// Runs in four stages: write the container to a document, check the texts in it, read it into new
// objects and compare them with the source, then copy the result and destroy the original.
// Checking the texts separately matters, since a writer and a reader sharing the same mistake
// would still agree with each other.
TEST_F(VyrEVDSTypeDatabaseTest, AContainerTravelsThroughTheDatabaseAndBack) {
  VyrEVDSContainer source = FullContainer();
  KeyedObjectWalker walker(database);
  const std::unique_ptr<Node> document = walker.WriteDocument(&source);
  ASSERT_NE(document, nullptr);

  // The texts the database's serialisers wrote.
  EXPECT_EQ(document->type, "VyrEVDSContainer");
  ASSERT_NE(document->Find("name"), nullptr);
  EXPECT_EQ(document->Find("name")->text, "free_kick_12");
  EXPECT_EQ(document->Find("object_id")->text, "3");
  const Field* paths = document->Find("paths");
  ASSERT_NE(paths, nullptr);
  // Stops the test on a wrong count, because the lines below index into the list without checking.
  ASSERT_EQ(paths->items.size(), 2u);
  const Node& curved = *paths->items[0].object;
  EXPECT_EQ(curved.type, "VyrEVDSPath");
  EXPECT_EQ(curved.Find("length")->text, "14.500000");
  ASSERT_EQ(curved.Find("normtable")->items.size(), 3u);
  EXPECT_EQ(curved.Find("normtable")->items[1].text, "0.250000");
  const Node& spline = *curved.Find("spline")->object;
  EXPECT_EQ(spline.type, "VyrNURBSSpline");
  const Field* points = spline.Find("control_points");
  ASSERT_EQ(points->items.size(), 4u);
  EXPECT_EQ(points->items[2].name, "entry");
  // A vector is one text with its three components separated by commas, so the third control point
  // (8, 0, 1.5) becomes a single item and not three fields.
  EXPECT_EQ(points->items[2].text, "8.000000,0.000000,1.500000");
  EXPECT_EQ(paths->items[1].object->Find("spline"), nullptr);  // no spline, nothing written
  EXPECT_EQ(document->Find("graphs")->items[0].object->Find("points")->items[0].text,
            "0.500000,1.000000,-2.000000,3.250000,7");
  EXPECT_EQ(document->Find("zones")->items[0].object->Find("bounds")->text, "4.500000,5.000000,6.000000");

  // With null as the target, the walker creates the root by the type name in the document. The
  // test takes ownership of what comes back.
  std::unique_ptr<VyrObject> read(walker.ReadDocument(*document, nullptr));
  const VyrEVDSContainer* container = VyrCast<VyrEVDSContainer>(read.get());
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->GetName(), "free_kick_12");
  EXPECT_EQ(container->GetObjectID(), 3u);

  ASSERT_EQ(container->GetPaths().size(), 2u);
  const VyrEVDSPath& path = container->GetPaths()[0];
  EXPECT_EQ(path.GetName(), "run_up");
  EXPECT_EQ(path.GetOrder(), 2);
  EXPECT_EQ(path.GetLength(), 14.5f);
  EXPECT_EQ(path.GetNormalisationTable(), source.GetPaths()[0].GetNormalisationTable());
  ASSERT_NE(path.GetProperties(), nullptr);
  // LookupProperty also reports the position of the entry through this argument; the test needs
  // just the value.
  unsigned int index = 0;
  const float* speed =
      boost::any_cast<float>(path.GetProperties()->LookupProperty(VyrCrypt::StringHash("speed"), index));
  // Stops before the dereference if the property did not come back as a float.
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(*speed, 2.5f);
  ASSERT_NE(path.GetSpline(), nullptr);
  // Refers to the spline in source, not in the container that was read, so it is still valid after
  // read is reset at the end.
  const VyrNURBSSpline& original = *source.GetPaths()[0].GetSpline();
  EXPECT_EQ(path.GetSpline()->GetControlPoints(), original.GetControlPoints());
  EXPECT_EQ(path.GetSpline()->GetKnots(), original.GetKnots());  // built when the spline was read
  // Exact equality is reasonable because the points and the knots were found equal above. The
  // parameters include both ends of the range and a value just below one half.
  for (float u : {0.0f, 0.3f, 0.49999f, 1.0f}) EXPECT_EQ(path.GetSpline()->Evaluate(u), original.Evaluate(u));
  EXPECT_EQ(container->GetPaths()[1].GetName(), "wall");
  EXPECT_EQ(container->GetPaths()[1].GetSpline(), nullptr);

  ASSERT_EQ(container->GetGraphs().size(), 1u);
  ASSERT_EQ(container->GetGraphs()[0].GetPoints().size(), 2u);
  const VyrEVDSGraph::GraphPoint& point = container->GetGraphs()[0].GetPoints()[0];
  // Copies the four floats into vectors, since comparing the raw arrays would compare their
  // addresses.
  EXPECT_EQ(std::vector<float>(point.values, point.values + 4),
            std::vector<float>({0.5f, 1.0f, -2.0f, 3.25f}));
  EXPECT_EQ(point.tag, 7);
  EXPECT_EQ(container->GetGraphs()[0].GetPoints()[1].tag, -1);

  ASSERT_EQ(container->GetZones().size(), 1u);
  const VyrEVDSZone& zone = container->GetZones()[0];
  EXPECT_EQ(zone.GetName(), "box");
  EXPECT_EQ(zone.GetZoneType(), 2);
  EXPECT_EQ(zone.GetOrigin(), VyrVector3(1, 2, 3));
  EXPECT_EQ(zone.GetBounds(), VyrVector3(4.5f, 5, 6));

  ASSERT_EQ(container->GetEvents().size(), 2u);
  EXPECT_EQ(container->GetEvents()[1].GetName(), "kick");
  EXPECT_EQ(container->GetEvents()[1].GetEventType(), "sound");
  EXPECT_EQ(container->GetEvents()[1].GetTime(), 1.25f);

  // What was read copies deeply: the copy outlives the container it came from.
  auto copy = std::make_unique<VyrEVDSContainer>(*container);
  // Deletes the container along with its paths; a spline shared with the copy would be freed
  // memory in the checks below.
  read.reset();
  ASSERT_NE(copy->GetPaths()[0].GetSpline(), nullptr);
  EXPECT_EQ(copy->GetPaths()[0].GetSpline()->Evaluate(0.3f), original.Evaluate(0.3f));
}

// Reading into an object that already has a spline must fill that spline instead of creating
// another. Pointers handed out before the read therefore stay valid, though their contents change.
TEST_F(VyrEVDSTypeDatabaseTest, ReadingIntoAPathWithASplineReusesIt) {
  VyrEVDSPath source;
  source.SetSpline(TypedSplineThrough({{1, 1, 1}, {2, 3, 4}, {5, 5, 5}}));
  KeyedObjectWalker walker(database);
  const std::unique_ptr<Node> document = walker.WriteDocument(&source);
  ASSERT_NE(document, nullptr);

  VyrEVDSPath target;
  target.SetSpline(TypedSplineThrough({{9, 9, 9}, {8, 8, 8}}));
  const VyrNURBSSpline* own = target.GetSpline();
  // Given a target, ReadDocument returns that same object. The target lives on the stack, so the
  // result must not be put in a unique_ptr here.
  ASSERT_EQ(walker.ReadDocument(*document, &target), &target);
  EXPECT_EQ(target.GetSpline(), own);
  // The three points read must replace the two that were there; adding to them would leave five.
  EXPECT_EQ(target.GetSpline()->GetControlPoints(), source.GetSpline()->GetControlPoints());
  // Reading has to bring the degree into line with the new points as well: three control points
  // give degree 2 here.
  EXPECT_EQ(target.GetSpline()->GetDegree(), 2);
}

// A value whose text does not parse fails the whole read, and the objects made so far are freed.
TEST_F(VyrEVDSTypeDatabaseTest, AValueThatDoesNotParseFailsTheRead) {
  struct Case {
    const char* what;
    // Finds the text to damage and returns a reference to it inside the document. A plain function
    // pointer is enough, because the lambdas capture nothing.
    std::string& (*text_in)(Node& document);
    const char* text;
  };
  const Case cases[] = {
      {"graph point with two fields",
       [](Node& document) -> std::string& {
         // This text was written with five fields, four floats and a tag, so two fields leave the
         // point incomplete.
         return FieldOf(*FieldOf(document, "graphs").items[0].object, "points").items[0].text;
       },
       "1.0,2.0"},
      {"zone type that is not a number",
       [](Node& document) -> std::string& {
         return FieldOf(*FieldOf(document, "zones").items[0].object, "zone_type").text;
       },
       "x"},
      {"control point with one field",
       [](Node& document) -> std::string& {
         // The spline sits two levels below the container, so the failure has to travel up through
         // the path before the whole read can return null.
         Node& path = *FieldOf(document, "paths").items[0].object;
         return FieldOf(*FieldOf(path, "spline").object, "control_points").items[1].text;
       },
       "4.0"},
  };
  VyrEVDSContainer source = FullContainer();
  KeyedObjectWalker walker(database);
  for (const Case& c : cases) {
    // A fresh document for each case keeps the damage done by the previous one out of it, so a
    // failed read can be put down to the text changed here.
    const std::unique_ptr<Node> document = walker.WriteDocument(&source);
    ASSERT_NE(document, nullptr);
    c.text_in(*document) = c.text;
    EXPECT_EQ(walker.ReadDocument(*document, nullptr), nullptr) << c.what;
  }
}

}  // namespace
