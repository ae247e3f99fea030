// CxdsBinaryWriter: writes the binary form of a data stream: the 16-byte header and the stream
// name, records with their lengths patched in when they end, element and attribute values with
// the dynamic parts of their structure items, and the end node.
#pragma once

#include "engine/VyrXDS/XDSLiteAPI/CxdsWriter.h"

class CxdsBuffer;
class CxdsDefinitions;
class CxdsEntry;
class CxdsHost;

class CxdsBinaryWriter : public CxdsWriter {
 public:
  CxdsBinaryWriter(CxdsHost& host, CxdsBuffer& out, const CxdsDefinitions& definitions);

  bool WriteHeader() override;
  bool StartRecord(uint16_t id) override;
  bool WriteNode(uint16_t id, const void* data, std::size_t count) override;
  bool EndRecord() override;
  bool EndStream() override;

 private:
  bool WriteFixed(const CxdsEntry& type, const uint8_t* native);
  bool WriteItems(const CxdsEntry& item, const uint8_t* items, std::size_t count, bool interleaved);
  bool WriteDynamicPart(const CxdsEntry& structure, const uint8_t* native);
  // `value` in `width` bytes; fails when it does not fit.
  bool WriteCount(uint64_t value, unsigned width);
  bool Check(bool written);
  bool Fail(const char* message);

  CxdsHost& host_;
  CxdsBuffer& out_;
  const CxdsDefinitions& definitions_;
  bool record_open_ = false;
  uint64_t length_position_ = 0;
  unsigned length_width_ = 0;
};
