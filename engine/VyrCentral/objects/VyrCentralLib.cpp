// VyrCentralLib: the object layer's heaps, serialisers, factories and type descriptions.
#include "engine/VyrCentral/objects/VyrCentralLib.h"

#include <memory>

#include "engine/VyrAdvMath/VyrNURBSSpline.h"
#include "engine/VyrCentral/events/VyrEVDSContainer.h"
#include "engine/VyrCentral/objects/VyrDefaultInstancer.h"
#include "engine/VyrCentral/objects/VyrObjectProperties.h"
#include "engine/VyrCentral/resources/VyrObjectResource.h"
#include "engine/VyrCentral/resources/VyrObjectResourceInstancer.h"
#include "engine/VyrCentral/resources/VyrResourceFactory.h"
#include "engine/VyrCentral/resources/VyrResourceSet.h"
#include "engine/VyrCentral/resources/VyrResourceSetInstancer.h"
#include "engine/VyrCentral/resources/VyrResourceSetResource.h"
#include "engine/VyrCentral/resources/VyrResourceSetResourceInstancer.h"
#include "engine/VyrCentral/serialisation/VyrSerialiserBinCString.h"
#include "engine/VyrCentral/serialisation/VyrSerialiserBinPOD.h"
#include "engine/VyrCentral/serialisation/VyrSerialiserBinStdString.h"
#include "engine/VyrCentral/serialisation/VyrSerialiserTextCString.h"
#include "engine/VyrCentral/serialisation/VyrSerialiserTextTypeConverter.h"
#include "engine/VyrCentral/serialisation/VyrSubObjectSerialiserNamedValueList.h"
#include "engine/VyrCentral/serialisation/VyrSubObjectSerialiserProperties.h"
#include "engine/VyrCentral/serialisation/VyrSubObjectSerialiserResourceSet.h"
#include "engine/VyrCentral/types/VyrCentralTypeDatabase.h"
#include "engine/VyrCentral/types/VyrCentralTypeDatabase2.h"
#include "engine/VyrCore/common/VyrLog.h"

namespace {

// Until Initialise runs, the getters report these starting values: 0, 2 and 4.
int vyrcentral_heap = 0;
// The register helpers below hand this heap to each instancer as they build it, so Initialise must
// have stored the real number before DefineVyrCentralInterfaces runs.
int vyrworking_heap = 2;
int vyrobject_heap = 4;

// The static is built on first use, so callers do not depend on initialisation order between
// source files. It is returned by reference because Initialise assigns a factory into it; until
// then it is empty.
std::unique_ptr<VyrCentralLib::ObjectFactory>& ObjectFactoryHolder() {
  static std::unique_ptr<VyrCentralLib::ObjectFactory> object_factory;
  return object_factory;
}

// T picks the converter and `name` is the key it is registered under. Nothing checks that the two
// agree, so each call must pair them correctly.
template <typename T>
void RegisterText(const char* name) {
  VyrCentralTypeDatabase::RegisterSerialiser(VYR_SERIALISATION_TEXT, name,
                                             std::make_unique<VyrSerialiserTextTypeConverter<T>>());
}

// Binary counterpart of RegisterText. "string" and "char*" do not come through here; Initialise
// gives them serialisers of their own.
template <typename T>
void RegisterBinary(const char* name) {
  VyrCentralTypeDatabase::RegisterSerialiser(VYR_SERIALISATION_BINARY, name,
                                             std::make_unique<VyrSerialiserBinPOD<T>>());
}

// The instancer builds a default-constructed T with plain new; the heap passed here is only handed
// to its base class. A refused registration is logged and start-up goes on, but that name then
// cannot be instanced from the factory.
template <typename T>
void RegisterObjectInstancer(VyrCentralLib::ObjectFactory& factory, const char* name) {
  if (!factory.RegisterInstancer(name,
                                 std::make_unique<VyrDefaultInstancer<VyrObject, T>>(vyrworking_heap))) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "Object factory full: '%s' not registered.", name);
  }
}

