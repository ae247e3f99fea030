// The name-keyed type database: type ids and lookups, base types and inherited counts, how
// declared type texts resolve (pointers, arrays, nested types, sub-object lists, unknown names),
// serialiser lookups, and instancing through the registered factories.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/objects/VyrObjectFactory.h"
#include "engine/VyrCentral/serialisation/VyrSerialiserBinPOD.h"
#include "engine/VyrCentral/serialisation/VyrSerialiserTextTypeConverter.h"
#include "engine/VyrCentral/serialisation/VyrSubObjectSerialiserProperties.h"
#include "engine/VyrCentral/types/VyrCentralTypeDatabase.h"

namespace {

using Database = VyrCentralTypeDatabase;
using FirstVariable = VyrTypeDefinition::Variable;

class Gadget : public VyrObject {
  VYR_RUNTIME_TYPE(Gadget, VyrObject)
};

// Builds a Gadget and counts how it was asked.
class GadgetInstancer : public VyrInstancer<VyrObject> {
 public:
  GadgetInstancer() : VyrInstancer<VyrObject>(-1) {}
  VyrObject* Instantiate(int, VyrObject*, const VyrString& parameters) override {
    last_parameters = parameters;
    auto* gadget = new Gadget();
    gadget->SetObjectID(55);
    return gadget;
  }
  VyrString last_parameters;
};

class VyrCentralTypeDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Database::Initialise(0, 512)); }

  static const FirstVariable& LastVariable(int type_id) {
    return Database::GetTypeDefinition(type_id)->GetVariables().back();
  }
};

TEST_F(VyrCentralTypeDatabaseTest, TypesAreNumberedFromOneAndFoundByExactName) {
  EXPECT_EQ(Database::DefineType("VyrObject", "Base Vyr Object", nullptr, nullptr), 1);
  EXPECT_EQ(Database::DefineType("Gadget", "A gadget", nullptr, nullptr), 2);
  EXPECT_EQ(Database::GetTypeCount(), 2);
  EXPECT_EQ(Database::GetObjectType("Gadget"), 2);
  EXPECT_EQ(Database::GetObjectType("gadget"), 0);
  EXPECT_EQ(Database::GetObjectType("Unknown"), 0);
  EXPECT_EQ(Database::GetTypeDefinition("Unknown"), nullptr);
  EXPECT_EQ(Database::GetTypeDefinition(static_cast<const char*>(nullptr)), nullptr);
  EXPECT_EQ(Database::GetTypeDefinition(3), nullptr);
  EXPECT_EQ(Database::GetTypeDefinition(0), nullptr);

  const VyrTypeDefinition* gadget = Database::GetTypeDefinition("Gadget");
  ASSERT_NE(gadget, nullptr);
  EXPECT_STREQ(gadget->GetDescription(), "A gadget");
  EXPECT_EQ(gadget->GetSecondText(), nullptr);

  // A second definition of a name is added, but lookups by name find the first.
  EXPECT_EQ(Database::DefineType("Gadget", "Again", nullptr, nullptr), 3);
  EXPECT_EQ(Database::GetObjectType("Gadget"), 2);
  EXPECT_STREQ(Database::GetTypeDefinition(3)->GetDescription(), "Again");

  // Names keep 47 characters.
  const std::string long_name(60, 'n');
  const int long_id = Database::DefineType(long_name.c_str(), "", nullptr, nullptr);
  EXPECT_EQ(std::string(Database::GetTypeDefinition(long_id)->GetName()), long_name.substr(0, 47));
}

