// ZDBinaryKeyedWriter: writes the keyed binary stream, a compact self-describing run of records
// (all numbers little-endian, nothing aligned or padded):
//   scope begin  0x24 '$', key
//   scope end    0x2A '*'
//   data         0x26 '&', key, value length (unsigned 32-bit), value bytes
// Keys of this writer are one length byte (the name's length modulo 256) and that many bytes of the
// name; ZDBinarySdbmKeyedWriter writes 4-byte name hashes instead.
//
// Values: bool 1 byte (0/1); int and unsigned int 4; long long 8; float and double IEEE 754, 4 and
// 8; std::string its bytes; text in the 8-bit NEXTSTEP encoding (length 0 when it cannot be
// converted, or is nil); data writes nothing at all (the nested parameter writer sends data apart).
//
// A stream opens with the scope "root" when the writer is initialised and closes it when the writer
// is destroyed, so the sink's bytes are complete only once the writer is gone. A series is a scope
// whose first record is its "num_elements" count. Main thread.
#pragma once

#include <cstdint>

#include "social/core/serialization/ZDBinarySink.h"
#include "social/core/serialization/ZDOutputSerializer.h"

class ZDBinaryKeyedWriter : public ZDOutputSerializer {
 public:
  // A writer without a sink: call initialize before writing.
  ZDBinaryKeyedWriter() = default;
  ~ZDBinaryKeyedWriter() override;

  const ZDRTTI* GetRTTI() const override { return &s_RTTI; }
  static const ZDRTTI s_RTTI;

  // Keeps the sink and opens the root scope.
  void initialize(ZDPointer<ZDBinarySink> sink);
  ZDPointer<ZDBinarySink> getDataSink() const { return mSink; }

  bool supportsKeys() const override { return true; }

  bool nviIo(ZDISerializerKey* key, bool& value) override;
  bool nviIo(ZDISerializerKey* key, int& value) override;
  bool nviIo(ZDISerializerKey* key, unsigned int& value) override;
  bool nviIo(ZDISerializerKey* key, long long& value) override;
  bool nviIo(ZDISerializerKey* key, float& value) override;
  bool nviIo(ZDISerializerKey* key, double& value) override;
  bool nviIo(ZDISerializerKey* key, std::string& value) override;
  bool nviIo(ZDISerializerKey* key, std::optional<std::string>& text) override;
  bool nviIo(ZDISerializerKey* key, ns::Data& data) override;

  void onScopePushed(ZDISerializerKey* key) override;
  void onScopePopped(ZDISerializerKey* key) override;
  bool beginDecodeType() override { return false; }
  void endDecodeType() override {}
  // One 4-byte record "___type" holding the type's hashed name.
  void beginEncodeType(const ZDRTTI* type) override;
  void endEncodeType() override {}

  // Writes a key in this writer's form.
  virtual void writeKey(ZDISerializerKey* key);

 protected:
  void writeBytes(const void* bytes, std::uint32_t count);
  void writeUInt32(std::uint32_t value);

 private:
  // One data record: marker, key, length, the value's bytes.
  void writeRecord(ZDISerializerKey* key, const void* bytes, std::uint32_t count);
  // The little-endian bytes of a number, as a record.
  template <typename Number>
  void writeNumberRecord(ZDISerializerKey* key, Number value);

  ZDPointer<ZDBinarySink> mSink;
};
