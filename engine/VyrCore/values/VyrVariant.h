// VyrVariant: a small tagged value (empty, bool, int, float, 64-bit integer, VyrVector3,
// VyrQuaternion, VyrColour, binary block or text) with conversions to int, bool and text.
//
// Storage: values of up to 16 bytes, texts of up to 15 characters included, live in an inline
// buffer; longer texts and blocks live in a separate heap buffer owned by the variant, which is
// reused while it is big enough and given up when a value fits inline again. The heap id is a tag
// (clamped to 0 or more) and never selects where memory comes from.
//
// Threads: none; a variant belongs to its owner's thread.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/VyrCore/math/VyrColour.h"
#include "engine/VyrCore/math/VyrQuaternion.h"
#include "engine/VyrCore/math/VyrVector3.h"
#include "engine/VyrCore/strings/VyrString.h"

class VyrVariant {
 public:
  // Type codes.
  enum Type : uint16_t {
    TYPE_EMPTY = 1,
    TYPE_BOOL = 2,
    TYPE_INT = 4,
    TYPE_FLOAT = 8,
    TYPE_VECTOR3 = 16,
    TYPE_QUATERNION = 32,
    TYPE_COLOUR = 64,
    TYPE_BINARY = 128,  // a 32-bit byte count followed by the bytes
    TYPE_TEXT = 512,    // NUL-terminated characters
    TYPE_INT64 = 2048,
  };

  static constexpr unsigned kInlineSize = 16;

  // An empty value.
  explicit VyrVariant(int heap = -1);
  // A value stored through the matching SetValue.
  template <typename T>
  VyrVariant(const T& value, int heap) : VyrVariant(heap) {
    SetValue(value);
  }
  // Copies the value (and its heap id): never shares a buffer with `other`.
  VyrVariant(const VyrVariant& other);
  VyrVariant& operator=(const VyrVariant& other);
  virtual ~VyrVariant();

  void SetValue(bool value);
  void SetValue(int value);
  void SetValue(float value);
  void SetValue(long long value);
  void SetValue(const VyrVector3& value);
  void SetValue(const VyrQuaternion& value);
  void SetValue(const VyrColour& value);
  // Text (type 512). A null text is stored as the empty text. The text may point into this
  // variant's own storage.
  void SetValue(const char* text);
  void SetValue(const VyrString& text);
  // A binary block of `size` bytes copied from `bytes` (type 128). Blocks of 4 GiB or more, and a
  // null `bytes` with a positive size, are refused with a log line and leave the value unchanged.
  void SetValue(const void* bytes, unsigned long size);
  // Takes the other variant's type and a copy of its value; the heap id stays this variant's.
  void SetValue(const VyrVariant& other);

  // Conversions; each returns true on success and writes `out` only then, but for text to int,
  // which writes 0 when no number was read. An empty variant succeeds and writes nothing.
  // Int: bool gives 0 or 1; float is truncated towards zero (NaN and floats outside the int range
  // fail); text gives the number read with "%d", failing (with 0) when no number was read.
  bool CheckConversionTo(int& out) const;
  // Bool: int and float give true when not zero; text is true for "true", "yes", "on" and "1" in
  // any case and always converts.
  bool CheckConversionTo(bool& out) const;
  // Text: "1"/"0", "%d", "%f", "%lld", "%f,%f,%f", "%f,%f,%f,%f" (x, y, z, w), colours "%d,%d,%d"
  // (r, g, b times 255), text as it is. Binary blocks fail.
  bool CheckConversionTo(VyrString& out) const;

  // The converted value (0 / false when the conversion fails or the variant is empty). After a
  // successful conversion a variant of another type becomes the int or bool it converted to.
  int ToInt();
  bool ToBoolean();
  // The text form, the empty text when there is none. Never changes the variant.
  VyrString ToString() const;

  // For a binary block, the address of its bytes and their count; for other types nothing is
  // written. The address stays valid until the variant is changed or destroyed.
  void GetInto(const void*& data, unsigned long& size) const;

  Type GetType() const { return type_; }
  int GetHeap() const { return heap_; }
  // True when the value sits in the inline buffer (no separate buffer is owned).
  bool IsInline() const { return separate_ == nullptr; }
  // Size in bytes of the buffer in use: 16 inline, else the separate buffer's capacity.
  unsigned long GetCapacity() const { return separate_ == nullptr ? kInlineSize : separate_capacity_; }

 private:
  // Stores `size` bytes as the new value of type `type` by the buffer rules above; `bytes` may
  // point into this variant's own storage.
  void Store(Type type, const void* bytes, unsigned long size);
  template <typename T>
  void StorePlain(Type type, const T& value) {
    Store(type, &value, sizeof(T));
  }
  // Reads a plain value of type T from the start of the buffer in use.
  template <typename T>
  T Read() const;

  const unsigned char* Data() const { return separate_ == nullptr ? inline_ : separate_.get(); }
  const char* Text() const { return reinterpret_cast<const char*>(Data()); }

  alignas(8) unsigned char inline_[kInlineSize] = {};
  std::unique_ptr<unsigned char[]> separate_;
  unsigned long separate_capacity_ = 0;
  int heap_;
  Type type_ = TYPE_EMPTY;
};