TEST_F(VyrCentralTypeDatabaseTest, TypesInheritTheVariablesOfTheirBaseChain) {
  Database::RegisterSerialiser(VYR_SERIALISATION_TEXT, "int",
                               std::make_unique<VyrSerialiserTextTypeConverter<int>>());
  const int object = Database::DefineType("VyrObject", "Base Vyr Object", nullptr, nullptr);
  Database::DefineTypeRawAttribute(object, "object_id", "int", 8, ~0ul, "ID of this object");
  Database::DefineTypeRawAttribute(object, "properties", "int", 16, ~0ul, "Bag");
  EXPECT_EQ(Database::GetTypeDefinition(object)->GetBase(), nullptr);  // "VyrObject" gets no implicit base

  const int resource = Database::DefineType("VyrResourceBase", "Base resource type", "", "VyrResourceSet");
  const int set = Database::DefineType("VyrResourceSet", "Set of resources", "VyrResourceBase", nullptr);
  Database::DefineTypeRawAttribute(set, "resources", "int", 0, ~0ul, "Resources");
  const int orphan = Database::DefineType("Orphan", "", "NoSuchBase", nullptr);

  const VyrTypeDefinition* set_definition = Database::GetTypeDefinition(set);
  EXPECT_EQ(Database::GetTypeDefinition(resource)->GetBase(), Database::GetTypeDefinition(object));
  EXPECT_STREQ(Database::GetTypeDefinition(resource)->GetSecondText(), "VyrResourceSet");
  EXPECT_EQ(Database::GetTypeDefinition(resource)->GetInheritedVariableCount(), 2);
  EXPECT_EQ(set_definition->GetBase(), Database::GetTypeDefinition(resource));
  EXPECT_EQ(set_definition->GetInheritedVariableCount(), 2);
  EXPECT_EQ(set_definition->GetTotalVariableCount(), 3);
  EXPECT_STREQ(set_definition->GetVariable(0)->name, "object_id");
  EXPECT_STREQ(set_definition->GetVariable(1)->name, "properties");
  EXPECT_STREQ(set_definition->GetVariable(2)->name, "resources");
  EXPECT_EQ(set_definition->GetDeclaringDefinition(0), Database::GetTypeDefinition(object));
  EXPECT_EQ(set_definition->GetVariable(3), nullptr);
  EXPECT_EQ(set_definition->GetVariable(-1), nullptr);
  EXPECT_EQ(Database::GetTypeDefinition(orphan)->GetBase(), nullptr);
  EXPECT_EQ(Database::GetTypeDefinition(orphan)->GetInheritedVariableCount(), 0);

  const FirstVariable& id = *set_definition->GetVariable(0);
  EXPECT_EQ(id.offset, 8u);
  EXPECT_EQ(id.extra, ~0ul);
  EXPECT_STREQ(id.description, "ID of this object");
}

TEST_F(VyrCentralTypeDatabaseTest, DeclaredTypeTextsResolveToTheirKinds) {
  Database::RegisterSerialiser(VYR_SERIALISATION_TEXT, "float",
                               std::make_unique<VyrSerialiserTextTypeConverter<float>>());
  Database::RegisterSerialiser(VYR_SERIALISATION_BINARY, "float",
                               std::make_unique<VyrSerialiserBinPOD<float>>());
  Database::RegisterSerialiser(VYR_SERIALISATION_TEXT, "char*",
                               std::make_unique<VyrSerialiserTextCString>(255));
  Database::RegisterSerialiser(VYR_SERIALISATION_TEXT, "Bag",
                               std::make_unique<VyrSerialiserTextTypeConverter<int>>());
  Database::RegisterSubObjectSerialiser("Bag", std::make_unique<VyrSubObjectSerialiserProperties>());
  Database::RegisterSubObjectSerialiser("VyrObjectProperties",
                                        std::make_unique<VyrSubObjectSerialiserProperties>());
  Database::DefineType("VyrObject", "", nullptr, nullptr);
  const int gadget = Database::DefineType("Gadget", "", nullptr, nullptr);

  struct Case {
    const char* type_text;
    const char* type_name;
    VyrTypeDefinition::Kind kind;
    int count;
    bool is_pointer;
  };
  const Case cases[] = {
      {"float", "float", VyrTypeDefinition::KIND_VALUE, 1, false},
      {"float[3]", "float", VyrTypeDefinition::KIND_VALUE, 3, false},
      {"float[0]", "float", VyrTypeDefinition::KIND_VALUE, 1, false},
      {"float*", "float", VyrTypeDefinition::KIND_VALUE, 1, true},
      {"char*", "char*", VyrTypeDefinition::KIND_VALUE, 1, false},
      {"VyrObjectProperties*", "VyrObjectProperties", VyrTypeDefinition::KIND_SUB_OBJECTS, -1, true},
      {"Bag", "Bag", VyrTypeDefinition::KIND_SUB_OBJECTS, -1, false},
      {"Gadget", "Gadget", VyrTypeDefinition::KIND_OBJECT, 1, false},
      {"VyrObject*", "VyrObject", VyrTypeDefinition::KIND_OBJECT, 1, true},
      {"Mystery", "Mystery", VyrTypeDefinition::KIND_VALUE, 1, false},
      {"Mystery*", "Mystery", VyrTypeDefinition::KIND_VALUE, 1, true},
      {"float]", "float]", VyrTypeDefinition::KIND_VALUE, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type_text);
    Database::DefineTypeRawAttribute(gadget, "v", c.type_text, 0, ~0ul, "");
    const FirstVariable& variable = LastVariable(gadget);
    EXPECT_STREQ(variable.type_name, c.type_name);
    EXPECT_EQ(variable.kind, c.kind);
    EXPECT_EQ(variable.count, c.count);
    EXPECT_EQ(variable.is_pointer, c.is_pointer);
  }

  const auto& variables = Database::GetTypeDefinition(gadget)->GetVariables();
  EXPECT_EQ(variables[0].text_serialiser, Database::GetSerialiser(VYR_SERIALISATION_TEXT, "float"));
  EXPECT_EQ(variables[0].binary_serialiser, Database::GetSerialiser(VYR_SERIALISATION_BINARY, "float"));
  EXPECT_NE(variables[4].text_serialiser, nullptr);
  EXPECT_EQ(variables[4].binary_serialiser, nullptr);
  EXPECT_EQ(variables[5].sub_object_serialiser, Database::GetSubObjectSerialiser("VyrObjectProperties"));
  EXPECT_EQ(variables[7].nested_definition, Database::GetTypeDefinition("Gadget"));
  EXPECT_EQ(variables[9].text_serialiser, nullptr);
  EXPECT_EQ(variables[9].binary_serialiser, nullptr);

  // Declarations for a type id that does not exist are dropped.
  Database::DefineTypeRawAttribute(99, "lost", "float", 0, ~0ul, "");
  EXPECT_EQ(Database::GetTypeDefinition(99), nullptr);
}

