// KeyedBinaryReader: a test-side reading serializer over a decoded keyed binary stream (plain keys),
// so that objects that serialize themselves can be read back and compared. Within a scope it reads
// records in order: a value or scope is looked for from the place after the last one read, and a
// key that is not found reads as absent (nviIo answers false and leaves the value alone).
#pragma once

#include <vector>

#include "social/core/serialization/ZDInputSerializer.h"
#include "tests/social/wire/KeyedBinaryDecoder.h"

namespace wire_test {

class KeyedBinaryReader : public ZDInputSerializer {
 public:
  explicit KeyedBinaryReader(KeyedBinaryNode root);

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
  void beginEncodeType(const ZDRTTI*) override {}
  void endEncodeType() override {}

 private:
  struct OpenScope {
    const KeyedBinaryNode* node;  // null for a scope the stream does not hold
    size_t next = 0;
  };
  // The next record of the kind under key in the innermost scope, consumed; null when none.
  const KeyedBinaryNode* take(ZDISerializerKey* key, KeyedBinaryNode::Kind kind);
  template <typename Number>
  bool readNumber(ZDISerializerKey* key, Number& value);

  KeyedBinaryNode mRoot;
  std::vector<OpenScope> mOpen;
};

}  // namespace wire_test
