// The central library's start-up: the serialisers and sub-object serialisers of the name-keyed
// database, the object factory (instancing, its nine-instancer limit), the resource instancers, the
// types both databases hold afterwards, and the factories registered in both.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/VyrCentral/events/VyrEVDSZone.h"
#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/objects/VyrDefaultInstancer.h"
#include "engine/VyrCentral/objects/VyrObjectProperties.h"
#include "engine/VyrCentral/resources/VyrResourceFactory.h"
#include "engine/VyrCentral/resources/VyrResourceSet.h"
#include "engine/VyrCentral/serialisation/VyrSubObjectSerialiserProperties.h"
#include "engine/VyrCore/streams/VyrStreamMemory.h"
#include "tests/engine/VyrCentral/CentralTestSupport.h"

namespace central_test {
namespace {

using Database = VyrCentralTypeDatabase;

TEST(VyrCentralLibInitialiseTest, RegistersTheSerialisersOfEveryPlainTypeInBothForms) {
  ASSERT_TRUE(VyrCentralLib::Initialise(0, 0, 2048, 512));
  EXPECT_EQ(VyrCentralLib::GetCentralHeap(), 0);
  EXPECT_EQ(VyrCentralLib::GetWorkingHeap(), 0);
  EXPECT_EQ(VyrCentralLib::GetObjectHeap(), 2048);
  ASSERT_NE(VyrCentralLib::GetObjectFactory(), nullptr);
  EXPECT_EQ(VyrCentralLib::GetObjectFactory()->GetInstancerCount(), 0);

  for (const char* name : {"bool", "int", "char", "float", "string", "VyrVector2", "VyrVector3", "VyrVector4",
                           "VyrQuaternion", "VyrColour", "char*"}) {
    EXPECT_NE(Database::GetSerialiser(VYR_SERIALISATION_TEXT, name), nullptr) << name;
    EXPECT_NE(Database::GetSerialiser(VYR_SERIALISATION_BINARY, name), nullptr) << name;
  }
  EXPECT_NE(Database::GetSerialiser(VYR_SERIALISATION_TEXT, "VyrVariant"), nullptr);
  EXPECT_EQ(Database::GetSerialiser(VYR_SERIALISATION_BINARY, "VyrVariant"), nullptr);
  for (const char* name : {"VyrNamedValueList", "VyrObjectProperties", "VyrResourceSetAccessor"}) {
    EXPECT_NE(Database::GetSubObjectSerialiser(name), nullptr) << name;
  }

  // The binary form of a string is its 16-bit length and its characters.
  VyrStreamMemory stream(-1);
  const VyrString text("goal");
  ASSERT_TRUE(Database::GetSerialiser(VYR_SERIALISATION_BINARY, "string")->Serialise(&text, &stream));
  EXPECT_EQ(std::string(stream.RawBuffer(), stream.Size()), std::string("\x04\x00goal", 6));

  // "char*" variables are 256-byte buffers: 255 characters and the terminator.
  EXPECT_EQ(Database::GetSerialiser(VYR_SERIALISATION_TEXT, "char*")->GetResidentSize(), 256u);
  EXPECT_EQ(Database::GetSerialiser(VYR_SERIALISATION_BINARY, "char*")->GetResidentSize(), 256u);
}

TEST_F(CentralTest, TheObjectFactoryMakesPlainObjectsByNameAndHoldsNineInstancers) {
  VyrCentralLib::ObjectFactory& factory = *VyrCentralLib::GetObjectFactory();
  std::unique_ptr<VyrObject> object(factory.InstanceObject(0, "VyrObject", ""));
  ASSERT_NE(object, nullptr);
  EXPECT_STREQ(object->RTTGetClassName(), "VyrObject");
  std::unique_ptr<VyrObject> bag(factory.InstanceObject(0, "VyrObjectProperties", "ignored=1"));
  EXPECT_NE(VyrCast<VyrObjectProperties>(bag.get()), nullptr);
  std::unique_ptr<VyrObject> record(factory.InstanceObject(0, "property", ""));
  EXPECT_NE(VyrCast<VyrSubObjectSerialiserProperties::property>(record.get()), nullptr);
  EXPECT_EQ(factory.InstanceObject(0, "Unregistered", ""), nullptr);
  EXPECT_EQ(factory.GetInstancerInterface("VyrObject")->GetParameterSpecification(), "");
  EXPECT_EQ(factory.GetInstancerInterface("VyrObject")->GetInstancedType(), "");

  std::unique_ptr<VyrObject> zone(factory.InstanceObject(0, "VyrEVDSZone", ""));
  EXPECT_NE(VyrCast<VyrEVDSZone>(zone.get()), nullptr);

  // The start-up fills the factory exactly, in this order (default instancers build the type "").
  VyrVector<VyrInstancerInterface*> instancers;
  VyrVector<VyrString> names;
  factory.GetInstancerInterfacesForType("", instancers, names);
  EXPECT_EQ(std::vector<VyrString>(names.begin(), names.end()),
            (std::vector<VyrString>{"VyrEVDSContainer", "VyrEVDSPath", "VyrEVDSGraph", "VyrEVDSZone",
                                    "VyrEVDSEvent", "VyrNURBSSpline", "property", "VyrObject",
                                    "VyrObjectProperties"}));
  EXPECT_EQ(factory.GetInstancerCount(), 9);
  auto tenth = std::make_unique<VyrDefaultInstancer<VyrObject, VyrObject>>();
  EXPECT_FALSE(factory.RegisterInstancer("Tenth", std::move(tenth)));
  EXPECT_NE(tenth, nullptr);  // still the caller's
  EXPECT_EQ(factory.GetInstancerCount(), 9);

  // Through the type database the id is reset to 0.
  std::unique_ptr<VyrObject> instanced(Database::Instance(0, "VyrObject", ""));
  ASSERT_NE(instanced, nullptr);
  EXPECT_EQ(instanced->GetObjectID(), 0u);
}

TEST_F(CentralTest, TheResourceKindsAreRegisteredAndInstancedThroughTheDatabase) {
  EXPECT_EQ(VyrResourceFactory::GetInstance()->GetInstancerCount(), 3);
  VyrVector<VyrInstancerInterface*> instancers;
  VyrVector<VyrString> names;
  VyrResourceFactory::GetInstance()->GetInstancerInterfacesForType("VyrResourceSet", instancers, names);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0], "VyrResourceSet");
  EXPECT_EQ(instancers[0]->GetHeap(), 0);  // the working heap
  EXPECT_NE(Database::GetInstancerInterface("VyrResourceSetResource"), nullptr);
  EXPECT_EQ(Database::GetInstancerInterface("VyrObjectResource")->GetInstancedType(), "VyrLuaResource");