TEST_F(VyrCentralTypeDatabaseTest, SerialisersAreFoundByNameAndFormFirstRegisteredFirst) {
  Database::RegisterSerialiser(VYR_SERIALISATION_TEXT, "int",
                               std::make_unique<VyrSerialiserTextTypeConverter<int>>());
  VyrSerialiser* first = Database::GetSerialiser(VYR_SERIALISATION_TEXT, "int");
  Database::RegisterSerialiser(VYR_SERIALISATION_TEXT, "int",
                               std::make_unique<VyrSerialiserTextTypeConverter<int>>());
  EXPECT_EQ(Database::GetSerialiser(VYR_SERIALISATION_TEXT, "int"), first);
  EXPECT_EQ(Database::GetSerialiser(VYR_SERIALISATION_BINARY, "int"), nullptr);
  EXPECT_EQ(Database::GetSerialiser(VYR_SERIALISATION_TEXT, "Int"), nullptr);
  EXPECT_EQ(Database::GetSerialiser(VYR_SERIALISATION_TEXT, nullptr), nullptr);
  EXPECT_EQ(Database::GetSubObjectSerialiser("int"), nullptr);
}

TEST_F(VyrCentralTypeDatabaseTest, InstancesComeFromTheFirstFactoryThatKnowsTheName) {
  VyrObjectFactory<VyrObject, 10> empty(0);
  VyrObjectFactory<VyrObject, 10> gadgets(0);
  auto instancer = std::make_unique<GadgetInstancer>();
  GadgetInstancer* gadget_instancer = instancer.get();
  ASSERT_TRUE(gadgets.RegisterInstancer("Gadget", std::move(instancer)));
  Database::RegisterFactory(&empty);
  Database::RegisterFactory(&gadgets);

  EXPECT_EQ(Database::GetInstancerInterface("Gadget"), gadget_instancer);
  EXPECT_EQ(Database::GetInstancerInterface("Nothing"), nullptr);

  std::unique_ptr<VyrObject> made(Database::Instance(0, "Gadget", "size=3|"));
  ASSERT_NE(made, nullptr);
  EXPECT_NE(VyrCast<Gadget>(made.get()), nullptr);
  EXPECT_EQ(made->GetObjectID(), 0u);  // the instancer's 55 is reset
  EXPECT_EQ(gadget_instancer->last_parameters, "size=3|");

  EXPECT_EQ(Database::Instance(0, "Nothing", ""), nullptr);
  EXPECT_EQ(Database::Instance(0, nullptr, ""), nullptr);
}

}  // namespace
