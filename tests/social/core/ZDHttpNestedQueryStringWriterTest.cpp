// The nested parameter writer: bracket names from scopes and series, value texts, order and
// duplicates, data and inner binary streams as file parts, and the multipart layouts of both kinds.
#include <gtest/gtest.h>

#include <climits>

#include "social/core/requests/ZDHttpNestedQueryStringWriter.h"
#include "social/core/serialization/ZDBinaryMemorySink.h"
#include "social/core/serialization/ZDBinarySdbmKeyedWriter.h"

namespace {

using Writer = ZDHttpNestedQueryStringWriter;

struct NamedValue {
  std::string name;
  std::string value;
  bool operator==(const NamedValue&) const = default;
};

std::vector<NamedValue> parameters(const Writer& writer) {
  std::vector<NamedValue> named;
  for (const auto& parameter : writer.getQueryParametersAsMPURLRequestParameters())
    named.push_back(
        {parameter->name(), parameter->value().value_or(parameter->isBlob() ? "<blob>" : "<nil>")});
  return named;
}

TEST(ZDHttpNestedQueryStringWriter, NamesAndTextsOfEveryKind) {
  struct Case {
    const char* what;
    std::function<void(Writer&)> write;
    NamedValue expected;
  };
  auto inScopes = [](std::vector<std::pair<const char*, bool>> scopes, std::function<void(Writer&)> write) {
    return [scopes, write](Writer& writer) {
      for (auto [name, isSeries] : scopes) writer.pushScope(name, isSeries);
      write(writer);
      for (size_t index = 0; index < scopes.size(); ++index) writer.popScope();
    };
  };
  const Case cases[] = {
      {"no scope",
       [](Writer& w) {
         int page = 3;
         w.io("page", page);
       },
       {"page", "3"}},
      {"scope", inScopes({{"user", false}}, [](Writer& w) { w.io("name", "Ann"); }), {"user[name]", "Ann"}},
      {"two scopes",
       inScopes({{"user", false}, {"profile", false}}, [](Writer& w) { w.io("name", "Ann"); }),
       {"user[profile][name]", "Ann"}},
      {"series", inScopes({{"ids", true}}, [](Writer& w) { w.io("id", "7"); }), {"ids[]", "7"}},
      {"scope in series",
       inScopes({{"high_scores", true}, {"entry", false}},
                [](Writer& w) {
                  long long score = 1200;
                  w.io("score", score);
                }),
       {"high_scores[][score]", "1200"}},
      {"achievements",
       inScopes({{"achievement_list", true}, {"achievement", false}},
                [](Writer& w) {
                  double percent = 50;
                  w.io("percent_complete", percent);
                }),
       {"achievement_list[][percent_complete]", "50.000000"}},
      {"true",
       [](Writer& w) {
         bool flag = true;
         w.io("b", flag);
       },
       {"b", "1"}},
      {"false",
       [](Writer& w) {
         bool flag = false;
         w.io("b", flag);
       },
       {"b", "0"}},
      {"unsigned above 2^31",
       [](Writer& w) {
         unsigned int big = 3000000000u;
         w.io("u", big);
       },
       {"u", "-1294967296"}},
      {"float",
       [](Writer& w) {
         float tenth = 0.1f;
         w.io("f", tenth);
       },
       {"f", "0.100000"}},
      {"64-bit",
       [](Writer& w) {
         long long low = LLONG_MIN;
         w.io("q", low);
       },
       {"q", "-9223372036854775808"}},
      {"nil text", [](Writer& w) { w.io("t", static_cast<const char*>(nullptr)); }, {"t", ""}},
      {"bytes as text",
       [](Writer& w) {
         std::string raw = "caf\xC3\xA9 &[]";
         w.io("s", raw);
       },
       {"s", "caf\xC3\xA9 &[]"}},
      {"hashed string",
       [](Writer& w) { w.io("h", ZDSdbmHashedString("root")); },
       {"h", std::to_string(static_cast<int>(ZDSdbmHashedString("root").GetHash()))}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZDPointer<Writer> writer(new Writer());
    c.write(*writer);
    EXPECT_EQ(parameters(*writer), std::vector<NamedValue>{c.expected});
    EXPECT_TRUE(writer->getActiveScopes().empty());
  }
}

TEST(ZDHttpNestedQueryStringWriter, KeepsOrderAndDuplicatesAndWritesNoCounts) {
  ZDPointer<Writer> writer(new Writer());
  EXPECT_TRUE(writer->getQueryParametersAsMPURLRequestParameters().empty());
  std::vector<std::optional<std::string>> tags = {"a", "b", "a", "", "e"};
  writer->io("z", "1");
  writer->serialize("tags", "tag", tags);
  writer->io("z", "2");
  std::vector<NamedValue> expected = {{"z", "1"},     {"tags[]", "a"}, {"tags[]", "b"}, {"tags[]", "a"},
                                      {"tags[]", ""}, {"tags[]", "e"}, {"z", "2"}};
  EXPECT_EQ(parameters(*writer), expected);
  EXPECT_EQ(writer->getQueryParameters()[0]->getAsUrlParameter(), "z=1");
}

TEST(ZDHttpNestedQueryStringWriter, DataIsABlobNamedByItsKeyAlone) {
  ZDPointer<Writer> writer(new Writer());
  ns::Data bytes = ns::Data::fromString(std::string("\x00\x01\xFF", 3));
  {
    ZDISerializer::Scope holder(writer.get(), "holder", false);
    writer->io("blob", bytes);
  }
  auto sent = writer->getQueryParametersAsMPURLRequestParameters();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->name(), "blob");
  EXPECT_EQ(sent[0]->blob(), bytes);
  EXPECT_EQ(sent[0]->blobDataType(), "blob");
  EXPECT_EQ(writer->getQueryParameters()[0]->getAsUrlParameter(), "");
}

TEST(ZDHttpNestedQueryStringWriter, InnerStreamBecomesABinaryParameterOfTheWritersClass) {
  ZDPointer<Writer> writer(new Writer());
  ZDISerializer::Scope outer(writer.get(), "game", false);
  ZDISerializer::Scope inner(writer.get(), "state", false);
  {
    ZDPointer<ZDISerializer> stream = writer->createSerializerForInnerStreamOfType(nullptr);
    ASSERT_STREQ(stream->GetRTTI()->GetName(), "ZDBinarySdbmKeyedWriter");
    int level = 5;
    stream->io("level", level);
    writer->storeInnerStreamOfType(stream.get(), nullptr);
  }  // the inner writer closes its root here, into the shared sink
  writer->storeInnerStreamOfType(writer.get(), nullptr);  // not a binary writer: ignored
  auto sent = writer->getQueryParametersAsMPURLRequestParameters();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->name(), "game[state]");
  EXPECT_EQ(sent[0]->blobDataType(), "ZDBinarySdbmKeyedWriter");
  ASSERT_TRUE(sent[0]->blob());
  EXPECT_EQ(sent[0]->blob()->length(), 1 + 4 + 1 + 4 + 4 + 4 + 1u) << "root, one int record, end";
  EXPECT_EQ(sent[0]->blob()->bytes()[sent[0]->blob()->length() - 1], 0x2A);
}

TEST(ZDHttpNestedQueryStringWriter, MultipartPartLayouts) {
  ZDPointer<Writer> writer(new Writer());
  writer->addAsciiParameter("user[name]", "Ann");
  writer->addBlobParameter("blob_data", ns::Data::fromString("XYZ"));
  ns::Data body;
  for (const auto& parameter : writer->getQueryParameters()) parameter->appendToMultipartFormData(body);
  EXPECT_EQ(body.text(),
            "Content-Disposition: form-data; name=\"user[name]\"\r\n\r\nAnn\r\n"
            "Content-Disposition: form-data; name=\"blob_data\"; filename=\"blob_data.blob\"\r\n"
            "Content-Type: blob\r\nContent-Transfer-Encoding: binary\r\n\r\nXYZ\r\n");
}

}  // namespace
