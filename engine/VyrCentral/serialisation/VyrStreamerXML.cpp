// VyrStreamerXML: XML documents of runtime-typed objects over the name-keyed type database.
#include "engine/VyrCentral/serialisation/VyrStreamerXML.h"

#include <memory>

#include "engine/VyrCentral/objects/VyrInstancerInterface.h"
#include "engine/VyrCentral/objects/VyrObject.h"
#include "engine/VyrCentral/serialisation/VyrStreamText.h"
#include "engine/VyrCentral/types/VyrCentralTypeDatabase.h"
#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/streams/VyrStreamMemory.h"
#include "engine/VyrCore/values/VyrNamedValueList.h"
#include "engine/VyrCore/xml/VyrXMLParser.h"

namespace {

using Variable = VyrTypeDefinition::Variable;

// Room for the named values an object gives when it is written.
constexpr int kNamedValueCapacity = 8;

// `text` must not be null and counts up to its terminator. The write leaves the cursor behind the
// text, and the text serialisers read from the cursor onward, so the stream is reset before it is
// handed out.
VyrStreamMemory StreamOfText(const char* text) {
  VyrStreamMemory stream(-1);
  VyrStreamText::Write(&stream, text);
  stream.Reset();
  return stream;
}

// The view points into the stream's own buffer: use it while the stream lives and before anything
// more is written to it. An empty stream gives an empty view without its buffer being asked for.
std::string_view TextOf(VyrStreamMemory& stream) {
  return stream.Size() == 0 ? std::string_view() : std::string_view(stream.RawBuffer(), stream.Size());
}

// The first element of a parameter specification field, without the required marker.
VyrString ParameterName(const VyrString& field) {
  // For a field "a,b,c" only "a" is passed on; without a comma find gives npos and substr takes
  // the whole field. The required flag is an output this caller has no use for.
  bool required = false;
  return VyrInstancerInterface::FilterParameterSpecName(field.substr(0, field.find(',')), required);
}

// Keeps the nesting depth for the life of one object's read or write.
class DepthGuard {
 public:
  // Counts on construction and uncounts on destruction, so every early return of ReadObject and
  // WriteObject leaves the depth right. Copies are barred because a copy would uncount a level it
  // never counted.
  explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  bool TooDeep() const {
    // The guard has already counted its own object, so the outermost one sees depth 1: the 64th
    // nested object still passes and the 65th fails.
    if (depth_ <= VyrStreamerXML::kMaxNestingDepth) return false;
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "Objects nested more than %d deep.",
                VyrStreamerXML::kMaxNestingDepth);
    return true;
  }

 private:
  int& depth_;
};

// The address of the member a variable describes, in the object viewed as the declaring type;
// null when the object is not of that type.
char* SlotOf(VyrObject* object, const VyrTypeDefinition& declaring, const Variable& variable) {
  // The offset counts from the start of the declaring type, which may be a base lying elsewhere
  // inside the object. The view therefore has to be taken as that base before the offset is added.
  void* view = object->RTTGetAs(declaring.GetName());
  return view == nullptr ? nullptr : static_cast<char*>(view) + variable.offset;
}

// What a pointer slot points at.
void* PointeeOf(const char* slot) { return *reinterpret_cast<void* const*>(slot); }

}  // namespace

VyrStreamerXML::VyrStreamerXML(int heap, bool pretty) : heap_(heap), pretty_(pretty), tree_(heap) {}

VyrObject* VyrStreamerXML::Read(VyrStream* stream, VyrObject* object, int heap) {
  stream_ = stream;
  // Replaces the constructor's heap for this and later calls; CreateForSlot and the named value
  // list take it from here.
  heap_ = heap;
  VyrObject* result = nullptr;
  if (InitialiseRead()) result = ReadObjectAt(*root_, object);
  // Runs after a failure too, since root_ and current_ point into the tree and must not outlive
  // its nodes. An object passed in by the caller keeps whatever variables were read before the
  // failure.
  Cleanup();
  return result;
}

bool VyrStreamerXML::Write(VyrStream* stream, VyrObject* object) {
  stream_ = stream;
  // The stream is checked first, and the indentation and depth start from 0, before WriteObject
  // relies on them.
  const bool written = InitialiseWrite() && WriteObject(stream, object);
  Cleanup();
  return written;
}

