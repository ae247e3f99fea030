// The key-based type database: default text serialisers by key, types by name hash and key with
// their base chains, every binder overload, pointer-sized type keys, and the attribute accessors
// reading and writing members of objects (and refusing objects of other classes).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/VyrCentral/serialisation/VyrSubObjectSerialiserSimpleVector.h"
#include "engine/VyrCentral/serialisation/VyrSubObjectSerialiserStdVector.h"
#include "engine/VyrCentral/types/VyrCentralTypeBinder.h"
#include "engine/VyrCentral/types/VyrCentralTypeDatabase.h"
#include "engine/VyrCore/common/VyrCrypt.h"
#include "tests/engine/VyrCentral/SerialiserTestSupport.h"

namespace {

using serialiser_test::StreamOf;
using serialiser_test::TextOf;
using Variable = VyrTypeDefinition2::Variable;

class Part : public VyrObject {
  VYR_RUNTIME_TYPE(Part, VyrObject)
};

// A class with a member of every kind the binder declares.
class Probe : public VyrObject {
  VYR_RUNTIME_TYPE(Probe, VyrObject)

 public:
  static void Describe(VyrCentralTypeDatabase2* database) {
    auto binder = database->DefineType<Probe>();
    binder.DefineAttribute("count", VYR_MEMBER(Probe, count));
    binder.DefineAttribute("level", VYR_MEMBER(Probe, level));
    binder.DefineAttribute("speed", VYR_MEMBER(Probe, speed));
    binder.DefineAttribute("label", VYR_MEMBER(Probe, label));
    binder.DefineAttribute("origin", VYR_MEMBER(Probe, origin));
    binder.DefineAttribute("samples", VYR_MEMBER(Probe, samples));
    binder.DefineAttribute("parts", VYR_MEMBER(Probe, parts));
    binder.DefineAttribute("first", VYR_MEMBER(Probe, first), false);
    binder.DefineAttribute("bag", VYR_MEMBER(Probe, bag), true);
    binder.DefineAttribute("self", "SelfServed", std::make_unique<VyrSubObjectSerialiserStdVector<Part>>());
  }

  unsigned int count = 0;
  int level = 0;
  float speed = 0.0f;
  VyrString label;
  VyrVector3 origin;
  VyrVector<float> samples;
  VyrVector<Part> parts;
  Part* first = nullptr;
  VyrObjectProperties* bag = nullptr;
};

// The runtime-typed part is not the first base, so the object's address and its Probe view differ.
struct Padding {
  virtual ~Padding() = default;
  double filler[3] = {};
};
class OffsetProbe : public Padding, public Probe {};

class VyrCentralTypeDatabase2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    VyrCentralTypeDatabase::Initialise(0, 512);  // VyrObject also declares itself there
    VyrObject::DefineVyrCentralInterfaces(&database);
    database.DefineType<Part>();
    Probe::Describe(&database);
  }

  const Variable& ProbeVariable(const char* name) {
    const Variable* variable = database.GetTypeDefinition("Probe")->FindVariable(name);
    EXPECT_NE(variable, nullptr) << name;
    return *variable;
  }

  VyrCentralTypeDatabase2 database{true};
};

TEST(VyrCentralTypeDatabase2DefaultsTest, RegistersTextConvertersOnlyAndOnlyWhenAsked) {
  VyrCentralTypeDatabase2 database(true);
  VyrSerialiser* float_text = database.GetSerialiser(VYR_SERIALISATION_TEXT, 13);
  ASSERT_NE(float_text, nullptr);
  VyrStreamMemory stream(-1);
  const float value = 1.5f;
  ASSERT_TRUE(float_text->Serialise(&value, &stream));
  EXPECT_EQ(TextOf(stream), "1.500000");
  EXPECT_EQ(database.GetSerialiser(VYR_SERIALISATION_BINARY, 13), nullptr);

  for (uintptr_t key : {2u, 3u, 5u, 10u, 13u, 15u, 16u, 17u, 19u, 20u, 21u, 23u}) {
    EXPECT_NE(database.GetSerialiser(VYR_SERIALISATION_TEXT, key), nullptr) << key;
  }
  EXPECT_EQ(database.GetSerialiser(VYR_SERIALISATION_TEXT, 18), nullptr);  // no VyrVector4 here
  EXPECT_EQ(database.GetSerialiser<VyrVector3>(VYR_SERIALISATION_TEXT),
            database.GetSerialiser(VYR_SERIALISATION_TEXT, 17));

  VyrCentralTypeDatabase2 bare(false);
  EXPECT_EQ(bare.GetSerialiser(VYR_SERIALISATION_TEXT, 13), nullptr);
  bare.RegisterSerialiser<float>(VYR_SERIALISATION_BINARY,
                                 std::make_unique<VyrSerialiserTextTypeConverter<float>>());
  EXPECT_NE(bare.GetSerialiser(VYR_SERIALISATION_BINARY, 13), nullptr);
}