// Here the caller names the instancer class itself, not the object type, since resource kinds do
// not share the default instancer. A refusal is logged and the remaining registrations still run.
template <typename Instancer>
void RegisterResourceInstancer(VyrResourceFactory& factory, const char* name) {
  if (!factory.RegisterInstancer(name, std::make_unique<Instancer>(vyrworking_heap))) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "Resource factory full: '%s' not registered.", name);
  }
}

}  // namespace

bool VyrCentralLib::Initialise(int central_heap, int working_heap, int object_heap,
                               unsigned long type_pool_size) {
  vyrcentral_heap = central_heap;
  vyrworking_heap = working_heap;
  vyrobject_heap = object_heap;

  // The database has to be created before the registrations below, which reach it through static
  // calls and take no database argument.
  VyrCentralTypeDatabase::Initialise(central_heap, type_pool_size);

  RegisterText<bool>("bool");
  RegisterText<int>("int");
  RegisterText<char>("char");
  RegisterText<float>("float");
  RegisterText<VyrString>("string");
  RegisterText<VyrVector2>("VyrVector2");
  RegisterText<VyrVector3>("VyrVector3");
  RegisterText<VyrVector4>("VyrVector4");
  RegisterText<VyrQuaternion>("VyrQuaternion");
  RegisterText<VyrColour>("VyrColour");
  // VyrVariant is registered for text only; the binary block below has no entry for it.
  RegisterText<VyrVariant>("VyrVariant");
  // The text and binary "char*" serialisers get the same buffer size, so the two forms share one
  // limit.
  VyrCentralTypeDatabase::RegisterSerialiser(VYR_SERIALISATION_TEXT, "char*",
                                             std::make_unique<VyrSerialiserTextCString>(kCStringBufferSize));

  RegisterBinary<bool>("bool");
  RegisterBinary<int>("int");
  RegisterBinary<char>("char");
  RegisterBinary<float>("float");
  // Text and binary registrations are keyed by form as well as name, so "string" can appear in
  // both blocks without a clash.
  VyrCentralTypeDatabase::RegisterSerialiser(VYR_SERIALISATION_BINARY, "string",
                                             std::make_unique<VyrSerialiserBinStdString>());
  RegisterBinary<VyrVector2>("VyrVector2");
  RegisterBinary<VyrVector3>("VyrVector3");
  RegisterBinary<VyrVector4>("VyrVector4");
  RegisterBinary<VyrQuaternion>("VyrQuaternion");
  RegisterBinary<VyrColour>("VyrColour");
  VyrCentralTypeDatabase::RegisterSerialiser(VYR_SERIALISATION_BINARY, "char*",
                                             std::make_unique<VyrSerialiserBinCString>(kCStringBufferSize));

  VyrCentralTypeDatabase::RegisterSubObjectSerialiser(
      "VyrNamedValueList", std::make_unique<VyrSubObjectSerialiserNamedValueList>());
  VyrCentralTypeDatabase::RegisterSubObjectSerialiser("VyrObjectProperties",
                                                      std::make_unique<VyrSubObjectSerialiserProperties>());
  // Without it a resource set's "resources" would resolve to nothing and its members be lost.
  VyrCentralTypeDatabase::RegisterSubObjectSerialiser("VyrResourceSetAccessor",
                                                      std::make_unique<VyrSubObjectSerialiserResourceSet>());

  // On a second call the assignment destroys the former factory, so pointers got earlier from
  // GetObjectFactory dangle. The new factory starts empty and needs DefineVyrCentralInterfaces to
  // fill it.
  ObjectFactoryHolder() = std::make_unique<ObjectFactory>(central_heap);
  // No step above reports a failure to this function, so the result is the same on every return.
  return true;
}

