// The serializer's small companions: a hashed string written as its unsigned 32-bit hash, the
// key-value pair that retains both halves, and the wrapper that carries a serializer as an argument.
#include <gtest/gtest.h>

#include "platform/ns/runloop/RunLoop.h"
#include "social/core/requests/ZDHttpNestedQueryStringWriter.h"
#include "social/core/serialization/ZDISerializerOCWrapper.h"
#include "social/core/serialization/ZDKeyValuePair.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/common/ZDDelegate.h"
#include "tests/support/RunLoopPump.h"

namespace {

std::vector<std::pair<std::string, std::string>> writtenParameters(
    const ZDHttpNestedQueryStringWriter& writer) {
  std::vector<std::pair<std::string, std::string>> named;
  for (const auto& parameter : writer.getQueryParametersAsMPURLRequestParameters())
    named.emplace_back(parameter->name(), parameter->value().value_or("<nil>"));
  return named;
}

TEST(ZDISerializer, AHashedStringIsWrittenAsItsUnsignedHashNotItsText) {
  ZDPointer<ZDHttpNestedQueryStringWriter> writer(new ZDHttpNestedQueryStringWriter());
  // sdbm 2872444605, above the signed range: the query writer prints unsigned values with the signed
  // conversion, as it does any unsigned int.
  writer->io("board", ZDHashedString("leaderboard"));
  {
    ZDISerializer::Scope scope(writer.get(), "entry", false);
    writer->io("mode", ZDHashedString("classic"));
  }
  EXPECT_EQ(writtenParameters(*writer), (std::vector<std::pair<std::string, std::string>>{
                                            {"board", "-1422522691"}, {"entry[mode]", "159193298"}}));
}

// An object whose end the test can see.
class Tracked final : public ns::Object {
 public:
  explicit Tracked(bool* gone) : gone_(gone) {}

 private:
  ~Tracked() override { *gone_ = true; }
  bool* gone_;
};

TEST(ZDKeyValuePair, RetainsKeyAndValueAndStartsEmpty) {
  bool keyGone = false;
  bool valueGone = false;
  ns::Ref<ZDKeyValuePair> pair;
  {
    auto key = ns::make<Tracked>(&keyGone);
    auto value = ns::make<Tracked>(&valueGone);
    pair = ZDKeyValuePair::pairWithKey(ns::Value(ns::Ref<ns::Object>(key)), ns::Value(ns::Ref<ns::Object>(value)));
  }
  EXPECT_FALSE(keyGone || valueGone) << "the pair keeps both alive";
  pair->setValue(ns::Value("text"));
  EXPECT_TRUE(valueGone) << "a replaced value is released";
  EXPECT_EQ(pair->value().stringValue(), "text");
  pair = nullptr;
  EXPECT_TRUE(keyGone);

  auto empty = ns::make<ZDKeyValuePair>();
  EXPECT_TRUE(empty->key().isNull());
  EXPECT_TRUE(empty->value().isNull());
}

// Receives a wrapped serializer through a deferred delegate call and writes into it.
class CompanionWriter final : public ns::Object, public ZDCallbackable {
 public:
  bool canReceiveCallbacksNow() override { return true; }
  void write(const ns::Value& wrapper, const ns::Value&) {
    if (auto carried = wrapper.objectAs<ZDISerializerOCWrapper>()) {
      int level = 4;
      carried->stream()->io("level", level);
    }
  }
};

TEST(ZDISerializerOCWrapper, CarriesItsSerializerAsTheArgumentOfADeferredCall) {
  auto target = ns::make<CompanionWriter>();
  ZDPointer<ZDHttpNestedQueryStringWriter> serializer(new ZDHttpNestedQueryStringWriter());
  {
    auto wrapper = ns::make<ZDISerializerOCWrapper>(serializer.get());
    EXPECT_EQ(wrapper->stream(), serializer.get());
    ZDDelegate(target.get(), &CompanionWriter::write).invoke(ns::Value(ns::Ref<ns::Object>(wrapper)), 0.01);
  }  // only the pending call holds the wrapper now
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !writtenParameters(*serializer).empty(); }));
  EXPECT_EQ(writtenParameters(*serializer),
            (std::vector<std::pair<std::string, std::string>>{{"level", "4"}}));
}

}  // namespace
