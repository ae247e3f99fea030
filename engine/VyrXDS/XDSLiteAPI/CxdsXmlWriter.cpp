// CxdsXmlWriter: the text form of records and values.
#include "engine/VyrXDS/XDSLiteAPI/CxdsXmlWriter.h"

#include <cstring>

#include "engine/VyrXDS/XDSLiteAPI/CxdsBuffer.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsDefinitions.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsEntry.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsFixedPart.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsFormat.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsHost.h"
#include "social/foundation/saxparser/WhiteSpace.h"

namespace {

// Turns records and values held in native memory into an indented XML document. The expected order
// is header, then for each record a start, its nodes and an end, then the end of the stream;
// record_ tells whether a record is open. A record's start tag is held back while its attributes
// collect, and the first element or the record's end releases it. Elements go through WriteValue,
// which hands structures and arrays to WriteStructure and WriteItems, and these call it back one
// level deeper. Text leaves through Put, and a failure is reported to the host and passed up as
// false.
constexpr int kRecordDepth = 1;

VyrString Indent(int depth) { return VyrString(static_cast<std::size_t>(depth), '\t'); }

// Characters of a fixed value that holds text: bytes up to the first zero, at most `size`.
std::size_t TextLength(const uint8_t* native, std::size_t size) {
  // The search is bounded by the size, so text that fills its whole slot needs no terminating
  // zero.
  const void* zero = std::memchr(native, 0, size);
  return zero == nullptr ? size : static_cast<std::size_t>(static_cast<const uint8_t*>(zero) - native);
}

VyrString FormatScalar(const CxdsEntry& type, const uint8_t* native) {
  const CxdsEntry& resolved = type.Resolved();
  if (resolved.ValueKind() == CxdsValueKind::kFloat) {
    if (resolved.size == 4) {
      float value;
      std::memcpy(&value, native, 4);
      return VyrString(0, "%f", static_cast<double>(value));
    }
    double value;
    std::memcpy(&value, native, 8);
    return VyrString(0, "%f", value);
  }
  uint64_t value = 0;
  // Copying the low bytes into a zeroed 64-bit value widens 1, 2 and 4 byte integers without
  // needing an aligned source.
  std::memcpy(&value, native, resolved.size);  // little-endian host
  const unsigned bits = 8 * resolved.size;
  if (resolved.is_signed) {
    // Copies the sign bit into the unused high bits. A 2-byte 0xFFFE has bit 15 set, so bits 16 to
    // 63 are filled and it prints as -2. Eight-byte values skip this, since a shift by 64 is
    // undefined.
    if (bits < 64 && (value >> (bits - 1)) != 0) value |= ~uint64_t{0} << bits;
    return VyrString(0, "%lld", static_cast<long long>(value));
  }
  return VyrString(0, "%llu", static_cast<unsigned long long>(value));
}

// Leaves quotes as they are; WriteNode picks a surrounding quote that the value does not contain.
VyrString EscapeAttribute(const VyrString& text) {
  VyrString escaped;
  for (const char ch : text) {
    if (ch == '&') {
      escaped += "&amp;";
    } else if (ch == '<') {
      escaped += "&lt;";
    } else if (ch == '>') {
      escaped += "&gt;";
    } else {
      escaped += ch;
    }
  }
  return escaped;
}

}  // namespace

// The host, buffer and definitions are kept as references and must outlive the writer, while the
// two strings are copied.
CxdsXmlWriter::CxdsXmlWriter(CxdsHost& host, CxdsBuffer& out, const CxdsDefinitions& definitions,
                             const VyrString& stylesheet, const VyrString& definition_name)
    : host_(host),
      out_(out),
      definitions_(definitions),
      stylesheet_(stylesheet),
      definition_name_(definition_name) {}

// Returns false so that callers can report and leave in one expression.
bool CxdsXmlWriter::Fail(const char* message) {
  host_.Error(message);
  return false;
}

bool CxdsXmlWriter::Put(const VyrString& text) {
  return out_.Write(text.data(), text.size()) || Fail("Write failed in output stream");
}

VyrString CxdsXmlWriter::EscapeText(const char* text, std::size_t length) {
  const std::string_view view(text, length);
  // The length test comes before text[0] is read, so an empty text counts as plain and is returned
  // unchanged.
  const bool plain = view.find_first_of("<>&") == std::string_view::npos &&
                     (length == 0 || !saxparser::IsWhiteSpace(text[0]));
  if (plain) return VyrString(view);
  // "]]>" cannot stand inside a section: end the section after "]]" and start a new one.
  VyrString escaped("<![CDATA[");
  std::size_t start = 0;
  // For "a]]>b" the match is at 1: the first section gets "a]]", start moves to 3, and the second
  // section gets ">b". The reader joins both back to the original text.
  for (std::size_t at = view.find("]]>"); at != std::string_view::npos; at = view.find("]]>", at + 1)) {
    escaped.append(view.substr(start, at + 2 - start));
    escaped += "]]><![CDATA[";
    start = at + 2;
  }
  escaped.append(view.substr(start));
  escaped += "]]>";
  return escaped;
}

