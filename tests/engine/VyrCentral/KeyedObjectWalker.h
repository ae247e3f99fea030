// Test support: writes runtime-typed objects to a small document tree and reads them back, driven
// only by what the key-based type database (VyrCentralTypeDatabase2) declares: each value variable
// through its attribute accessor (as the text its serialiser writes), each container through its
// sub-object serialiser, each object pointer through its nested definition. Objects are created by
// type name through the database's factories. It is a VyrStreamer so that sub-object serialisers
// can hand it the objects of a list; the name-keyed hooks of that interface are never used here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/VyrCentral/objects/VyrObject.h"
#include "engine/VyrCentral/types/VyrCentralTypeDatabase2.h"
#include "tests/engine/VyrCentral/StreamerStub.h"

namespace keyed_test {

struct Node;

// One sub-object of a list: its element name, the text it was written as, or an object.
struct Item {
  std::string name;
  std::string text;
  std::unique_ptr<Node> object;
};

// One variable of an object: a value's text, the items of a list, or the object a pointer holds.
struct Field {
  std::string name;
  std::string text;
  std::vector<Item> items;
  std::unique_ptr<Node> object;
};

struct Node {
  std::string type;
  std::vector<Field> fields;

  // The field of that name, or null.
  const Field* Find(const std::string& name) const;
  Field* Find(const std::string& name);
};

class KeyedObjectWalker : public central_test::StreamerStub {
 public:
  explicit KeyedObjectWalker(VyrCentralTypeDatabase2& database) : database_(database) {}

  // The document of `object`, or null when a type or variable could not be written.
  std::unique_ptr<Node> WriteDocument(VyrObject* object);
  // Reads `document` into `object`, or into a new object created by the document's type name when
  // `object` is null (the caller owns it). Null when anything failed to read.
  VyrObject* ReadDocument(const Node& document, VyrObject* object);

  // VyrStreamer: used by sub-object serialisers for the object elements of a list.
  VyrObject* ReadObject(VyrStream* stream, VyrObject* object) override;
  bool WriteObject(VyrStream* stream, VyrObject* object) override;

 private:
  std::unique_ptr<Node> WriteNode(VyrObject* object);
  bool WriteVariables(const VyrTypeDefinition2& definition, VyrObject* object, Node& node);
  bool ReadVariables(const VyrTypeDefinition2& definition, const Node& node, VyrObject* object);
  VyrObject* Create(const std::string& type);

  VyrCentralTypeDatabase2& database_;
  Item* writing_item_ = nullptr;        // where WriteObject puts the next object
  const Item* reading_item_ = nullptr;  // what ReadObject reads next
};

}  // namespace keyed_test
