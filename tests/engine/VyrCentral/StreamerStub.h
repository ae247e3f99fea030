// Test support: a VyrStreamer whose document-level operations (Read, Write, Cleanup and the
// definition and variable hooks) do nothing and fail, the base of test streamers that only serve
// ReadObject and WriteObject to sub-object serialisers.
#pragma once

#include "engine/VyrCentral/serialisation/VyrStreamer.h"

namespace central_test {

class StreamerStub : public VyrStreamer {
 public:
  VyrObject* Read(VyrStream*, VyrObject*, int) override { return nullptr; }
  bool Write(VyrStream*, VyrObject*) override { return false; }
  void Cleanup() override {}

 protected:
  bool InitialiseRead() override { return false; }
  bool InitialiseWrite() override { return false; }
  bool ReadObjectDefinition(VyrTypeDefinition*&, VyrString&, VyrString&) override { return false; }
  bool WriteObjectDefinitionPrefix(VyrStream*, VyrTypeDefinition*, VyrObject*) override { return false; }
  bool WriteObjectDefinitionSuffix(VyrStream*, VyrTypeDefinition*) override { return false; }
  void GetVariablesPresent(VyrTypeDefinition*, VyrVector<bool>&) override {}
  bool DeserialiseObjectVariable(VyrTypeDefinition*, unsigned int, VyrObject*) override { return false; }
  bool SerialiseObjectVariable(VyrStream*, VyrTypeDefinition*, unsigned int, VyrObject*) override {
    return false;
  }
};

}  // namespace central_test