// Leaves the stream's root element open; EndStream writes the matching end tag.
bool CxdsXmlWriter::WriteHeader() {
  if (!Put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")) return false;
  if (!stylesheet_.empty() &&
      !Put(VyrString(0, "<?xml-stylesheet type=\"text/xsl\" href=\"%s\"?>\n", stylesheet_.c_str()))) {
    return false;
  }
  if (!definition_name_.empty() &&
      !Put(VyrString(0, "<!-- VyrXDSParameters dsd = %s -->\n", definition_name_.c_str()))) {
    return false;
  }
  return Put(VyrString(0, "<%s>\n", definitions_.StreamName().c_str()));
}

// Records do not nest, so a second start before EndRecord fails. Nothing is written yet: only the
// state for the pending start tag is set.
bool CxdsXmlWriter::StartRecord(uint16_t id) {
  if (record_ != nullptr) return Fail("Record already open in output stream");
  const CxdsEntry* record = definitions_.FindById(id);
  if (record == nullptr || !record->IsRecord()) return Fail("Invalid record ID in output stream");
  record_ = record;
  record_start_pending_ = true;
  // Drops the attributes of the previous record, which FlushRecordStart leaves in place.
  record_attributes_.clear();
  return true;
}

bool CxdsXmlWriter::FlushRecordStart(bool has_children) {
  if (!record_start_pending_) return true;
  // Cleared before the write, so the start tag is attempted only once even if Put fails.
  record_start_pending_ = false;
  return Put(Indent(kRecordDepth) + "<" + record_->name + record_attributes_ + ">" +
             (has_children ? "\n" : ""));
}

bool CxdsXmlWriter::EndRecord() {
  if (record_ == nullptr) return Fail("No record open in output stream");
  // Must be read before the flush clears it. Still pending means that no element was written, so
  // the end tag follows the start tag on the same line, without indentation.
  const bool empty = record_start_pending_;
  if (!FlushRecordStart(false)) return false;
  const CxdsEntry* record = record_;
  // The record counts as closed before its end tag is written; the local pointer still supplies
  // the name.
  record_ = nullptr;
  return Put((empty ? VyrString() : Indent(kRecordDepth)) + "</" + record->name + ">\n");
}

// Closes a record the caller left open, then the root element, and flushes the buffer only if
// those writes succeeded.
bool CxdsXmlWriter::EndStream() {
  if (record_ != nullptr && !EndRecord()) return false;
  return Put(VyrString(0, "</%s>\n", definitions_.StreamName().c_str())) &&
         (out_.Flush() || Fail("Write failed in output stream"));
}

// The count is a number of bytes for byte data and a number of items for other variable elements.
// Fixed values ignore it, as their size comes from the definition.
bool CxdsXmlWriter::WriteNode(uint16_t id, const void* data, std::size_t count) {
  const CxdsEntry* entry = definitions_.FindById(id);
  if (entry == nullptr || !entry->IsElementOrAttribute()) return Fail("Invalid element ID in output stream");
  if (record_ == nullptr) return Fail("Element outside a record in output stream");
  const auto* native = static_cast<const uint8_t*>(data);
  const CxdsEntry& type = entry->Resolved();
  const bool is_bytes = entry->HoldsBytes();
  if (entry->kind == cxds::kNodeAttributeDefinition) {
    // Once an element has released the start tag, there is no place left for an attribute.
    if (!record_start_pending_) return Fail("Attribute after an element in output stream");
    VyrString value;
    if (is_bytes) {
      value.assign(reinterpret_cast<const char*>(native), count);
    } else if (type.CharacterCapacity() != 0) {
      value.assign(reinterpret_cast<const char*>(native), TextLength(native, type.CharacterCapacity()));
    } else {
      value = FormatScalar(type, native);
    }
    // The reader knows no entity for quotes: the value goes in the quotes it does not hold.
    const bool has_double = value.find('"') != VyrString::npos;
    // A value holding only double quotes is put in single quotes. One holding both kinds is
    // refused before anything is added to the record's attributes.
    if (has_double && value.find('\'') != VyrString::npos) {
      return Fail("Attribute value with both quotes in output stream");
    }
    const char* quote = has_double ? "'" : "\"";
    record_attributes_ += " " + entry->name + "=" + quote + EscapeAttribute(value) + quote;
    return true;
  }
  // Elements follow, so the start tag ends with a newline; later elements find nothing pending and
  // pass straight through.
  if (!FlushRecordStart(true)) return false;
  const int depth = kRecordDepth + 1;
  if (!entry->IsVariable()) return WriteValue(entry->name.c_str(), *entry, native, depth);
  if (is_bytes)
    return WriteTextElement(entry->name.c_str(), EscapeText(reinterpret_cast<const char*>(native), count),
                            depth);
  return WriteItems(entry->name.c_str(), entry->ItemType(), native, count, depth);
}

bool CxdsXmlWriter::OpenElement(const char* name, int depth) {
  return Put(Indent(depth) + "<" + name + ">\n");
}

bool CxdsXmlWriter::CloseElement(const char* name, int depth) {
  return Put(Indent(depth) + "</" + name + ">\n");
}

// The text goes out as given, so callers must pass it through EscapeText first unless it is a
// formatted number or empty.
bool CxdsXmlWriter::WriteTextElement(const char* name, const VyrString& escaped_text, int depth) {
  return Put(Indent(depth) + "<" + name + ">" + escaped_text + "</" + name + ">\n");
}

bool CxdsXmlWriter::WriteValue(const char* name, const CxdsEntry& type, const uint8_t* native, int depth) {
  const CxdsEntry& resolved = type.Resolved();
  if (resolved.IsVariable()) return WriteTextElement(name, "", depth);  // a pointer slot without data
  // Tested before the kind, so a type with a character capacity becomes one text, cut at its first
  // zero, and never reaches the array case below.
  const std::size_t characters = resolved.CharacterCapacity();
  if (characters != 0) {
    return WriteTextElement(
        name, EscapeText(reinterpret_cast<const char*>(native), TextLength(native, characters)), depth);
  }
  switch (resolved.ValueKind()) {
    case CxdsValueKind::kStructure:
      return WriteStructure(name, resolved, native, depth);
    case CxdsValueKind::kArray:
      return WriteItems(name, resolved.ItemType(), native, resolved.fixed_count, depth);
    default:
      return WriteTextElement(name, FormatScalar(resolved, native), depth);
  }
}

// Walks the fields in definition order, reading each at its native offset from the start of the
// structure. The first field that fails ends the walk, leaving the element without its end tag.
bool CxdsXmlWriter::WriteStructure(const char* name, const CxdsEntry& structure, const uint8_t* native,
                                   int depth) {
  const auto& fields = structure.fields;
  if (fields.empty()) return WriteTextElement(name, "", depth);
  if (!OpenElement(name, depth)) return false;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const CxdsField& field = fields[i];
    const CxdsEntry& type = field.type->Resolved();
    const char* field_name = field.name.c_str();
    const uint8_t* slot = native + field.native_offset;
    // Both the kind and the name must match: num_items is left out only directly before a dynamic
    // array named items. Any other number is written as a normal field.
    const bool counts_next = i + 1 < fields.size() &&
                             fields[i + 1].type->ValueKind() == CxdsValueKind::kDynamicArray &&
                             field.name == "num_" + fields[i + 1].name;
    if (counts_next) continue;
    bool written = false;
    switch (type.ValueKind()) {
      case CxdsValueKind::kDynamicArray: {
        const int32_t count = cxds::LoadCount(native + fields[i - 1].native_offset);
        const auto* items = static_cast<const uint8_t*>(cxds::LoadPointer(slot));
        // Checked before the cast to an unsigned size, where a negative count would become huge. A
        // null pointer is fine with a count of 0, because WriteItems then writes an empty element
        // without reading any item.
        if (count < 0 || (count > 0 && items == nullptr)) {
          return Fail(VyrString(0, "Dynamic Array %s does not hold the %d items of 'num_%s'", field_name,
                                count, field_name)
                          .c_str());
        }
        written = WriteItems(field_name, type.ItemType(), items, static_cast<std::size_t>(count), depth + 1);
        break;
      }
      case CxdsValueKind::kDynamicString: {
        const auto* text = static_cast<const char*>(cxds::LoadPointer(slot));
        // A null pointer and an empty string give the same empty element.
        written = WriteTextElement(
            field_name, text == nullptr ? VyrString() : EscapeText(text, std::strlen(text)), depth + 1);
        break;
      }
      default:
        // A repeated character field is one text, other repeated fixed fields become entry
        // children, and the rest are written as a single value.
        if (field.count > 1 && type.IsCharacter()) {
          written = WriteTextElement(
              field_name, EscapeText(reinterpret_cast<const char*>(slot), TextLength(slot, field.count)),
              depth + 1);
        } else if (field.count > 1 && !type.IsVariable()) {
          written = WriteItems(field_name, type, slot, field.count, depth + 1);
        } else {
          written = WriteValue(field_name, type, slot, depth + 1);
        }
    }
    if (!written) return false;
  }
  return CloseElement(name, depth);
}

bool CxdsXmlWriter::WriteItems(const char* name, const CxdsEntry& item, const uint8_t* items,
                               std::size_t count, int depth) {
  if (count == 0) return WriteTextElement(name, "", depth);
  if (!OpenElement(name, depth)) return false;
  for (std::size_t i = 0; i < count; ++i) {
    // Items lie one native slot apart: with 4-byte slots, the third is read at offset 8.
    if (!WriteValue(cxds::kXmlItemName, item, items + i * item.NativeSlotSize(), depth + 1)) return false;
  }
  return CloseElement(name, depth);
}