bool VyrStreamerXML::InitialiseRead() {
  tree_.ClearParseTree();
  depth_ = 0;
  if (stream_ == nullptr || !VyrXMLParser::Parse(stream_, &tree_, heap_)) return false;
  root_ = tree_.GetRootNode();
  // The root's name is the type name that ReadObjectDefinition looks up, so a nameless root could
  // not be resolved.
  return root_ != nullptr && !root_->GetName().empty();
}

bool VyrStreamerXML::InitialiseWrite() {
  indentation_ = 0;
  depth_ = 0;
  return stream_ != nullptr;
}

void VyrStreamerXML::Cleanup() {
  tree_.ClearParseTree();
  root_ = nullptr;
  current_ = nullptr;
}

// ---- Reading ----

VyrObject* VyrStreamerXML::ReadObjectAt(const Node& node, VyrObject* object) {
  // Saving and restoring current_ makes it follow the recursion like a stack. After a nested
  // object is read, the outer object goes on looking up its remaining variables among its own
  // children.
  const Node* outer = current_;
  current_ = &node;
  VyrObject* result = ReadObject(nullptr, object);
  current_ = outer;
  return result;
}

VyrObject* VyrStreamerXML::ReadObject(VyrStream* /*stream*/, VyrObject* object) {
  // The object comes from current_, so this works only during a Read, with current_ set by
  // ReadObjectAt or ReadSubObjects.
  if (current_ == nullptr) return nullptr;
  DepthGuard depth(depth_);
  if (depth.TooDeep()) return nullptr;

  VyrTypeDefinition* definition = nullptr;
  VyrString type_name;
  VyrString parameters;
  if (!ReadObjectDefinition(definition, type_name, parameters)) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "Unknown Type '%s' during deserialisation.",
                type_name.c_str());
    return nullptr;
  }
  // Holds only an object made here, so each failure below deletes it, while an object supplied by
  // the caller is never deleted.
  std::unique_ptr<VyrObject> created;
  if (object == nullptr) {
    created.reset(VyrCentralTypeDatabase::Instance(heap_, type_name.c_str(), parameters.c_str()));
    if (created == nullptr) return nullptr;
    object = created.get();
  }
  // Checked for supplied and created objects alike, before any member is touched: the variables'
  // offsets have meaning only in an object of the definition's type.
  if (object->RTTGetAs(definition->GetName()) == nullptr) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "A '%s' cannot be read as '%s'.", object->RTTGetClassName(),
                definition->GetName());
    return nullptr;
  }

  VyrVector<bool> present;
  GetVariablesPresent(definition, present);
  // Indices run over the inherited variables as well. The first variable that fails ends the read,
  // and OnObjectDeserialised is then not called; it is reached only once all present variables are
  // in place.
  for (int i = 0; i < definition->GetTotalVariableCount(); ++i) {
    if (present[static_cast<std::size_t>(i)] &&
        !DeserialiseObjectVariable(definition, static_cast<unsigned int>(i), object)) {
      return nullptr;
    }
  }
  object->OnObjectDeserialised();
  created.release();  // the caller's now
  return object;
}

bool VyrStreamerXML::ReadObjectDefinition(VyrTypeDefinition*& definition, VyrString& type_name,
                                          VyrString& parameters) {
  type_name = current_->GetName();
  parameters.clear();
  const Node* instancer_node = current_->GetChild("instancer");
  const VyrString instancer_name =
      instancer_node != nullptr ? VyrString(instancer_node->GetData()) : type_name;

  // The element's own name has priority. The instancer's name is tried only when that name has no
  // definition, so a document may use an element name the database does not know as long as its
  // instancer is known.
  definition = VyrCentralTypeDatabase::GetTypeDefinition(type_name.c_str());
  if (definition == nullptr && instancer_name != type_name) {
    definition = VyrCentralTypeDatabase::GetTypeDefinition(instancer_name.c_str());
  }

  if (VyrInstancerInterface* instancer = VyrCentralTypeDatabase::GetInstancerInterface(instancer_name);
      instancer != nullptr) {
    const VyrString specification = instancer->GetParameterSpecification();
    std::size_t start = 0;
    // Splits the specification at "|". With "a,x|b,y", no required markers and children a and b
    // holding 1 and 2, the fields are [0,3) and [4,7) and the result is "a=1|b=2|". start then
    // becomes 8, past the size of 7, and the loop ends. Fields without a matching child add
    // nothing.
    while (start <= specification.size()) {
      std::size_t end = specification.find('|', start);
      if (end == VyrString::npos) end = specification.size();
      const VyrString name = ParameterName(specification.substr(start, end - start));
      if (const Node* value = name.empty() ? nullptr : current_->GetChild(name); value != nullptr) {
        parameters += name + "=" + value->GetData() + "|";
      }
      start = end + 1;
    }
  }
  return definition != nullptr;
}

