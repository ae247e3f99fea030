// Test support: the key-based document writer and reader (see KeyedObjectWalker.h).
#include "tests/engine/VyrCentral/KeyedObjectWalker.h"

#include <gtest/gtest.h>

#include "engine/VyrCentral/objects/VyrObjectFactoryInterface.h"
#include "engine/VyrCentral/objects/VyrObjectProperties.h"
#include "tests/engine/VyrCentral/SerialiserTestSupport.h"

namespace keyed_test {

using serialiser_test::StreamOf;
using serialiser_test::TextOf;
using Variable = VyrTypeDefinition2::Variable;

namespace {

// Where the variables `definition` declares start: the object viewed as the declaring class.
char* MemberBase(const VyrTypeDefinition2& definition, VyrObject* object) {
  // Variable offsets count from the declaring class's part of the object, which need not be where
  // the object starts. The definition's type key is that class's runtime type id as an integer.
  // Callers treat a null result as an object of another class.
  return static_cast<char*>(object->RTTGetAs(reinterpret_cast<VyrRuntimeTypeId>(definition.GetTypeKey())));
}

// The objects that pointer variables refer to: the engine's object classes have VyrObject as their
// first base, so a pointer to one is also a pointer to its VyrObject.
VyrObject* PointeeOf(void* slot_value) { return static_cast<VyrObject*>(slot_value); }

}  // namespace

// Returns the first field of that name, or null, which ReadVariables takes as nothing to read.
const Field* Node::Find(const std::string& name) const {
  for (const Field& field : fields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

Field* Node::Find(const std::string& name) {
  return const_cast<Field*>(static_cast<const Node&>(*this).Find(name));
}

std::unique_ptr<Node> KeyedObjectWalker::WriteDocument(VyrObject* object) { return WriteNode(object); }

std::unique_ptr<Node> KeyedObjectWalker::WriteNode(VyrObject* object) {
  // Looked up by the object's own runtime type, so an object reached through a base pointer is
  // written as its most derived class.
  const VyrTypeDefinition2* definition =
      database_.GetTypeDefinitionByKey(reinterpret_cast<uintptr_t>(object->RTTGetType()));
  if (definition == nullptr) {
    ADD_FAILURE() << object->RTTGetClassName() << " is not declared";
    return nullptr;
  }
  auto node = std::make_unique<Node>();
  node->type = definition->GetName();
  if (!WriteVariables(*definition, object, *node)) return nullptr;
  return node;
}

bool KeyedObjectWalker::WriteVariables(const VyrTypeDefinition2& definition, VyrObject* object, Node& node) {
  // Base classes go first, up to the root, and all their fields share the node's one flat list.
  // Reading finds them by name, so a name must be unique along the whole chain.
  if (definition.GetBase() != nullptr && !WriteVariables(*definition.GetBase(), object, node)) return false;
  char* base = MemberBase(definition, object);
  if (base == nullptr) return false;
  for (const Variable& variable : definition.GetVariables()) {
    Field field;
    field.name = variable.name;
    char* member = base + variable.offset;
    // The order of these tests matters: an accessor takes precedence over a sub-object serialiser,
    // and a plain pointer is followed only when there is neither. The accessor is handed the whole
    // object, not the member's address.
    if (variable.accessor != nullptr) {
      VyrStreamMemory stream(-1);
      if (!variable.accessor->Serialise(object, &stream)) return false;
      field.text = TextOf(stream);
    } else if (variable.sub_object_serialiser != nullptr) {
      // The container is either embedded in the object or reached through a pointer. A null
      // pointer writes no field at all, so reading leaves that member as it is.
      void* container = variable.is_pointer ? *reinterpret_cast<void**>(member) : member;
      if (container == nullptr) continue;
      VyrSubObjectSerialiser& serialiser = *variable.sub_object_serialiser;
      const unsigned long count = serialiser.GetSubObjectCount(this, container);
      for (unsigned long i = 0; i < count; ++i) {
        Item item;
        VyrStreamMemory stream(-1);
        const char* name = nullptr;
        // SerialiseSubObject may call back into WriteObject, which has no other way to learn which
        // item the object belongs to.
        writing_item_ = &item;
        const bool written = serialiser.SerialiseSubObject(this, container, i, &name, &stream);
        writing_item_ = nullptr;
        if (!written) return false;
        item.name = name == nullptr ? "" : name;
        item.text = TextOf(stream);
        field.items.push_back(std::move(item));
      }
    } else if (variable.is_pointer) {
      VyrObject* pointee = PointeeOf(*reinterpret_cast<void**>(member));
      if (pointee == nullptr) continue;
      field.object = WriteNode(pointee);
      if (field.object == nullptr) return false;
    } else {
      ADD_FAILURE() << "variable " << variable.name << " has nothing to stream it";
      return false;
    }
    node.fields.push_back(std::move(field));
  }
  return true;
}

bool KeyedObjectWalker::WriteObject(VyrStream*, VyrObject* object) {
  // Copied before WriteNode runs, because containers inside that object set writing_item_ to their
  // own items and leave it null.
  Item* target = writing_item_;
  if (target == nullptr || object == nullptr) return false;
  target->object = WriteNode(object);
  return target->object != nullptr;
}

VyrObject* KeyedObjectWalker::Create(const std::string& type) {
  // Factories are asked in order and the first to return an object wins. The caller owns the
  // result.
  for (VyrObjectFactoryInterface* factory : database_.GetFactories()) {
    VyrObject* object = factory->InstanceVyrObject(-1, VyrString(type.c_str()), VyrString());
    if (object != nullptr) return object;
  }
  ADD_FAILURE() << "no factory creates " << type;
  return nullptr;
}

VyrObject* KeyedObjectWalker::ReadDocument(const Node& document, VyrObject* object) {
  const VyrTypeDefinition2* definition = database_.GetTypeDefinition(document.type.c_str());
  if (definition == nullptr) return nullptr;
  // Owns only an object created here, so each early return deletes it. An object passed in is
  // never owned, and the release at the end then does nothing.
  std::unique_ptr<VyrObject> created;
  if (object == nullptr) {
    created.reset(Create(document.type));
    object = created.get();
  }
  // Confirms that the object is of the document's type before anything is written to it;
  // ReadVariables relies on this and does not test its base pointer.
  if (object == nullptr || MemberBase(*definition, object) == nullptr) return nullptr;
  if (!ReadVariables(*definition, document, object)) return nullptr;
  // Called after all variables are in place, since an object may derive state from them, as a
  // spline builds knots from its points. Objects nested in this one have had their call by then.
  object->OnObjectDeserialised();
  created.release();
  return object;
}

bool KeyedObjectWalker::ReadVariables(const VyrTypeDefinition2& definition, const Node& node,
                                      VyrObject* object) {
  if (definition.GetBase() != nullptr && !ReadVariables(*definition.GetBase(), node, object)) return false;
  char* base = MemberBase(definition, object);
  for (const Variable& variable : definition.GetVariables()) {
    const Field* field = node.Find(variable.name);
    if (field == nullptr) continue;
    void** slot = reinterpret_cast<void**>(base + variable.offset);
    if (variable.accessor != nullptr) {
      VyrStreamMemory stream = StreamOf(field->text);
      if (!variable.accessor->Deserialise(object, &stream)) return false;
    } else if (variable.sub_object_serialiser != nullptr) {
      // A null container can be created only for VyrObjectProperties; any other type fails the
      // read. The slot is read again afterwards to find the container.
      if (variable.is_pointer && *slot == nullptr) {
        if (variable.type_key != VyrCentralTypeKey<VyrObjectProperties>::Key()) return false;
        object->SetProperties(std::make_unique<VyrObjectProperties>());
      }
      void* container = variable.is_pointer ? *slot : static_cast<void*>(slot);
      for (std::size_t i = 0; i < field->items.size(); ++i) {
        const Item& item = field->items[i];
        VyrStreamMemory stream = StreamOf(item.text);
        // Saved and restored because an item's object can hold containers of its own, read through
        // ReadObject while this item is still in progress.
        const Item* outer = reading_item_;
        reading_item_ = &item;
        const bool read = variable.sub_object_serialiser->DeserialiseSubObject(
            this, container, i, field->items.size(), item.name.c_str(), &stream);
        reading_item_ = outer;
        if (!read) return false;
      }
    } else if (variable.is_pointer && field->object != nullptr) {
      // An object already in the slot is filled in place and keeps its address; a new one is
      // created only when the slot is null.
      if (*slot == nullptr) {
        VyrObject* created = Create(field->object->type);
        if (created == nullptr) return false;
        *slot = created->RTTGetAs(reinterpret_cast<VyrRuntimeTypeId>(variable.type_key));
        // A null here means the created object is not of the variable's declared class. Nothing
        // else owns it yet, so it is deleted.
        if (*slot == nullptr) {
          delete created;
          return false;
        }
      }
      if (ReadDocument(*field->object, PointeeOf(*slot)) == nullptr) return false;
    }
  }
  return true;
}

VyrObject* KeyedObjectWalker::ReadObject(VyrStream*, VyrObject* object) {
  // The item set by ReadVariables supplies the node, and the stream is not used. An item holding
  // only text has no object and gives null.
  const Item* item = reading_item_;
  if (item == nullptr || item->object == nullptr) return nullptr;
  return ReadDocument(*item->object, object);
}

}  // namespace keyed_test
