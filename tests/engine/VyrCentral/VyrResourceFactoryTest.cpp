// VyrResourceFactory, the instancers and VyrResourceSetInstancer: the N-1 registration limit and
// ownership of refused instancers, default versus parameter instancing, lookups by type, the
// parameter specification format, and resource sets created by type name from parameter text.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrResourceSet.h"
#include "engine/VyrCentral/resources/VyrResourceSetInstancer.h"
#include "tests/engine/VyrCentral/ResourceTestSupport.h"

namespace resource_test {
namespace {

// Records how it was asked to build, and when it is deleted.
class RecordingInstancer : public VyrInstancer<VyrResourceBase> {
 public:
  // The counter is borrowed, so it must outlive the instancer; with the default null, deletion
  // goes uncounted.
  explicit RecordingInstancer(int* deleted = nullptr)
      : VyrInstancer<VyrResourceBase>(-1), deleted_(deleted) {}
  ~RecordingInstancer() override {
    if (deleted_ != nullptr) ++*deleted_;
  }

  VyrString GetInstancedType() const override { return "TestResource"; }
  VyrResourceBase* Instantiate(int heap, VyrResourceBase* parent, const VyrString& parameters) override {
    // The text inside the brackets is the raw parameter string, and a non-null parent adds a
    // suffix. The lists compared below contain no suffix, so a factory that passed a parent would
    // fail them.
    calls.push_back("instantiate [" + std::string(parameters) + "]" +
                    (parent == nullptr ? "" : " with parent"));
    return new TestResource("made", false, heap);
  }
  // Logs and names its product differently from Instantiate, so a test can tell which of the two
  // routes the factory took.
  VyrResourceBase* CreateDefaultInstance(int heap) override {
    calls.push_back("default");
    return new TestResource("default", false, heap);
  }

  std::vector<std::string> calls;

 protected:
  VyrString OwnParameterSpecification() const override { return "name*,String,Its name"; }