void VyrStreamerXML::GetVariablesPresent(VyrTypeDefinition* definition, VyrVector<bool>& present) {
  // Sized for the whole chain first, because ReadObject indexes it by the same variable index
  // without a further check.
  present.assign(static_cast<std::size_t>(definition->GetTotalVariableCount()), false);
  for (int i = 0; i < definition->GetTotalVariableCount(); ++i) {
    present[static_cast<std::size_t>(i)] = current_->GetChild(definition->GetVariable(i)->name) != nullptr;
  }
}

bool VyrStreamerXML::DeserialiseObjectVariable(VyrTypeDefinition* definition, unsigned int index,
                                               VyrObject* object) {
  const Variable* variable = definition->GetVariable(static_cast<int>(index));
  const VyrTypeDefinition* declaring = definition->GetDeclaringDefinition(static_cast<int>(index));
  const Node* node = variable == nullptr ? nullptr : current_->GetChild(variable->name);
  // An absent element is no failure: the member keeps the value it had.
  if (node == nullptr) return true;
  char* slot = SlotOf(object, *declaring, *variable);
  if (slot == nullptr) return false;

  switch (variable->kind) {
    case VyrTypeDefinition::KIND_VALUE:
      // A null value pointer is skipped and nothing is allocated for it, unlike the object and
      // container pointers, which get a new object through CreateForSlot.
      if (variable->is_pointer) {
        char* pointee = static_cast<char*>(PointeeOf(slot));
        return pointee == nullptr || ReadValue(*variable, pointee, *node);
      }
      return ReadValue(*variable, slot, *node);
    case VyrTypeDefinition::KIND_OBJECT:
      return ReadNestedObject(*variable, slot, *node);
    case VyrTypeDefinition::KIND_SUB_OBJECTS:
      return ReadSubObjects(*variable, slot, *node);
  }
  // Reached only by a kind outside the three above, which fails the whole object.
  return false;
}

bool VyrStreamerXML::ReadValue(const Variable& variable, char* address, const Node& node) {
  VyrSerialiser* serialiser = variable.text_serialiser;
  if (serialiser == nullptr) return true;  // nothing can read it: left as it is
  // A count of 0 or 1 is a single value whose text is the element's own; larger counts take their
  // texts from the child elements.
  if (variable.count <= 1) {
    VyrStreamMemory text = StreamOfText(node.GetData());
    return serialiser->DeSerialise(&text, address);
  }
  // One child element per array element; extra elements are ignored.
  const unsigned long step = serialiser->GetResidentSize();
  const auto& children = node.GetChildren();
  // Children are matched by order, not by name. With a resident size of 4 the third child goes to
  // address + 8. If there are fewer children than elements, the remaining elements keep their
  // values.
  for (std::size_t i = 0; i < children.size() && i < static_cast<std::size_t>(variable.count); ++i) {
    VyrStreamMemory text = StreamOfText(children[i]->GetData());
    if (!serialiser->DeSerialise(&text, address + i * step)) return false;
  }
  return true;
}

bool VyrStreamerXML::ReadNestedObject(const Variable& variable, char* slot, const Node& node) {
  if (node.GetChildren().empty()) return true;  // an empty element: nothing to read
  // Only the first child is read. It is the object's own document element, which the variable's
  // element wraps, so its name gives the type.
  const Node& element = *node.GetChildren().front();
  if (!variable.is_pointer) return ReadObjectAt(element, reinterpret_cast<VyrObject*>(slot)) != nullptr;

  // An object already there is read in place and keeps its address, so other pointers to it stay
  // valid.
  if (void* pointee = PointeeOf(slot); pointee != nullptr) {
    return ReadObjectAt(element, static_cast<VyrObject*>(pointee)) != nullptr;
  }
  VyrObject* created = CreateForSlot(variable, element.GetName().c_str(), slot);
  if (created == nullptr) return false;
  // CreateForSlot has already stored the new object in the slot. If reading it fails, the slot is
  // cleared before the delete, so the owner is not left pointing at a deleted object.
  if (ReadObjectAt(element, created) != nullptr) return true;
  *reinterpret_cast<void**>(slot) = nullptr;
  delete created;
  return false;
}