void VyrCentralLib::DefineVyrCentralInterfaces(VyrCentralTypeDatabase2* database) {
  ObjectFactory* object_factory = GetObjectFactory();
  VyrResourceFactory* resource_factory = VyrResourceFactory::GetInstance();
  // All three are checked before anything is registered, so a call made too early changes neither
  // the factories nor the databases.
  if (object_factory == nullptr || resource_factory == nullptr || database == nullptr) {
    VyrLog::Msg(
        LOGCHANNEL_SYSTEM, LOGTYPE_ERROR,
        "VyrCentralLib::DefineVyrCentralInterfaces needs Initialise, the resource factory and a database.");
    return;
  }

  // These strings are the type names by which the factory finds the instancers, and the lookup is
  // case-sensitive.
  RegisterResourceInstancer<VyrResourceSetInstancer>(*resource_factory, "VyrResourceSet");
  RegisterResourceInstancer<VyrResourceSetResourceInstancer>(*resource_factory, "VyrResourceSetResource");
  RegisterResourceInstancer<VyrObjectResourceInstancer>(*resource_factory, "VyrObjectResource");

  // These nine calls fill the object factory: ObjectFactory is declared with 10 entries and one
  // stays free. A tenth type needs that number raised, or its registration is refused and only
  // logged.
  RegisterObjectInstancer<VyrEVDSContainer>(*object_factory, "VyrEVDSContainer");
  RegisterObjectInstancer<VyrEVDSPath>(*object_factory, "VyrEVDSPath");
  RegisterObjectInstancer<VyrEVDSGraph>(*object_factory, "VyrEVDSGraph");
  RegisterObjectInstancer<VyrEVDSZone>(*object_factory, "VyrEVDSZone");
  RegisterObjectInstancer<VyrEVDSEvent>(*object_factory, "VyrEVDSEvent");
  RegisterObjectInstancer<VyrNURBSSpline>(*object_factory, "VyrNURBSSpline");
  RegisterObjectInstancer<VyrSubObjectSerialiserProperties::property>(*object_factory, "property");
  RegisterObjectInstancer<VyrObject>(*object_factory, "VyrObject");
  RegisterObjectInstancer<VyrObjectProperties>(*object_factory, "VyrObjectProperties");

  // The databases are given plain pointers; the object factory still belongs to
  // ObjectFactoryHolder and must outlive their use of it. It is filled before being handed over.
  VyrCentralTypeDatabase::RegisterFactory(object_factory);
  VyrCentralTypeDatabase::RegisterFactory(resource_factory);

  VyrObject::DefineVyrCentralInterfaces(database);
  VyrResourceSet::DefineVyrCentralInterfaces(database);
  VyrObjectResource::DefineVyrCentralInterfaces(database);
  // Unlike its neighbours, this one takes no database, so `database` is not passed to it.
  VyrResourceSetResource::DefineVyrCentralInterfaces();
  VyrSubObjectSerialiserProperties::property::DefineVyrCentralInterfaces(database);

  // The same two factories go to the second database as well, so both databases refer to one set
  // of instancers.
  database->RegisterFactory(object_factory);
  database->RegisterFactory(resource_factory);

  // The spline first: a path's "spline" variable nests its definition.
  VyrNURBSSpline::DefineVyrCentralInterfaces(database);
  VyrEVDSContainer::DefineVyrCentralInterfaces(database);
  VyrEVDSPath::DefineVyrCentralInterfaces(database);
  VyrEVDSGraph::DefineVyrCentralInterfaces(database);
  VyrEVDSZone::DefineVyrCentralInterfaces(database);
  VyrEVDSEvent::DefineVyrCentralInterfaces(database);
}

// Null before Initialise, which is what the check in DefineVyrCentralInterfaces relies on. The
// holder keeps ownership, so callers must not delete the result.
VyrCentralLib::ObjectFactory* VyrCentralLib::GetObjectFactory() { return ObjectFactoryHolder().get(); }

int VyrCentralLib::GetCentralHeap() { return vyrcentral_heap; }

// Instancers keep the heap number they were built with, so a later Initialise changes this result
// but not the instancers already registered.
int VyrCentralLib::GetWorkingHeap() { return vyrworking_heap; }

int VyrCentralLib::GetObjectHeap() { return vyrobject_heap; }
