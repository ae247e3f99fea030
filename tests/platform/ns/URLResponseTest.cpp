// The content headers of a reply and the header fields' case rules.
#include <gtest/gtest.h>

#include "platform/ns/net/URLRequest.h"
#include "platform/ns/net/URLResponse.h"

namespace {

// Builds a reply with a fixed URL and status 200, so only the header fields vary between checks.
// setValue takes the value first and the name second, the reverse of the order in each pair.
ns::URLResponse responseWith(std::vector<std::pair<std::string, std::string>> fields) {
  ns::HTTPHeaderFields headers;
  for (auto& [name, value] : fields) headers.setValue(value, name);
  return ns::URLResponse(*ns::URL::URLWithString("http://h/"), 200, headers);
}

TEST(NsURLResponse, ContentTypeAndLength) {
  struct Case {
    const char* contentType;
    const char* mimeType;
    std::optional<std::string> charset;
  };
  // The type comes back in lower case, while the charset keeps its case and loses its quotes,
  // ending at the next semicolon. An empty charset counts as none.
  const Case cases[] = {
      {"text/xml; charset=UTF-8", "text/xml", "UTF-8"},
      {"Application/XML;Charset=\"iso-8859-1\";q=1", "application/xml", "iso-8859-1"},
      {"text/plain", "text/plain", std::nullopt},
      {"text/plain; charset=", "text/plain", std::nullopt},
      {"text/plain; format=flowed", "text/plain", std::nullopt},
  };
  for (const Case& c : cases) {
    // The name is given in lower case on purpose: MIMEType and textEncodingName must find the
    // field however it is spelled.
    ns::URLResponse response = responseWith({{"content-type", c.contentType}});
    EXPECT_EQ(response.MIMEType(), c.mimeType) << c.contentType;
    EXPECT_EQ(response.textEncodingName(), c.charset) << c.contentType;
  }
  EXPECT_EQ(responseWith({}).MIMEType(), "");
  EXPECT_EQ(responseWith({{"Content-Length", "1234"}}).expectedContentLength(), 1234);
  // -1 stands for an unknown length. A value with trailing text must give that too, not the 12
  // that a parser stopping at the first non-digit would return.
  EXPECT_EQ(responseWith({{"Content-Length", "12x"}}).expectedContentLength(), -1);
  EXPECT_EQ(responseWith({}).expectedContentLength(), -1);
}

TEST(NsURLRequest, HeaderFieldsIgnoreCaseAndAddJoinsWithAComma) {
  ns::URLRequest request;
  EXPECT_EQ(request.HTTPMethod(), "GET");
  EXPECT_EQ(request.timeoutInterval(), 60.0);
  request.setValue("multipart/form-data", "Content-Type");
  // The field already exists under another spelling, so the value is appended after a comma with
  // no space, and the first spelling of the name is kept. The next call finds no such field and
  // simply creates it.
  request.addValue("boundary=b", "content-type");
  request.addValue("1", "X-New");
  EXPECT_EQ(request.valueForHTTPHeaderField("CONTENT-TYPE"), "multipart/form-data,boundary=b");
  // Two fields, not three, shows that the differently spelled name was merged. The assertion also
  // guards the index below.
  ASSERT_EQ(request.allHTTPHeaderFields().fields().size(), 2u);
  EXPECT_EQ(request.allHTTPHeaderFields().fields()[0].first, "Content-Type");
  // Setting no value removes the field, whatever case it was stored in, and leaves the others
  // alone.
  request.setValue(std::nullopt, "content-type");
  EXPECT_EQ(request.valueForHTTPHeaderField("Content-Type"), std::nullopt);
  EXPECT_EQ(request.valueForHTTPHeaderField("x-new"), "1");
}

}  // namespace