VyrObject* VyrStreamerXML::CreateForSlot(const Variable& variable, const char* instancer, char* slot) {
  // The element's name wins when an instancer is registered under it, which lets a derived type
  // fill a pointer to its base. Otherwise, and for the null name ReadSubObjects passes, the
  // declared type is created.
  const char* type =
      instancer != nullptr && VyrCentralTypeDatabase::GetInstancerInterface(instancer) != nullptr
          ? instancer
          : variable.type_name;
  std::unique_ptr<VyrObject> created(VyrCentralTypeDatabase::Instance(heap_, type, ""));
  if (created == nullptr) return nullptr;
  // The slot holds a pointer to the declared type, whose address may differ from that of the
  // VyrObject, so the view is what gets stored while the VyrObject pointer is returned. On failure
  // the slot is not written and the new object is deleted.
  void* view = created->RTTGetAs(variable.type_name);
  if (view == nullptr) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "A '%s' cannot be held as '%s'.", type, variable.type_name);
    return nullptr;
  }
  *reinterpret_cast<void**>(slot) = view;
  return created.release();
}

bool VyrStreamerXML::ReadSubObjects(const Variable& variable, char* slot, const Node& node) {
  void* container = slot;
  if (variable.is_pointer) {
    container = PointeeOf(slot);
    if (container == nullptr) {
      VyrObject* created = CreateForSlot(variable, nullptr, slot);
      if (created == nullptr) return false;
      // Taken from the slot again rather than from `created`, because the slot holds the address
      // viewed as the declared type. The container stays in the slot even if one of its elements
      // fails later.
      container = PointeeOf(slot);
    }
  }
  const auto& children = node.GetChildren();
  const Node* outer = current_;
  bool read = true;
  for (std::size_t i = 0; i < children.size() && read; ++i) {
    const Node& child = *children[i];
    // A child named "i7" goes to position 7 wherever it stands; the third child, if its name gives
    // no position, goes to 2.
    const unsigned long position = ElementPosition(child.GetName()).value_or(i);
    VyrStreamMemory text = StreamOfText(child.GetData());
    // AddSubObject may call back into ReadObject, which reads whatever current_ names, so it must
    // be this child before the call. The loop leaves through its condition on failure, so the
    // restore below still runs.
    current_ = &child;
    read = variable.sub_object_serialiser->AddSubObject(this, container, position, children.size(),
                                                        child.GetName().c_str(), &text);
  }
  current_ = outer;
  return read;
}

std::optional<unsigned long> VyrStreamerXML::ElementPosition(const VyrString& name) {
  // "i" alone gives 0, "i12" gives 12 and "i007" gives 7, while "index" fails at its "n" and gives
  // none.
  if (name.empty() || name[0] != 'i') return std::nullopt;
  unsigned long position = 0;
  for (std::size_t i = 1; i < name.size(); ++i) {
    const char c = name[i];
    if (c < '0' || c > '9') return std::nullopt;
    const unsigned long digit = static_cast<unsigned long>(c - '0');
    // Tests before multiplying, since unsigned overflow would wrap silently to a wrong position.
    // With a 32-bit long, 429496729 followed by 5 just fits as 4294967295; followed by 6 the limit
    // is 429496728 and the name is refused.
    if (position > (~0ul - digit) / 10) return std::nullopt;  // too large to be a position
    position = position * 10 + digit;
  }
  return position;
}

// ---- Writing ----

bool VyrStreamerXML::WriteObject(VyrStream* stream, VyrObject* object) {
  if (stream == nullptr || object == nullptr) return false;
  DepthGuard depth(depth_);
  if (depth.TooDeep()) return false;
  // Looked up by the object's runtime class, so an object held through a base pointer is written
  // with its full type and all of its variables.
  VyrTypeDefinition* definition = VyrCentralTypeDatabase::GetTypeDefinition(object->RTTGetClassName());
  if (definition == nullptr) return false;
  // The object goes to the stream whole or not at all: a failure inside it leaves no half element.
  const int indentation = indentation_;
  // A nested object is built in its own buffer and then appended to the buffer of the object
  // around it; only the outermost one reaches the caller's stream.
  VyrStreamMemory element(-1);
  bool written = WriteObjectDefinitionPrefix(&element, definition, object);
  for (int i = 0; written && i < definition->GetTotalVariableCount(); ++i) {
    written = SerialiseObjectVariable(&element, definition, static_cast<unsigned int>(i), object);
  }
  written = written && WriteObjectDefinitionSuffix(&element, definition);
  // The writers below return early on failure without taking back their indentation step.
  // Restoring it here keeps the next sibling aligned when WriteSubObjects skips an element and
  // carries on.
  indentation_ = indentation;
  return written && WriteText(stream, TextOf(element));
}

