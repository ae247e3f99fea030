// CxdsWriter: the writing side of a stream handle, in the binary form (CxdsBinaryWriter) or the
// text form (CxdsXmlWriter). Values are given in the native layout, as readers deliver them, so a
// reader's nodes can be written straight back.
//
// One record is open at a time: StartRecord, WriteNode ..., EndRecord; EndStream closes an open
// record and ends the output. Every call reports failure through the host and returns false.
#pragma once

#include <cstddef>
#include <cstdint>

class CxdsWriter {
 public:
  CxdsWriter() = default;
  virtual ~CxdsWriter() = default;
  CxdsWriter(const CxdsWriter&) = delete;
  CxdsWriter& operator=(const CxdsWriter&) = delete;

  virtual bool WriteHeader() = 0;
  virtual bool StartRecord(uint16_t id) = 0;
  // `data` holds the value of element or attribute `id`: for a fixed entry one native value
  // (`count` ignored), for a variable one `count` items (or bytes).
  virtual bool WriteNode(uint16_t id, const void* data, std::size_t count) = 0;
  virtual bool EndRecord() = 0;
  virtual bool EndStream() = 0;
};
