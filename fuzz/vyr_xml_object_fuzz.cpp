// Fuzzes the reading of XML object files: the input is read with VyrStreamerXML against the central
// start-up's type databases (plus one fuzz type with a member of every kind the name-keyed database
// resolves: arrays, a character buffer, nested and pointed-to objects, vectors of values and of
// objects, a named-value list). Besides memory errors it checks what callers rely on: a read either
// fails or gives an object of the document's type, and what was read writes out as a document that
// reads back to the same object: written again it gives the same document (values have passed
// through their text forms already), and from then on it stays the same. The checks are left out
// where reading changes values (see ReadingChangesValues), where a property bag whose values have
// no text form was written empty (it is then left out), and where a resource set gets a new default
// name on every read.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "engine/VyrCentral/objects/VyrCentralLib.h"
#include "engine/VyrCentral/objects/VyrDefaultInstancer.h"
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrCentral/resources/VyrResourceFactory.h"
#include "engine/VyrCentral/serialisation/VyrStreamerXML.h"
#include "engine/VyrCentral/serialisation/VyrSubObjectSerialiserSimpleVector.h"
#include "engine/VyrCentral/serialisation/VyrSubObjectSerialiserStdVector.h"
#include "engine/VyrCentral/types/VyrCentralTypeDatabase.h"
#include "engine/VyrCentral/types/VyrCentralTypeDatabase2.h"
#include "engine/VyrCentral/types/VyrMemberOffset.h"
#include "engine/VyrCore/streams/VyrStreamMemory.h"
#include "engine/VyrCore/strings/VyrGlobalStringPool.h"
#include "engine/VyrCore/values/VyrNamedValueList.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

class FuzzGizmo : public VyrObject {
  VYR_RUNTIME_TYPE(FuzzGizmo, VyrObject)

 public:
  FuzzGizmo() = default;
  FuzzGizmo(const FuzzGizmo&) = delete;
  FuzzGizmo& operator=(const FuzzGizmo&) = delete;
  ~FuzzGizmo() override {
    delete link;
    delete part;
  }

  static void Declare() {
    const int type = VyrCentralTypeDatabase::DefineType("FuzzGizmo", "", nullptr, nullptr);
    const auto declare = [type](const char* name, const char* type_text, unsigned long offset) {
      VyrCentralTypeDatabase::DefineTypeRawAttribute(type, name, type_text, offset, ~0ul, "");
    };
    declare("count", "int", VYR_MEMBER_OFFSET(FuzzGizmo, count));
    declare("coords", "float[3]", VYR_MEMBER_OFFSET(FuzzGizmo, coords));
    declare("label", "char*", VYR_MEMBER_OFFSET(FuzzGizmo, label));
    declare("letter", "char", VYR_MEMBER_OFFSET(FuzzGizmo, letter));
    declare("flags", "bool[2]", VYR_MEMBER_OFFSET(FuzzGizmo, flags));
    declare("text", "string", VYR_MEMBER_OFFSET(FuzzGizmo, text));
    declare("position", "VyrVector3", VYR_MEMBER_OFFSET(FuzzGizmo, position));
    declare("size", "VyrVector2", VYR_MEMBER_OFFSET(FuzzGizmo, size));
    declare("extent", "VyrVector4", VYR_MEMBER_OFFSET(FuzzGizmo, extent));
    declare("colour", "VyrColour", VYR_MEMBER_OFFSET(FuzzGizmo, colour));
    declare("rotation", "VyrQuaternion", VYR_MEMBER_OFFSET(FuzzGizmo, rotation));
    declare("note", "VyrVariant", VYR_MEMBER_OFFSET(FuzzGizmo, note));
    declare("link", "VyrObject*", VYR_MEMBER_OFFSET(FuzzGizmo, link));
    declare("part", "FuzzGizmo*", VYR_MEMBER_OFFSET(FuzzGizmo, part));
    declare("inner", "VyrObject", VYR_MEMBER_OFFSET(FuzzGizmo, inner));
    declare("samples", "FuzzFloatList", VYR_MEMBER_OFFSET(FuzzGizmo, samples));
    declare("objects", "FuzzObjectList", VYR_MEMBER_OFFSET(FuzzGizmo, objects));
    declare("values", "VyrNamedValueList", VYR_MEMBER_OFFSET(FuzzGizmo, values));
  }

  int count = 0;
  float coords[3] = {};
  char label[VyrCentralLib::kCStringBufferSize] = {};
  char letter = 0;
  bool flags[2] = {};
  VyrString text;
  VyrVector3 position;
  VyrVector2 size;
  VyrVector4 extent;
  VyrColour colour;
  VyrQuaternion rotation;
  VyrVariant note;
  VyrObject* link = nullptr;  // owned
  FuzzGizmo* part = nullptr;  // owned
  VyrObject inner;
  VyrVector<float> samples;
  VyrVector<VyrObject> objects;
  VyrNamedValueList values{4, -1};
};