bool VyrStreamerXML::WriteObjectDefinitionPrefix(VyrStream* stream, VyrTypeDefinition* definition,
                                                 VyrObject* object) {
  if (!WriteOpenLine(stream, definition->GetName())) return false;
  // Stays raised for the variables that follow; WriteObjectDefinitionSuffix lowers it again, so
  // the two must be called as a pair.
  indentation_ += kIndentStep;
  VyrNamedValueList values(kNamedValueCapacity, heap_);
  object->OnObjectSerialised(values);
  for (const VyrNamedValue& value : values.GetValues()) {
    if (value.GetName() == nullptr) continue;  // a free slot
    // Binary bytes are passed with their size, so a zero byte does not cut them short; the other
    // types are written as the text ToString gives.
    if (value.GetType() == VyrVariant::TYPE_BINARY) {
      const void* bytes = nullptr;
      unsigned long size = 0;
      value.GetInto(bytes, size);
      if (!WriteElement(stream, value.GetName(), std::string_view(static_cast<const char*>(bytes), size)))
        return false;
    } else if (!WriteElement(stream, value.GetName(), value.ToString())) {
      return false;
    }
  }
  return true;
}

bool VyrStreamerXML::WriteObjectDefinitionSuffix(VyrStream* stream, VyrTypeDefinition* definition) {
  indentation_ -= kIndentStep;
  return WriteCloseLine(stream, definition->GetName());
}

bool VyrStreamerXML::SerialiseObjectVariable(VyrStream* stream, VyrTypeDefinition* definition,
                                             unsigned int index, VyrObject* object) {
  const Variable* variable = definition->GetVariable(static_cast<int>(index));
  const VyrTypeDefinition* declaring = definition->GetDeclaringDefinition(static_cast<int>(index));
  if (variable == nullptr) return false;
  char* slot = SlotOf(object, *declaring, *variable);
  if (slot == nullptr) return false;
  // From here on a pointed-to member and an embedded one are handled alike, by the address of the
  // data itself.
  char* address = variable->is_pointer ? static_cast<char*>(PointeeOf(slot)) : slot;
  if (address == nullptr) return true;  // a null pointer is left out

  switch (variable->kind) {
    case VyrTypeDefinition::KIND_VALUE:
      return WriteValue(stream, *variable, address);
    case VyrTypeDefinition::KIND_OBJECT:
      // The variable's element surrounds the element WriteObject names after the type.
      // ReadNestedObject counts on both levels: it finds the variable by the outer name and the
      // type by the inner one.
      if (!WriteOpenLine(stream, variable->name)) return false;
      indentation_ += kIndentStep;
      if (!WriteObject(stream, reinterpret_cast<VyrObject*>(address))) return false;
      indentation_ -= kIndentStep;
      return WriteCloseLine(stream, variable->name);
    case VyrTypeDefinition::KIND_SUB_OBJECTS:
      return WriteSubObjects(stream, *variable, address);
  }
  return false;
}

bool VyrStreamerXML::WriteValue(VyrStream* stream, const Variable& variable, const char* address) {
  VyrSerialiser* serialiser = variable.text_serialiser;
  if (serialiser == nullptr) return true;  // nothing can write it: left out
  if (variable.count <= 1) {
    VyrStreamMemory text(-1);
    return serialiser->Serialise(address, &text) && WriteElement(stream, variable.name, TextOf(text));
  }
  if (!WriteOpenLine(stream, variable.name)) return false;
  indentation_ += kIndentStep;
  // The same stride as in ReadValue; the two must agree for an array to come back into the same
  // elements.
  const unsigned long step = serialiser->GetResidentSize();
  for (int i = 0; i < variable.count; ++i) {
    VyrStreamMemory text(-1);
    if (!serialiser->Serialise(address + static_cast<unsigned long>(i) * step, &text) ||
        !WriteElement(stream, "entry", TextOf(text))) {
      return false;
    }
  }
  indentation_ -= kIndentStep;
  return WriteCloseLine(stream, variable.name);
}

