// ZDHttpNestedQueryStringWriter: the writing serializer behind every request's parameters. It
// flattens named values, scopes and series into an ordered list of HTTP parameters whose names
// carry the nesting in the bracket form the server decodes into hashes and arrays:
//   page, user[name], user[profile][name], ids[], high_scores[][score]
// A scope inside a series loses its own name ("[]"), and so does a key directly inside a series.
// Values are written as they come: the writer never sorts, merges, removes duplicates or escapes
// (percent-encoding and signing are the request road's). Series carry no element count.
//
// Value texts: bool and int "%d" ("1"/"0"); unsigned int also "%d", so 2^31 and above print
// negative; long long signed decimal; float and double "%f"; text as it is (nil stays nil and is
// sent as ""); std::string as text. Data becomes a binary parameter of type "blob" named by its key
// alone, without the open scopes.
//
// One writer per request, held through ZDPointer. Main thread.
#pragma once

#include <vector>

#include "social/core/requests/ZDHttpQueryParameter.h"
#include "social/core/serialization/ZDOutputSerializer.h"
#include "social/foundation/oauth/URLRequestParameter.h"

class ZDHttpNestedQueryStringWriter : public ZDOutputSerializer {
 public:
  ZDHttpNestedQueryStringWriter() = default;

  const ZDRTTI* GetRTTI() const override { return &s_RTTI; }
  static const ZDRTTI s_RTTI;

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

  // Series carry no count on the wire.
  void serializeNumElementsInScopeSeries(unsigned int& /*count*/) override {}
  bool beginDecodeType() override { return false; }
  void endDecodeType() override {}
  void beginEncodeType(const ZDRTTI* /*type*/) override {}
  void endEncodeType() override {}
  // A new sdbm-keyed binary writer over a new, empty memory sink.
  ZDPointer<ZDISerializer> createSerializerForInnerStreamOfType(const ZDRTTI* type) override;
  // When inner is a keyed binary writer over a memory sink: a binary parameter named by the current
  // scope path, holding that sink, of the inner writer's class name as data type. Else nothing.
  void storeInnerStreamOfType(ZDISerializer* inner, const ZDRTTI* type) override;

  // Appends a text parameter under a name taken as it is.
  void addAsciiParameter(const std::string& name, std::optional<std::string> value);
  // Appends a binary parameter of type "blob" under a name taken as it is.
  void addBlobParameter(const std::string& name, ns::Data data);

  const std::vector<ZDPointer<ZDHttpQueryParameter>>& getQueryParameters() const { return mParameters; }
  // Every parameter as the request road takes it, in writing order.
  URLRequestParameters getQueryParametersAsMPURLRequestParameters() const;

  // The open scopes as a bracketed path ("" with none open).
  std::string getScopePath() const;
  // The parameter name of key under the open scopes.
  std::string formatScoped(ZDISerializerKey* key) const;

 private:
  bool addScopedText(ZDISerializerKey* key, std::optional<std::string> value);

  std::vector<ZDPointer<ZDHttpQueryParameter>> mParameters;
};