 private:
  int* deleted_;
};

class VyrResourceFactoryTest : public ResourceTest {
 protected:
  static VyrResourceFactory& Factory() { return *VyrResourceFactory::GetInstance(); }
};

// The factory here is a local one, so that leaving the inner block destroys it and the deletions
// can be counted. It takes type0 to type38 and refuses the fortieth registration.
TEST_F(VyrResourceFactoryTest, HoldsOneInstancerFewerThanItsEntries) {
  int deleted = 0;
  // Declared outside the block so that it outlives the factory. It is deleted at the end of the
  // test, after the count of 39 has been checked, and before the counter it points to goes out of
  // scope.
  auto refused = std::make_unique<RecordingInstancer>(&deleted);
  {
    VyrResourceFactory factory(-1);
    for (int i = 0; i < 39; ++i) {
      EXPECT_TRUE(factory.RegisterInstancer(VyrString(0, "type%d", i),
                                            std::make_unique<RecordingInstancer>(&deleted)))
          << i;
    }
    // std::move is only a cast: the pointer stays set as long as the factory does not move from it
    // when it declines.
    EXPECT_FALSE(factory.RegisterInstancer("type39", std::move(refused)));
    ASSERT_NE(refused, nullptr);  // still the caller's
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(factory.GetInstancerCount(), 39);
    // A refusal must leave no entry behind under the refused name.
    EXPECT_EQ(factory.GetInstancerInterface("type39"), nullptr);
    for (int i = 0; i < 39; ++i) EXPECT_NE(factory.GetInstancerInterface(VyrString(0, "type%d", i)), nullptr);
  }
  EXPECT_EQ(deleted, 39);  // the factory deleted the instancers it took, and only those
}

TEST_F(VyrResourceFactoryTest, EmptyParametersBuildTheDefaultInstance) {
  auto owned = std::make_unique<RecordingInstancer>();
  // Ownership passes to the factory on the next line, so this raw pointer is the way to read the
  // call log afterwards. It is valid only while the factory keeps the instancer.
  RecordingInstancer* instancer = owned.get();
  ASSERT_TRUE(Factory().RegisterInstancer("TestResource", std::move(owned)));

  // Empty parameter text is routed to CreateDefaultInstance and any other text to Instantiate. The
  // different heap numbers, 3 and 4, show that each call's own heap reaches the object it builds.
  VyrResourceBase* by_default = Factory().InstanceObject(3, "TestResource", "");
  VyrResourceBase* with_text = Factory().InstanceObject(4, "TestResource", "name=x");
  // The same creation through the generic interface, which returns a plain VyrObject; the cast
  // further down confirms that the concrete type survived.
  VyrObject* through_interface =
      static_cast<VyrObjectFactoryInterface&>(Factory()).InstanceVyrObject(5, "TestResource", "name=y");
  EXPECT_EQ(instancer->calls,
            (std::vector<std::string>{"default", "instantiate [name=x]", "instantiate [name=y]"}));
  ASSERT_NE(by_default, nullptr);
  EXPECT_STREQ(by_default->GetObjectName(), "default");
  EXPECT_EQ(by_default->GetHeap(), 3);
  EXPECT_EQ(with_text->GetHeap(), 4);
  EXPECT_NE(VyrCast<TestResource>(through_interface), nullptr);

  EXPECT_EQ(Factory().InstanceObject(-1, "testresource", "name=x"), nullptr);  // case-sensitive
  EXPECT_EQ(Factory().InstanceObject(-1, "Unknown", ""), nullptr);
  // Neither failed lookup reached an instancer, so the log still has its three entries.
  EXPECT_EQ(instancer->calls.size(), 3u);
}

// A repeated name is accepted and counted, but lookup by name stops at the earlier entry, so the
// second instancer cannot be reached that way.
TEST_F(VyrResourceFactoryTest, RepeatedNamesFindTheFirstRegistration) {
  auto first = std::make_unique<RecordingInstancer>();
  VyrInstancerInterface* expected = first.get();
  ASSERT_TRUE(Factory().RegisterInstancer("Same", std::move(first)));
  ASSERT_TRUE(Factory().RegisterInstancer("Same", std::make_unique<RecordingInstancer>()));
  EXPECT_EQ(Factory().GetInstancerInterface("Same"), expected);
  EXPECT_EQ(Factory().GetInstancerCount(), 2);
}

// The filter compares the type an instancer reports, not the name it was registered under: "Sets"
// is found by asking for "VyrResourceSet", while "Other" reports "TestResource" and is left out.
TEST_F(VyrResourceFactoryTest, InstancersAreListedByTheTypeTheyBuild) {
  auto sets = std::make_unique<VyrResourceSetInstancer>(2);
  VyrInstancerInterface* set_instancer = sets.get();
  Factory().RegisterInstancer("Other", std::make_unique<RecordingInstancer>());
  Factory().RegisterInstancer("Sets", std::move(sets));

  VyrVector<VyrInstancerInterface*> instancers;
  VyrVector<VyrString> names;
  // Both outputs start with an entry to show that they are treated differently. The instancer list
  // is emptied first, so the null disappears, while names are appended after "kept". The two lists
  // therefore line up by index only if the caller passes an empty name list.
  names.push_back("kept");
  instancers.push_back(nullptr);
  Factory().GetInstancerInterfacesForType("VyrResourceSet", instancers, names);
  EXPECT_EQ(instancers, (VyrVector<VyrInstancerInterface*>(1, set_instancer, -1)));
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()), (std::vector<std::string>{"kept", "Sets"}));

  // A type without instancers still empties the instancer list and leaves the two collected names
  // alone.
  Factory().GetInstancerInterfacesForType("NoSuchType", instancers, names);
  EXPECT_TRUE(instancers.empty());
  EXPECT_EQ(names.size(), 2u);
}