bool VyrStreamerXML::WriteSubObjects(VyrStream* stream, const Variable& variable, void* container) {
  VyrSubObjectSerialiser* serialiser = variable.sub_object_serialiser;
  const unsigned long count = serialiser->GetSubObjectCount(this, container);
  if (count == 0) return true;  // an empty container is left out
  if (!WriteOpenLine(stream, variable.name)) return false;
  indentation_ += kIndentStep;
  for (unsigned long i = 0; i < count; ++i) {
    // Starts as null so that a serialiser that sets no name is told apart from one that does.
    const char* name = nullptr;
    VyrStreamMemory text(-1);
    // A sub-object the serialiser cannot give is left out.
    if (!serialiser->SerialiseSubObject(this, container, i, &name, &text)) continue;
    // A text without a name already carries its own element and goes out unchanged. Through
    // WriteElement its "<" would put it in character sections, and it would read back as plain
    // text instead of an object.
    const bool written =
        name != nullptr ? WriteElement(stream, name, TextOf(text)) : WriteText(stream, TextOf(text));
    if (!written) return false;
  }
  indentation_ -= kIndentStep;
  return WriteCloseLine(stream, variable.name);
}

bool VyrStreamerXML::WriteText(VyrStream* stream, std::string_view text) {
  return VyrStreamText::Write(stream, text);
}

bool VyrStreamerXML::WriteIndent(VyrStream* stream) {
  // Each object nested through a variable adds two steps, one for the variable's element and one
  // for the object's, so the 33rd level would stand at 256 spaces and is held at 255.
  if (!pretty_ || indentation_ <= 0) return true;
  return WriteText(
      stream,
      VyrString(static_cast<std::size_t>(indentation_ < kMaxIndent ? indentation_ : kMaxIndent), ' '));
}

bool VyrStreamerXML::WriteNewLine(VyrStream* stream) { return !pretty_ || WriteText(stream, "\r\n"); }

// For elements that hold other elements, so the line break after the tag does not end up in a
// value's text.
bool VyrStreamerXML::WriteOpenLine(VyrStream* stream, const char* name) {
  return WriteIndent(stream) && WriteText(stream, "<") && WriteText(stream, name) && WriteText(stream, ">") &&
         WriteNewLine(stream);
}

bool VyrStreamerXML::WriteCloseLine(VyrStream* stream, const char* name) {
  return WriteIndent(stream) && WriteText(stream, "</") && WriteText(stream, name) &&
         WriteText(stream, ">") && WriteNewLine(stream);
}

// The text stands directly between its tags, with no indent or line break inside even in pretty
// mode, because added white space would become part of the value.
bool VyrStreamerXML::WriteElement(VyrStream* stream, const char* name, std::string_view text) {
  return WriteIndent(stream) && WriteText(stream, "<") && WriteText(stream, name) && WriteText(stream, ">") &&
         WriteContent(stream, text) && WriteText(stream, "</") && WriteText(stream, name) &&
         WriteText(stream, ">") && WriteNewLine(stream);
}

bool VyrStreamerXML::WriteContent(VyrStream* stream, std::string_view text) {
  if (text.find('<') == std::string_view::npos) return WriteText(stream, text);
  // Written as it is, a "<" would open an element when the document is read back. Character
  // sections reach the reader unchanged; each "]]>" of the text closes one after its "]]" and the
  // next section starts with the ">".
  constexpr std::string_view kSectionEnd = "]]>";
  if (!WriteText(stream, "<![CDATA[")) return false;
  // For "a<b]]>c" the end is found at 3: "a<b]]" goes into the first section, and ">c" is left for
  // the second. remove_prefix drops what was written, so each search starts at the front of the
  // remaining text.
  for (std::size_t end = text.find(kSectionEnd); end != std::string_view::npos;
       end = text.find(kSectionEnd)) {
    if (!WriteText(stream, text.substr(0, end + 2)) || !WriteText(stream, "]]><![CDATA[")) return false;
    text.remove_prefix(end + 2);
  }
  return WriteText(stream, text) && WriteText(stream, kSectionEnd);
}