TEST_F(VyrCentralTypeDatabase2Test, TypesAreFoundByNameHashAndKeyWithTheirBase) {
  const VyrTypeDefinition2* object = database.GetTypeDefinition("VyrObject");
  const VyrTypeDefinition2* probe = database.GetTypeDefinition("Probe");
  ASSERT_NE(object, nullptr);
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(object->GetBase(), nullptr);
  EXPECT_EQ(probe->GetBase(), object);
  EXPECT_EQ(probe->GetInheritedVariableCount(), 2);
  EXPECT_EQ(probe->GetNameHash(), VyrCrypt::StringHash("Probe"));
  EXPECT_EQ(database.GetTypeDefinition(VyrCrypt::StringHash("Probe")), probe);
  EXPECT_EQ(database.GetTypeDefinition<Probe>(), probe);
  EXPECT_EQ(database.GetTypeDefinition(static_cast<const char*>(nullptr)), nullptr);
  EXPECT_EQ(database.GetTypeDefinition("Nothing"), nullptr);

  // Keys hold the whole address of the class token.
  static_assert(sizeof(Variable::type_key) == sizeof(void*));
  EXPECT_EQ(probe->GetTypeKey(), reinterpret_cast<uintptr_t>(Probe::class_RTTID));
  EXPECT_EQ(ProbeVariable("parts").type_key, reinterpret_cast<uintptr_t>(Part::class_RTTID));

  ASSERT_EQ(object->GetVariables().size(), 2u);
  EXPECT_STREQ(object->GetVariables()[0].name, "object_id");
  EXPECT_STREQ(object->GetVariables()[0].type_name, "uint");
  EXPECT_EQ(object->GetVariables()[0].type_key, 10u);
  EXPECT_STREQ(object->GetVariables()[1].type_name, "VyrObjectProperties");
  EXPECT_TRUE(object->GetVariables()[1].is_owned);
  EXPECT_NE(object->GetVariables()[1].sub_object_serialiser, nullptr);

  database.RegisterFactory(nullptr);
  EXPECT_EQ(database.GetFactories().size(), 1u);
}

TEST_F(VyrCentralTypeDatabase2Test, EveryMemberKindIsDeclaredWithWhatServesIt) {
  struct Case {
    const char* name;
    const char* type_name;
    uintptr_t key;
    bool has_accessor;
    bool has_sub_objects;
    bool is_pointer;
  };
  const Case cases[] = {
      {"count", "uint", 10, true, false, false},
      {"level", "int", 5, true, false, false},
      {"speed", "float", 13, true, false, false},
      {"label", "string", 15, true, false, false},
      {"origin", "vector3", 17, true, false, false},
      {"samples", "float", 13, false, true, false},
      {"parts", "Part", reinterpret_cast<uintptr_t>(Part::class_RTTID), false, true, false},
      {"first", "Part", reinterpret_cast<uintptr_t>(Part::class_RTTID), false, false, true},
      {"bag", "VyrObjectProperties", reinterpret_cast<uintptr_t>(VyrObjectProperties::class_RTTID), false,
       true, true},
      {"self", "SelfServed", 0, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Variable& variable = ProbeVariable(c.name);
    EXPECT_STREQ(variable.type_name, c.type_name);
    EXPECT_EQ(variable.type_key, c.key);
    EXPECT_EQ(variable.accessor != nullptr, c.has_accessor);
    EXPECT_EQ(variable.sub_object_serialiser != nullptr, c.has_sub_objects);
    EXPECT_EQ(variable.is_pointer, c.is_pointer);
  }
  EXPECT_EQ(ProbeVariable("first").nested_definition, database.GetTypeDefinition<Part>());
  EXPECT_FALSE(ProbeVariable("first").is_owned);
  EXPECT_TRUE(ProbeVariable("bag").is_owned);
  EXPECT_EQ(ProbeVariable("self").offset, 0u);
  // Outside the assertion: its pragmas do not reach into another macro's arguments.
  const unsigned long speed = VYR_MEMBER_OFFSET(Probe, speed);
  EXPECT_EQ(ProbeVariable("speed").offset, speed);
  EXPECT_NE(dynamic_cast<VyrSubObjectSerialiserSimpleVector<float>*>(
                ProbeVariable("samples").sub_object_serialiser.get()),
            nullptr);
  EXPECT_NE(dynamic_cast<VyrSubObjectSerialiserStdVector<Part>*>(
                ProbeVariable("parts").sub_object_serialiser.get()),
            nullptr);
}

TEST_F(VyrCentralTypeDatabase2Test, AccessorsReadAndWriteMembersOfObjectsOfTheirClass) {
  const auto& object_id = static_cast<VyrCentralAttributeAccessorTyped<unsigned int>&>(
      *database.GetTypeDefinition("VyrObject")->GetVariables()[0].accessor);
  Part part;
  OffsetProbe offset_probe;
  for (VyrObject* object : {static_cast<VyrObject*>(&part), static_cast<VyrObject*>(&offset_probe)}) {
    EXPECT_TRUE(object_id.Set(object, 41u));
    unsigned int id = 0;
    EXPECT_TRUE(object_id.Get(object, id));
    EXPECT_EQ(id, 41u);
    EXPECT_EQ(object->GetObjectID(), 41u);
  }

  auto& label = static_cast<VyrCentralAttributeAccessorTyped<VyrString>&>(*ProbeVariable("label").accessor);
  EXPECT_TRUE(label.Set(&offset_probe, "kick"));
  EXPECT_EQ(offset_probe.label, "kick");
  VyrStreamMemory written(-1);
  EXPECT_TRUE(label.Serialise(&offset_probe, &written));
  EXPECT_EQ(TextOf(written), "kick");

  auto& speed = *ProbeVariable("speed").accessor;
  VyrStreamMemory text = StreamOf("2.5");
  EXPECT_TRUE(speed.Deserialise(&offset_probe, &text));
  EXPECT_EQ(offset_probe.speed, 2.5f);
  VyrStreamMemory bad = StreamOf("fast");
  EXPECT_FALSE(speed.Deserialise(&offset_probe, &bad));

  // An object of another class has no such member.
  VyrString out;
  EXPECT_FALSE(label.Get(&part, out));
  EXPECT_FALSE(label.Set(&part, "x"));
  EXPECT_FALSE(label.Serialise(&part, &written));
  EXPECT_FALSE(label.Get(nullptr, out));
}

}  // namespace