// Only an asterisk at the end is a mark: "a*b" passes unchanged and is not required, while a lone
// "*" gives an empty name that is required.
TEST_F(VyrResourceFactoryTest, FilterParameterSpecNameStripsTheRequiredMark) {
  struct Case {
    const char* field;
    const char* name;
    bool required;
  };
  const Case cases[] = {{"name*", "name", true},
                        {"max_size", "max_size", false},
                        {"*", "", true},
                        {"", "", false},
                        {"a*b", "a*b", false}};
  for (const Case& c : cases) {
    // Starts as the opposite of the expected answer, so the check passes only if the function
    // writes the flag in both cases. For "max_size" it begins true and must come back false.
    bool required = !c.required;
    EXPECT_EQ(VyrInstancerInterface::FilterParameterSpecName(c.field, required), c.name) << c.field;
    EXPECT_EQ(required, c.required) << c.field;
  }
}

// Fields of a specification text: name (without "*"), required, type, description.
struct SpecField {
  std::string name;
  bool required;
  std::string type;
};

// Cuts the text at each bar, then each field at its first two commas, so a description may contain
// commas of its own. The checks are EXPECT rather than ASSERT because ASSERT cannot be used in a
// function that returns a value.
std::vector<SpecField> ParseSpecification(const VyrString& specification) {
  std::vector<SpecField> fields;
  std::string rest(specification);
  while (!rest.empty()) {
    const std::size_t bar = rest.find('|');
    const std::string field = rest.substr(0, bar);
    // Without a further bar, the substr above has already taken everything, and emptying the rest
    // ends the loop.
    rest = bar == std::string::npos ? "" : rest.substr(bar + 1);
    const std::size_t first = field.find(',');
    const std::size_t second = field.find(',', first + 1);
    EXPECT_NE(second, std::string::npos) << field;
    EXPECT_GT(field.size(), second + 1) << "no description in " << field;
    bool required = false;
    const VyrString name =
        VyrInstancerInterface::FilterParameterSpecName(VyrString(field.substr(0, first)), required);
    // For "name*,String,Its name" the commas are at 5 and 12, so the type is the 12 - 5 - 1 = 6
    // characters from position 6, "String".
    fields.push_back({std::string(name), required, field.substr(first + 1, second - first - 1)});
  }
  return fields;
}

TEST_F(VyrResourceFactoryTest, ResourceSetInstancerDescribesItsParameters) {
  VyrResourceSetInstancer instancer(-1);
  EXPECT_EQ(instancer.GetInstancedType(), "VyrResourceSet");
  const std::vector<SpecField> fields = ParseSpecification(instancer.GetParameterSpecification());
  // Must stop the test on a mismatch, because the loop below indexes four fields.
  ASSERT_EQ(fields.size(), 4u);
  const SpecField expected[] = {{"name", true, "String"},
                                {"max_size", true, "Integer"},
                                {"auto_delete", false, "Boolean"},
                                {"add_reference", false, "Boolean"}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(fields[i].name, expected[i].name);
    EXPECT_EQ(fields[i].required, expected[i].required) << fields[i].name;
    EXPECT_EQ(fields[i].type, expected[i].type) << fields[i].name;
  }
  // Compares the whole text, so a changed description, separator or field order fails here even
  // when the parsed fields still match.
  EXPECT_EQ(
      instancer.GetParameterSpecification(),
      "name*,String,The name of the resource set|max_size*,Integer,The maximum number of resources that "
      "space "
      "has been allocated for|auto_delete,Boolean,Indicate that this resource set is top level|add_reference,"
      "Boolean,Indicate that this resource set should add a reference to contained resources");

  // Setting a specification replaces the built-in text entirely; nothing is appended.
  instancer.SetParameterSpecification("name*,String,Renamed");
  EXPECT_EQ(instancer.GetParameterSpecification(), "name*,String,Renamed");
  VyrInstancerInterface base(-1);
  EXPECT_EQ(base.GetParameterSpecification(), "");
  EXPECT_EQ(base.GetInstancedType(), "");
}

