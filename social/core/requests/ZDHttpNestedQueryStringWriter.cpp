// Bracket-named request parameters.
#include "social/core/requests/ZDHttpNestedQueryStringWriter.h"

#include "platform/ns/strings/Format.h"
#include "social/core/requests/ZDHttpAsciiParameter.h"
#include "social/core/requests/ZDHttpBinaryParameter.h"
#include "social/core/serialization/ZDBinaryKeyedWriter.h"
#include "social/core/serialization/ZDBinaryMemorySink.h"
#include "social/core/serialization/ZDBinarySdbmKeyedWriter.h"

namespace {
// Turns serialized values into an ordered list of named request parameters. The scalar nviIo
// overloads format their value and pass it to addScopedText, which takes the bracketed name from
// formatScoped, itself built on getScopePath and the scopes the base class keeps open. Raw data
// and inner streams skip the text road and become binary parameters around a memory sink.
// Everything lands in mParameters in call order, and the request road's list is made from there.
constexpr const char* kBlobDataType = "blob";

// True when type is target or derives from it.
bool isKindOf(const ZDRTTI* type, const ZDRTTI* target) {
  // Walks up the base types until the null end of the chain, so a null type yields false.
  for (; type != nullptr; type = type->GetBaseType()) {
    if (type == target) return true;
  }
  return false;
}
}  // namespace

const ZDRTTI ZDHttpNestedQueryStringWriter::s_RTTI("ZDHttpNestedQueryStringWriter",
                                                   &ZDOutputSerializer::s_RTTI, nullptr);

// Scope user holding scope profile gives user[profile]. A series that is the innermost scope adds
// no brackets here; whoever names something inside it adds them.
std::string ZDHttpNestedQueryStringWriter::getScopePath() const {
  const std::vector<ScopeDescriptor>& scopes = getActiveScopes();
  if (scopes.empty()) return "";
  std::string path = scopes.front().key->getAsString();
  for (size_t index = 1; index < scopes.size(); ++index) {
    // The parent decides, not the scope itself: a scope directly inside the series high_scores
    // gives high_scores[] and its own key is dropped.
    if (scopes[index - 1].isSeries) {
      path += "[]";
    } else {
      path += ns::format("[%s]", scopes[index].key->getAsString());
    }
  }
  return path;
}

// With no scope open, key page stays page; in scope user, key name gives user[name]; in series ids
// the key is dropped for ids[]. For key score in a scope inside series high_scores, the path is
// high_scores[] and the result high_scores[][score].
std::string ZDHttpNestedQueryStringWriter::formatScoped(ZDISerializerKey* key) const {
  if (getActiveScopes().empty()) return key->getAsString();
  if (isCurrentScopeASeries()) return getScopePath() + "[]";
  return getScopePath() + ns::format("[%s]", key->getAsString());
}

bool ZDHttpNestedQueryStringWriter::addScopedText(ZDISerializerKey* key, std::optional<std::string> value) {
  addAsciiParameter(formatScoped(key), std::move(value));
  return true;
}

bool ZDHttpNestedQueryStringWriter::nviIo(ZDISerializerKey* key, bool& value) {
  return addScopedText(key, ns::format("%d", value ? 1 : 0));
}

bool ZDHttpNestedQueryStringWriter::nviIo(ZDISerializerKey* key, int& value) {
  return addScopedText(key, ns::format("%d", value));
}

// For example, 4294967295 goes out as -1.
bool ZDHttpNestedQueryStringWriter::nviIo(ZDISerializerKey* key, unsigned int& value) {
  // Printed as a signed number, as the server has always received it.
  return addScopedText(key, ns::format("%d", static_cast<int>(value)));
}

bool ZDHttpNestedQueryStringWriter::nviIo(ZDISerializerKey* key, long long& value) {
  return addScopedText(key, ns::format("%lld", value));
}

// The format keeps six decimals, so 0.5 is sent as 0.500000 and 0.0000001 as 0.000000.
bool ZDHttpNestedQueryStringWriter::nviIo(ZDISerializerKey* key, float& value) {
  return addScopedText(key, ns::format("%f", static_cast<double>(value)));
}

bool ZDHttpNestedQueryStringWriter::nviIo(ZDISerializerKey* key, double& value) {
  return addScopedText(key, ns::format("%f", value));
}

bool ZDHttpNestedQueryStringWriter::nviIo(ZDISerializerKey* key, std::string& value) {
  return addScopedText(key, value);
}

bool ZDHttpNestedQueryStringWriter::nviIo(ZDISerializerKey* key, std::optional<std::string>& text) {
  return addScopedText(key, text);
}

bool ZDHttpNestedQueryStringWriter::nviIo(ZDISerializerKey* key, ns::Data& data) {
  addBlobParameter(key->getAsString(), data);
  return true;
}

// The caller fills this writer and then passes it to storeInnerStreamOfType, which finds the bytes
// through the writer's sink.
ZDPointer<ZDISerializer> ZDHttpNestedQueryStringWriter::createSerializerForInnerStreamOfType(const ZDRTTI*) {
  ZDPointer<ZDBinarySink> sink(new ZDBinaryMemorySink());
  return ZDPointer<ZDISerializer>(new ZDBinarySdbmKeyedWriter(sink));
}

// Each static_cast is valid only because the type check before it passed, so the checks must stay
// ahead of the casts. The parameter shares the sink with the inner writer.
void ZDHttpNestedQueryStringWriter::storeInnerStreamOfType(ZDISerializer* inner, const ZDRTTI*) {
  if (inner == nullptr || !isKindOf(inner->GetRTTI(), &ZDBinaryKeyedWriter::s_RTTI)) return;
  ZDPointer<ZDBinarySink> sink = static_cast<ZDBinaryKeyedWriter*>(inner)->getDataSink();
  if (!sink || !isKindOf(sink->GetRTTI(), &ZDBinaryMemorySink::s_RTTI)) return;
  ZDPointer<ZDBinaryMemorySink> memory(static_cast<ZDBinaryMemorySink*>(sink.get()));
  mParameters.emplace_back(new ZDHttpBinaryParameter(getScopePath(), inner->GetRTTI()->GetName(), memory));
}

void ZDHttpNestedQueryStringWriter::addAsciiParameter(const std::string& name,
                                                      std::optional<std::string> value) {
  mParameters.emplace_back(new ZDHttpAsciiParameter(name, std::move(value)));
}

void ZDHttpNestedQueryStringWriter::addBlobParameter(const std::string& name, ns::Data data) {
  ZDPointer<ZDBinaryMemorySink> sink(new ZDBinaryMemorySink(std::move(data)));
  mParameters.emplace_back(new ZDHttpBinaryParameter(name, kBlobDataType, sink));
}

// Converts what has been written so far; parameters added later need another call.
URLRequestParameters ZDHttpNestedQueryStringWriter::getQueryParametersAsMPURLRequestParameters() const {
  URLRequestParameters parameters;
  parameters.reserve(mParameters.size());
  for (const auto& parameter : mParameters) parameters.push_back(parameter->getAsMPURLRequestParameter());
  return parameters;
}
