// VyrVariant: storage rules and conversions.
#include "engine/VyrCore/values/VyrVariant.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/values/VyrTypeConverter.h"

// A value is held as a type tag plus raw bytes, either in a small inline array or in a separately
// allocated buffer. Text, binary blocks and copies of other variants are written through Store,
// which picks the place by size; the CheckConversionTo overloads switch on the tag and decode the
// bytes. ToInt and ToBoolean also write the converted result back, so reading through them can
// change the stored type, whereas ToString leaves the variant as it was. A negative heap id
// becomes 0.
VyrVariant::VyrVariant(int heap) : heap_(heap < 0 ? 0 : heap) {}

VyrVariant::VyrVariant(const VyrVariant& other) : heap_(other.heap_) { SetValue(other); }

// Takes over the other's type and bytes but keeps this object's own heap id, unlike the copy
// constructor.
VyrVariant& VyrVariant::operator=(const VyrVariant& other) {
  SetValue(other);
  return *this;
}

VyrVariant::~VyrVariant() = default;

void VyrVariant::SetValue(bool value) { StorePlain(TYPE_BOOL, value); }
void VyrVariant::SetValue(int value) { StorePlain(TYPE_INT, value); }
void VyrVariant::SetValue(float value) { StorePlain(TYPE_FLOAT, value); }
void VyrVariant::SetValue(long long value) { StorePlain(TYPE_INT64, value); }
void VyrVariant::SetValue(const VyrVector3& value) { StorePlain(TYPE_VECTOR3, value); }
void VyrVariant::SetValue(const VyrQuaternion& value) { StorePlain(TYPE_QUATERNION, value); }
void VyrVariant::SetValue(const VyrColour& value) { StorePlain(TYPE_COLOUR, value); }

void VyrVariant::SetValue(const char* text) {
  if (text == nullptr) text = "";
  // The terminator is stored with the text, so "abc" takes 4 bytes and 15 characters are the most
  // that fit the 16 inline bytes.
  Store(TYPE_TEXT, text, std::strlen(text) + 1);
}

void VyrVariant::SetValue(const VyrString& text) { SetValue(text.c_str()); }

void VyrVariant::SetValue(const void* bytes, unsigned long size) {
  // The limit keeps count plus bytes within 32 bits. A null pointer is accepted with size 0, and a
  // refused block leaves the previous value in place.
  if (size > UINT32_MAX - sizeof(uint32_t) || (bytes == nullptr && size > 0)) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "VyrVariant: binary block of %lu bytes refused", size);
    return;
  }
  // Count and bytes are assembled first: `bytes` may lie in this variant's own buffer.
  const uint32_t count = static_cast<uint32_t>(size);
  // The block is a 4-byte count followed by the bytes: 12 bytes make 16 and stay inline, 13 make
  // 17 and need the separate buffer.
  const unsigned long total = sizeof(count) + size;
  std::unique_ptr<unsigned char[]> block(new unsigned char[total]);
  std::memcpy(block.get(), &count, sizeof(count));
  if (size > 0) std::memcpy(block.get() + sizeof(count), bytes, size);
  Store(TYPE_BINARY, block.get(), total);
}

void VyrVariant::SetValue(const VyrVariant& other) {
  // Inline data is taken whole (16 bytes); separate data as many bytes as the source's buffer.
  Store(other.type_, other.Data(), other.GetCapacity());
}

void VyrVariant::Store(Type type, const void* bytes, unsigned long size) {
  if (size <= kInlineSize) {
    std::memmove(inline_, bytes, size);  // before the separate buffer goes: `bytes` may lie in it
    // separate_capacity_ keeps its old number here, which is why the next branch tests the pointer
    // before trusting the capacity.
    separate_.reset();
  } else if (separate_ != nullptr && separate_capacity_ >= size) {
    // A large enough buffer is reused and its capacity stays: 40 bytes stored in a 100-byte buffer
    // leave it at 100. The source may overlap the buffer, hence memmove.
    std::memmove(separate_.get(), bytes, size);
  } else {
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[size]);
    std::memcpy(buffer.get(), bytes, size);
    // The old buffer is freed by this move, after the copy, because the source may lie in it. If
    // the allocation throws, the old value and type are still intact.
    separate_ = std::move(buffer);
    separate_capacity_ = size;
  }
  type_ = type;
}