TEST_F(VyrResourceFactoryTest, ResourceSetsAreBuiltByTypeNameFromParameterText) {
  ASSERT_TRUE(Factory().RegisterInstancer("VyrResourceSet", std::make_unique<VyrResourceSetInstancer>(2)));
  struct Case {
    const char* parameters;
    const char* name;
    int max_size;
    bool add_reference;
    bool auto_delete;
  };
  // Omitted flags default to true, and an omitted max_size falls back to the default although the
  // specification marks it required. The third case has blanks around names and values, which are
  // trimmed. The fourth shows that order is free, that quotes are removed while the blank inside
  // them stays, and that "Yes" and "off" are understood.
  const Case cases[] = {
      {"name=level1|max_size=4", "level1", 4, true, true},
      {"name=menu", "menu", VyrResourceSetInstancer::kDefaultMaxSize, true, true},
      {" name=spaced | max_size=2|add_reference=no|auto_delete=0", "spaced", 2, false, false},
      {"max_size=3|name=\"quoted name\"|add_reference=Yes|auto_delete=off", "quoted name", 3, true, false},
  };
  for (const Case& c : cases) {
    VyrResourceBase* made = Factory().InstanceObject(6, "VyrResourceSet", c.parameters);
    VyrResourceSet* set = VyrCast<VyrResourceSet>(made);
    ASSERT_NE(set, nullptr) << c.parameters;
    EXPECT_STREQ(set->GetObjectName(), c.name);
    EXPECT_EQ(set->GetMaxSize(), c.max_size) << c.parameters;
    EXPECT_EQ(set->AddsReferences(), c.add_reference) << c.parameters;
    EXPECT_EQ(set->IsAutoDelete(), c.auto_delete) << c.parameters;
    EXPECT_EQ(set->GetHeap(), 6);
    // The names differ from case to case, so the global lookup can only find the set just built.
    EXPECT_EQ(VyrGlobalResourceSet::FetchResource(c.name), set);
  }
}

// Calls the instancer directly, without a factory. A missing name gives null and a log line
// quoting the parameters, and the unchanged global count shows that no partly built set was left
// registered.
TEST_F(VyrResourceFactoryTest, ResourceSetWithoutANameIsNotBuilt) {
  VyrResourceSetInstancer instancer(-1);
  const int members = Global().GetResourceCount();
  EXPECT_EQ(instancer.Instantiate(-1, nullptr, "max_size=4|auto_delete=1"), nullptr);
  EXPECT_TRUE(LogCapture::Logged("no name in \"max_size=4|auto_delete=1\""));
  EXPECT_EQ(Global().GetResourceCount(), members);
}

// The first number is read back instead of assumed, so the test does not depend on how many
// default sets were created before it. If the first is "ResourceSet4", the second must be
// "ResourceSet5".
TEST_F(VyrResourceFactoryTest, DefaultResourceSetsAreNumberedInCreationOrder) {
  ASSERT_TRUE(Factory().RegisterInstancer("VyrResourceSet", std::make_unique<VyrResourceSetInstancer>(-1)));
  VyrResourceBase* first = Factory().InstanceObject(-1, "VyrResourceSet", "");
  VyrResourceBase* second = Factory().InstanceObject(-1, "VyrResourceSet", "");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  int first_number = -1;
  ASSERT_EQ(std::sscanf(first->GetObjectName(), "ResourceSet%d", &first_number), 1) << first->GetObjectName();
  EXPECT_EQ(std::string(second->GetObjectName()), "ResourceSet" + std::to_string(first_number + 1));
  EXPECT_EQ(VyrCast<VyrResourceSet>(first)->GetMaxSize(), VyrResourceSetInstancer::kDefaultMaxSize);
}

}  // namespace
}  // namespace resource_test