// The object layer as the application starts it, once per process.
void StartObjectLayer() {
  VyrGlobalStringPool::Initialise(4096, -1);
  VyrResourceFactory::Initialise(-1);
  VyrGlobalResourceSet::Initialise(-1, 4096);
  VyrCentralLib::Initialise(0, 0, 2048, 512);
  static VyrCentralTypeDatabase2 database(true);
  VyrCentralLib::DefineVyrCentralInterfaces(&database);

  VyrCentralTypeDatabase::RegisterSubObjectSerialiser(
      "FuzzFloatList", std::make_unique<VyrSubObjectSerialiserSimpleVector<float>>());
  VyrCentralTypeDatabase::RegisterSubObjectSerialiser(
      "FuzzObjectList", std::make_unique<VyrSubObjectSerialiserStdVector<VyrObject>>());
  FuzzGizmo::Declare();
  static VyrCentralLib::ObjectFactory gizmos(0);
  gizmos.RegisterInstancer("FuzzGizmo", std::make_unique<VyrDefaultInstancer<VyrObject, FuzzGizmo>>());
  VyrCentralTypeDatabase::RegisterFactory(&gizmos);
}

// Resources that outlive what read them (auto-delete members of a set read) go after each input.
void EmptyGlobalResourceSet() {
  VyrResourceSet* global = VyrGlobalResourceSet::GetInstance();
  while (VyrResourceBase* member = global->FetchResource(0ul)) member->Destroy();
}

std::unique_ptr<VyrObject> Read(const std::string& document) {
  VyrStreamMemory stream(-1);
  stream.Write(document.data(), document.size());
  stream.Reset();
  VyrStreamerXML streamer(-1, true);
  return std::unique_ptr<VyrObject>(streamer.Read(&stream, nullptr, -1));
}

std::string Written(VyrObject& object) {
  VyrStreamMemory stream(-1);
  VyrStreamerXML streamer(-1, true);
  Check(streamer.Write(&stream, &object));
  return stream.Size() == 0 ? std::string() : std::string(stream.RawBuffer(), stream.Size());
}

// Whether reading `document` may change values: the instancer parameter text ("name=value|...")
// that named values travel in splits at "|" and drops a double quote from each end of a value, and
// the parse tree cuts a text at a NUL byte after stripping white space from its ends. White space
// that either leaves at the end of a value goes on the next read, so a document read after such a
// change is stable only from the read after.
bool ReadingChangesValues(const std::string& document) {
  return document.find_first_of(std::string_view("|\"\0", 3)) != std::string::npos;
}

// Whether `document` holds a property bag that was written without records (its values have no
// text form): it reads back as an empty bag, which is then left out.
bool HoldsEmptyBag(const std::string& document) {
  for (std::size_t open = document.find("<properties>"); open != std::string::npos;
       open = document.find("<properties>", open + 1)) {
    const std::size_t next = document.find_first_not_of(" \r\n", open + std::strlen("<properties>"));
    if (next != std::string::npos && document.compare(next, 13, "</properties>") == 0) return true;
  }
  return false;
}

// Whether `document` holds a resource set with a default name ("ResourceSet<n>", after a
// process-wide counter): a set that is read into a null pointer member is made without the
// document's parameters, so it gets the next such name on every read.
bool HoldsDefaultNamedSet(const std::string& document) {
  return document.find("<name>ResourceSet") != std::string::npos;
}

// Destroys a read object the way its owner would (a resource through its sets).
void Discard(std::unique_ptr<VyrObject> object) {
  if (auto* resource = static_cast<VyrResourceBase*>(object->RTTGetAs(VyrResourceBase::class_RTTID))) {
    object.release();
    resource->Destroy();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = (StartObjectLayer(), true);
  (void)started;

  const std::string input(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<VyrObject> first = Read(input);
  if (first != nullptr) {
    // What was read is of a type the database holds, and it round-trips once normalised.
    Check(VyrCentralTypeDatabase::GetTypeDefinition(first->RTTGetClassName()) != nullptr);
    const std::string once = Written(*first);
    std::unique_ptr<VyrObject> second = Read(once);
    Check(second != nullptr);
    const std::string twice = Written(*second);
    if (!ReadingChangesValues(input) && !HoldsEmptyBag(once) && !HoldsDefaultNamedSet(once))
      Check(twice == once);
    std::unique_ptr<VyrObject> third = Read(twice);
    Check(third != nullptr);
    if (!ReadingChangesValues(once) && !HoldsDefaultNamedSet(twice)) Check(Written(*third) == twice);
    Discard(std::move(first));
    Discard(std::move(second));
    Discard(std::move(third));
  }
  EmptyGlobalResourceSet();
  return 0;
}