// Copies the bytes into a T instead of casting the pointer, since the storage is plain bytes. The
// caller must have checked that type_ matches T.
template <typename T>
T VyrVariant::Read() const {
  T value;
  std::memcpy(static_cast<void*>(&value), Data(), sizeof(T));
  return value;
}

bool VyrVariant::CheckConversionTo(int& out) const {
  switch (type_) {
    case TYPE_EMPTY:
      // An empty variant succeeds without touching out, so the caller's preset value is the
      // result.
      return true;
    case TYPE_BOOL:
      out = Read<bool>() ? 1 : 0;
      return true;
    case TYPE_INT:
      out = Read<int>();
      return true;
    case TYPE_FLOAT: {
      const float value = Read<float>();
      // The int range as floats: [-2^31, 2^31); NaN fails both comparisons.
      if (!(value >= -2147483648.0f && value < 2147483648.0f)) return false;
      // Truncates towards zero: 2.9 gives 2 and -2.9 gives -2.
      out = static_cast<int>(value);
      return true;
    }
    case TYPE_TEXT: {
      int value = 0;
      // A leading number is enough: "12abc" gives 12. Text without one sets out to 0 and returns
      // false.
      const bool read = std::sscanf(Text(), "%d", &value) == 1;
      out = value;
      return read;
    }
    default:
      return false;
  }
}

bool VyrVariant::CheckConversionTo(bool& out) const {
  switch (type_) {
    case TYPE_EMPTY:
      return true;
    case TYPE_BOOL:
      out = Read<bool>();
      return true;
    case TYPE_INT:
      out = Read<int>() != 0;
      return true;
    case TYPE_FLOAT:
      // NaN differs from 0 and so counts as true.
      out = Read<float>() != 0.0f;
      return true;
    case TYPE_TEXT:
      return VyrTypeConverter<const char*, bool>::Convert(Text(), out);
    default:
      return false;
  }
}

bool VyrVariant::CheckConversionTo(VyrString& out) const {
  switch (type_) {
    case TYPE_EMPTY:
      return true;
    case TYPE_BOOL:
      return VyrTypeConverter<bool, VyrString>::Convert(Read<bool>(), out);
    case TYPE_INT:
      return VyrTypeConverter<int, VyrString>::Convert(Read<int>(), out);
    case TYPE_FLOAT:
      return VyrTypeConverter<float, VyrString>::Convert(Read<float>(), out);
    case TYPE_INT64:
      return VyrTypeConverter<long long, VyrString>::Convert(Read<long long>(), out);
    case TYPE_VECTOR3:
      return VyrTypeConverter<VyrVector3, VyrString>::Convert(Read<VyrVector3>(), out);
    case TYPE_QUATERNION:
      return VyrTypeConverter<VyrQuaternion, VyrString>::Convert(Read<VyrQuaternion>(), out);
    case TYPE_COLOUR:
      return VyrTypeConverter<VyrColour, VyrString>::Convert(Read<VyrColour>(), out);
    case TYPE_TEXT:
      out = Text();
      return true;
    default:
      return false;
  }
}

int VyrVariant::ToInt() {
  int value = 0;
  if (!CheckConversionTo(value)) return 0;
  // The variant itself becomes an int: after text "12abc" is read here, ToString returns "12". An
  // empty variant turns into int 0, and a failed conversion leaves the stored value alone.
  if (type_ != TYPE_INT) SetValue(value);
  return value;
}

bool VyrVariant::ToBoolean() {
  bool value = false;
  if (!CheckConversionTo(value)) return false;
  // Text "yes" is replaced by the bool true, so a later ToString gives "1".
  if (type_ != TYPE_BOOL) SetValue(value);
  return value;
}

VyrString VyrVariant::ToString() const {
  VyrString text;
  if (!CheckConversionTo(text)) text.clear();
  return text;
}

void VyrVariant::GetInto(const void*& data, unsigned long& size) const {
  // For other types data and size are left as they were, so the caller should preset them.
  if (type_ != TYPE_BINARY) return;
  uint32_t count = 0;
  std::memcpy(&count, Data(), sizeof(count));
  data = Data() + sizeof(count);
  // The stored count gives the block's length because the buffer may be larger than its contents.
  // The returned pointer refers to this variant's own storage and holds until the value changes or
  // is destroyed.
  size = count;
}
