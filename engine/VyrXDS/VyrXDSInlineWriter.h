// VyrXDSInlineWriter: a node handler that writes every node it is given to a new data stream and
// passes the node on, unchanged, to the handler it wraps. Reading a text file through it converts
// the file to the binary form while its real reader is served in the same pass.
//
// Records start new output records (closing the one before), elements and attributes are written
// with their item counts (size / native item size), anything else (comments, the end node) is
// only passed on.
#pragma once

#include <memory>

#include "engine/VyrXDS/VyrXDSNodeHandler.h"
#include "engine/VyrXDS/VyrXDSStreamHost.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsHandle.h"

class VyrStream;

class VyrXDSInlineWriter : public VyrXDSNodeHandler {
 public:
  // Writes to `output` in `form` against `dsd` (the output stays the caller's and must outlive the
  // writer; null writes nothing) and forwards to `handler` (may be null).
  VyrXDSInlineWriter(VyrStream* output, const unsigned char* dsd, VyrXDSNodeHandler* handler,
                     CxdsHandle::Form form = CxdsHandle::Form::kBinary);
  // Ends the output stream when Finish was not called.
  ~VyrXDSInlineWriter() override;

  void ProcessXDSNode(unsigned short id, void* data, int size) override;

  // Ends the output stream. False when there was no output or any write failed.
  bool Finish();

 private:
  std::unique_ptr<VyrXDSStreamHost> host_;
  std::unique_ptr<CxdsHandle> output_;
  VyrXDSNodeHandler* handler_;
  bool record_open_ = false;
};
