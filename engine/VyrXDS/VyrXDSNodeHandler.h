// VyrXDSNodeHandler: the receiver of a data stream's nodes. VyrXDS::ProcessFile and ProcessStream
// call ProcessXDSNode for every node in file order before they return: a record's id with no data,
// then its elements and attributes, and finally node 0, the end of the stream.
//
// Data: an element's value arrives in the native layout of its type (a plain C++ structure whose
// variable members are real pointers), `size` being its byte count: for an array of N structures
// of native size S, N * S. The data belongs to the reader and is released after the call unless
// the handler calls VyrXDS::KeepNodeData() during it; a handler that keeps it releases it with
// free(), members (each dynamic string, each dynamic array after its items' own members) first.
//
// Threads: main thread only, like VyrXDS.
#pragma once

class VyrXDSNodeHandler {
 public:
  VyrXDSNodeHandler() = default;
  virtual ~VyrXDSNodeHandler() = default;
  VyrXDSNodeHandler(const VyrXDSNodeHandler&) = delete;
  VyrXDSNodeHandler& operator=(const VyrXDSNodeHandler&) = delete;

  virtual void ProcessXDSNode(unsigned short id, void* data, int size) = 0;
};