  VyrObject* made = Database::Instance(-1, "VyrResourceSet", "name=made|max_size=4|");
  VyrResourceSet* set = VyrCast<VyrResourceSet>(made);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->GetMaxSize(), 4);
  EXPECT_EQ(Global().FetchResource("made"), set);  // the global set owns it
}

TEST_F(CentralTest, TheNameKeyedDatabaseHoldsTheCoreTypesInOrder) {
  const char* const expected[] = {"VyrObject",         "VyrResourceBase",        "VyrResourceSet",
                                  "VyrObjectResource", "VyrResourceSetResource", "property"};
  ASSERT_GE(Database::GetTypeCount(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_STREQ(Database::GetTypeDefinition(i + 1)->GetName(), expected[i]);

  const VyrTypeDefinition* object = Database::GetTypeDefinition("VyrObject");
  ASSERT_EQ(object->GetVariables().size(), 2u);
  EXPECT_STREQ(object->GetDescription(), "Base Vyr Object");
  const VyrTypeDefinition::Variable& properties = object->GetVariables()[1];
  EXPECT_STREQ(properties.type_name, "VyrObjectProperties");
  EXPECT_TRUE(properties.is_pointer);
  EXPECT_EQ(properties.kind, VyrTypeDefinition::KIND_SUB_OBJECTS);

  EXPECT_STREQ(Database::GetTypeDefinition("VyrResourceBase")->GetSecondText(), "VyrResourceSet");
  const VyrTypeDefinition* set = Database::GetTypeDefinition("VyrResourceSet");
  EXPECT_EQ(set->GetBase(), Database::GetTypeDefinition("VyrResourceBase"));
  EXPECT_EQ(set->GetInheritedVariableCount(), 2);
  // The members resolve to their sub-object serialiser (not to a value nothing can serialise).
  const VyrTypeDefinition::Variable& resources = set->GetVariables()[0];
  EXPECT_STREQ(resources.name, "resources");
  EXPECT_EQ(resources.kind, VyrTypeDefinition::KIND_SUB_OBJECTS);
  EXPECT_EQ(resources.sub_object_serialiser, Database::GetSubObjectSerialiser("VyrResourceSetAccessor"));

  EXPECT_STREQ(Database::GetTypeDefinition("VyrObjectResource")->GetDescription(), "VyrObject Resource");
  EXPECT_EQ(Database::GetTypeDefinition("VyrObjectResource")->GetBase(), object);
}

TEST_F(CentralTest, TheKeyBasedDatabaseHoldsTheCoreTypesAndBothFactories) {
  for (const char* name : {"VyrObject", "VyrResourceSet", "VyrObjectResource", "property"}) {
    EXPECT_NE(database->GetTypeDefinition(name), nullptr) << name;
  }
  const VyrTypeDefinition2* record = database->GetTypeDefinition("property");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetBase(), database->GetTypeDefinition("VyrObject"));
  EXPECT_EQ(record->GetInheritedVariableCount(), 2);
  std::vector<std::string> variables;
  for (const auto& variable : record->GetVariables()) variables.emplace_back(variable.name);
  EXPECT_EQ(variables, (std::vector<std::string>{"name", "type", "val", "object", "hash"}));
  EXPECT_TRUE(record->FindVariable("object")->is_owned);
  EXPECT_EQ(record->FindVariable("object")->nested_definition, database->GetTypeDefinition("VyrObject"));

  ASSERT_EQ(database->GetFactories().size(), 2u);
  EXPECT_EQ(database->GetFactories()[0], VyrCentralLib::GetObjectFactory());
  EXPECT_EQ(database->GetFactories()[1], VyrResourceFactory::GetInstance());
}

}  // namespace
}  // namespace central_test
