// What the handlers receive: the order of events, texts after references and line breaks, encodings,
// namespaces and the feature flags.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/social/foundation/saxparser/ParseRecorder.h"

namespace saxparser_test {
namespace {

using Events = std::vector<std::string>;

TEST(SAXParserEvents, EveryKindOfPartInDocumentOrder) {
  const ParseRecord record = Record(
      "<?xml version='1.0' encoding='UTF-8' standalone='yes'?>\n"
      "<!DOCTYPE reply PUBLIC '-//X//DTD Reply//EN' 'reply.dtd'>\n"
      "<?style href='a.css'?><!-- before -->\n"
      "<reply id=\"7\" kind='list'>\n"
      "  <item>one &amp; two</item><empty/>"
      "<![CDATA[<raw> & ]]]]></reply>\n"
      "<!-- after -->");
  // A start event reads "start {uri}local qname", and each attribute follows as
  // qname={uri}local:prefix=value, so an attribute without a prefix shows nothing between the
  // colon and the equals sign. Line breaks outside the root element produce no event, while the
  // one inside reply comes out as ws. The CDATA section ends at the first "]]>", which leaves two
  // of the four brackets in its text.
  const Events expected = {
      "xmldecl 1.0 UTF-8 yes",
      "startDocument",
      "doctype reply -//X//DTD Reply//EN reply.dtd 0",
      "endDoctype",
      "pi:style|href='a.css'",
      "comment: before ",
      "start {}reply reply id={}id:=7 kind={}kind:=list",
      "ws:\n  ",
      "start {}item item",
      "chars:one & two",
      "end {}item item",
      "start {}empty empty",
      "end {}empty empty",
      "startCData",
      "chars:<raw> & ]]",
      "endCData",
      "end {}reply reply",
      "comment: after ",
      "endDocument",
  };
  EXPECT_EQ(record.result, 1);
  EXPECT_EQ(record.code, 0);
  EXPECT_EQ(record.events, expected);
  EXPECT_EQ(record.documentElement, "reply");
}

// Only the five predefined names and character references are replaced. Other names, such as
// &unknown; and &nbsp;, stay in the value or text with their ampersand and semicolon and cause no
// error. Replaced and kept references join the surrounding text in a single chars event.
TEST(SAXParserEvents, ReferencesAreReplacedOrKeptAsWritten) {
  const ParseRecord record =
      Record("<a t='&lt;&#x41;&unknown;'>&#65;&#x42;|&gt;&lt;&apos;&quot;|&nbsp;&copy;</a>");
  const Events expected = {"startDocument", "start {}a a t={}t:=<A&unknown;", "chars:AB|><'\"|&nbsp;&copy;",
                           "end {}a a", "endDocument"};
  EXPECT_EQ(record.events, expected);
  // Character references deliver UTF-8.
  EXPECT_EQ(Record("<a>&#233;&#x20AC;&#x1F600;</a>").events[2], "chars:\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST(SAXParserEvents, LineBreaksBecomeOneLineFeedAndAdvanceTheLineOnce) {
  EXPECT_EQ(Record("<a>\r\n</a>").events[2], "ws:\n");
  EXPECT_EQ(Record("<a>x\ry\r\n\nz</a>").events[2], "chars:x\ny\n\nz");
  EXPECT_EQ(Record("<a><!--1\r\n2--><?p 3\r4?><![CDATA[5\r\n6]]></a>").events,
            (Events{"startDocument", "start {}a a", "comment:1\n2", "pi:p|3\n4", "startCData", "chars:5\n6",
                    "endCData", "end {}a a", "endDocument"}));
  const ParseRecord record = Record("<a>\r\n\r\n\n\r<b></a>");
  EXPECT_EQ(record.code, 10);
  EXPECT_EQ(record.line, 5);
  EXPECT_EQ(record.column, 4);
  // The CR of a CR LF pair can end one input block and the LF begin the next.
  ParseOptions byteByByte;
  byteByByte.blockSize = 1;
  const ParseRecord split = Record("<a>\r\n\r\n</b>", byteByByte);
  EXPECT_EQ(split.line, 3);
  EXPECT_EQ(split.column, 1);
}

TEST(SAXParserEvents, AttributeValuesNormaliseWhitespaceUnlessPreserved) {
  const std::string document = "<a v='x\ty\nz\r\nw&#9;&#10;'/>";
  // A literal tab or LF becomes a space, and CR LF becomes one space, not two. The tab and LF
  // written as &#9; and &#10; are not normalised and reach the value unchanged.
  EXPECT_EQ(Record(document).events[1], "start {}a a v={}v:=x y z w\t\n");
  ParseOptions preserve;
  preserve.flags |= saxparser::kFlagPreserveAttributeWhitespace;
  // Preserving keeps the CR LF pair as two characters, unlike element text, where it is reduced to
  // one LF.
  EXPECT_EQ(Record(document, preserve).events[1], "start {}a a v={}v:=x\ty\nz\r\nw\t\n");
}

TEST(SAXParserEvents, WhitespaceOnlyTextGoesToTheIgnorableHandler) {
  // The choice between ws and chars is made on the text after references are replaced, so &#32;
  // alone counts as white space. Text with any other character goes whole to chars, outer spaces
  // included, as " x " shows.
  const ParseRecord record = Record("<a> \t<b> x </b>\n<c>&#32;</c><d>&amp;</d></a>");
  const Events expected = {"startDocument", "start {}a a", "ws: \t",      "start {}b b", "chars: x ",
                           "end {}b b",     "ws:\n",       "start {}c c", "ws: ",        "end {}c c",
                           "start {}d d",   "chars:&",     "end {}d d",   "end {}a a",   "endDocument"};
  EXPECT_EQ(record.events, expected);
}

TEST(SAXParserEvents, ByteOrderMarkIsDroppedAndNotCounted) {
  const ParseRecord ok = Record("\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8'?><a/>");
  EXPECT_EQ(ok.result, 1);
  EXPECT_EQ(ok.events[0], "xmldecl 1.0 utf-8 -");
  // The three mark bytes take no columns: <a> fills 1 to 3 and the wrong end tag starts at 4.
  const ParseRecord error = Record("\xEF\xBB\xBF<a></b>");
  EXPECT_EQ(error.code, 10);
  EXPECT_EQ(error.column, 4);
}

TEST(SAXParserEvents, Latin1InputIsDeliveredAsUtf8) {
  using namespace std::string_literals;
  // Each Latin-1 byte has the code point of its own value, so E9 becomes C3 A9 and FF becomes C3
  // BF. Bytes above 7F are accepted under a US-ASCII declaration too and converted in the same
  // way.
  const std::string body = "<a n='caf\xE9'>\xE9t\xE9 \xA0\xFF</a>";
  const Events expected = {"start {}a a n={}n:=caf\xC3\xA9", "chars:\xC3\xA9t\xC3\xA9 \xC2\xA0\xC3\xBF"};
  for (const char* declared : {"ISO-8859-1", "iso-8859-1", "US-ASCII"}) {
    const ParseRecord record = Record("<?xml version='1.0' encoding='"s + declared + "'?>" + body);
    ASSERT_EQ(record.result, 1) << declared;
    // Skips the xmldecl and startDocument events and compares the start tag and text. Without a
    // declaration, as in the slice further down, the same pair begins one place earlier.
    EXPECT_EQ(Events(record.events.begin() + 2, record.events.begin() + 4), expected) << declared;
  }
  // The caller can name the encoding; a declaration then has to agree.
  ParseOptions options;
  options.encoding = "ISO-8859-1";
  options.blockSize = 3;
  const ParseRecord given = Record(body, options);
  ASSERT_EQ(given.result, 1);
  EXPECT_EQ(Events(given.events.begin() + 1, given.events.begin() + 3), expected);
  EXPECT_EQ(Record("<?xml version='1.0' encoding='ISO-8859-1'?>" + body, options).result, 1);
}

TEST(SAXParserEvents, MultiByteCharactersSplitAcrossInputBlocks) {
  // Two-, three- and four-byte sequences, in names, attribute values and text.
  const std::string document =
      "<r\xC3\xA9 a\xE4\xB8\xAD='\xF0\x9F\x98\x80\xC3\xA9'>\xE2\x82\xAC\xC3\xA9\xF0\x9F\x98\x80</r\xC3\xA9>";
  const ParseRecord whole = Record(document);
  ASSERT_EQ(whole.result, 1);
  // Size 1 splits every sequence after each of its bytes, and the larger sizes move the cuts to
  // other places. The events must equal those of the unsplit parse whatever the size.
  for (int blockSize = 1; blockSize <= 7; ++blockSize) {
    ParseOptions options;
    options.blockSize = blockSize;
    EXPECT_EQ(Record(document, options).events, whole.events) << blockSize;
  }
}

TEST(SAXParserEvents, NamespaceDeclarationsScopeNamesAndLeaveTheAttributeVector) {
  const std::string document =
      "<r xmlns='urn:d' xmlns:p='urn:p' a='1' p:b='2' xml:lang='en'>"
      "<p:c xmlns:p='urn:q' p:d='3'/><e xmlns=''/><f/></r>";
  // A default namespace applies to elements but not to unprefixed attributes, so a has an empty
  // URI. The inner xmlns:p already governs the element that declares it, name and attributes
  // alike. An empty xmlns removes the default for e only, so f is back in urn:d. The xml prefix is
  // bound without a declaration.
  const Events expected = {
      "startDocument",
      "start {urn:d}r r a={}a:=1 p:b={urn:p}b:p=2 xml:lang={http://www.w3.org/XML/1998/namespace}lang:xml=en",
      "start {urn:q}c p:c p:d={urn:q}d:p=3",
      "end {urn:q}c p:c",
      "start {}e e",
      "end {}e e",
      "start {urn:d}f f",
      "end {urn:d}f f",
      "end {urn:d}r r",
      "endDocument",
  };
  EXPECT_EQ(Record(document).events, expected);
  // Declarations among the other attributes leave them in their order.
  EXPECT_EQ(Record("<r a='1' xmlns:p='urn:p' p:b='2' xmlns='urn:d' c='3'/>").events[1],
            "start {urn:d}r r a={}a:=1 p:b={urn:p}b:p=2 c={}c:=3");

  ParseOptions keep;
  keep.flags |= saxparser::kFlagNamespaceAttributes;
  // Kept declarations appear as attributes in the reserved xmlns namespace. The default one has
  // xmlns as its local name and no prefix, while xmlns:p has p as local name and xmlns as prefix.
  EXPECT_EQ(Record("<r xmlns='urn:d' xmlns:p='urn:p' a='1'/>", keep).events[1],
            "start {urn:d}r r xmlns={http://www.w3.org/2000/xmlns/}xmlns:=urn:d "
            "xmlns:p={http://www.w3.org/2000/xmlns/}p:xmlns=urn:p a={}a:=1");

  ParseOptions plain;
  plain.flags = 0;
  // Without namespace processing a name is not split at its colon: p:r is its own local name,
  // xmlns:p is an ordinary attribute, and the undeclared prefix q is no error.
  EXPECT_EQ(Record("<p:r xmlns:p='urn:p' q:a='1'/>", plain).events[1],
            "start {}p:r p:r xmlns:p={}xmlns:p:=urn:p q:a={}q:a:=1");
}

TEST(SAXParserEvents, BindingsReplacedByAnElementComeBackAtItsEnd) {
  // Inside s, p means urn:2 and there is no default. After its end tag both earlier bindings must
  // return together: p:v resolves to urn:1 and w to urn:a.
  const Events expected = {
      "startDocument",    "start {urn:a}r r", "start {}s s",    "start {urn:2}t p:t", "end {urn:2}t p:t",
      "start {}u u",      "end {}u u",        "end {}s s",      "start {urn:1}v p:v", "end {urn:1}v p:v",
      "start {urn:a}w w", "end {urn:a}w w",   "end {urn:a}r r", "endDocument",
  };
  EXPECT_EQ(
      Record("<r xmlns='urn:a' xmlns:p='urn:1'><s xmlns='' xmlns:p='urn:2'><p:t/><u/></s><p:v/><w/></r>")
          .events,
      expected);
}

// The value is the highest resident size the process has reached, in kilobytes on Linux. It never
// falls, so a difference between two calls shows only growth beyond the earlier peak.
long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST(SAXParserEvents, DeeplyNestedDeclarationsCostOnlyWhatTheyDeclare) {
  // Every level declares a prefix of its own and the default namespace.
  constexpr int kLevels = 3000;
  std::string document;
  for (int i = 0; i < kLevels; ++i) {
    document += "<a xmlns:p" + std::to_string(i) + "='urn:" + std::to_string(i) + "' xmlns='urn:d" +
                std::to_string(i) + "'>";
  }
  document += "<p0:x/>";
  for (int i = 0; i < kLevels; ++i) document += "</a>";
  // Taken after the document is built, so its own memory does not count towards the limit.
  const long peakBefore = PeakResidentKilobytes();
  const ParseRecord record = Record(document);
  // Copying the bindings in force into every level took hundreds of megabytes here.
  EXPECT_LT(PeakResidentKilobytes() - peakBefore, 64 * 1024);
  ASSERT_EQ(record.result, 1);
  // 3000 starts and 3000 ends, plus the two events of x, startDocument and endDocument.
  ASSERT_EQ(record.events.size(), 2u * kLevels + 4);
  // p0 is declared on the outermost element, so the lookup must reach back across all 3000 levels.
  EXPECT_EQ(record.events[kLevels + 1], "start {urn:0}x p0:x");
  // Each level's end sees its own default namespace again.
  for (int i = 0; i < kLevels; ++i) {
    // startDocument, the level starts and the two events of x take indexes 0 to 3002, so the ends
    // begin at 3003. The innermost level closes first: i = 0 expects urn:d2999.
    EXPECT_EQ(record.events[kLevels + 3 + i], "end {urn:d" + std::to_string(kLevels - 1 - i) + "}a a");
  }
}

TEST(SAXParserEvents, LongPrefixedNamesOutgrowTheirPoolItems) {
  const std::string prefix(100, 'p');
  const std::string local(60, 'l');
  const std::string qname = prefix + ":" + local;
  // The qualified name is 161 characters long: 100 of prefix, the colon and 60 of local name.
  // Element and attribute share it, so both paths must deliver all parts uncut.
  const ParseRecord record = Record("<" + qname + " xmlns:" + prefix + "='urn:u' " + qname + "='v'/>");
  ASSERT_EQ(record.result, 1);
  EXPECT_EQ(record.events[1],
            "start {urn:u}" + local + " " + qname + " " + qname + "={urn:u}" + local + ":" + prefix + "=v");
}

TEST(SAXParserEvents, ProcessingInstructionData) {
  EXPECT_EQ(Record("<?p?><a/>").events[1], "pi:p|");
  // The white space between target and data is dropped, but a space before the closing "?>" is
  // kept. A question mark ends the instruction only when ">" follows it.
  EXPECT_EQ(Record("<?p  x ? y ?><a/>").events[1], "pi:p|x ? y ");
  EXPECT_EQ(Record("<?xml-stylesheet href='s'?><a/>").events[1], "pi:xml-stylesheet|href='s'");
}

TEST(SAXParserEvents, ChunkedTextArrivesInPiecesOfAboutFourKilobytes) {
  std::string text;
  // Every third character takes two bytes, which makes 1667 * 2 + 3333 = 6667 bytes: enough for
  // one full piece and a shorter rest.
  for (int i = 0; i < 5000; ++i) text += i % 3 ? "x" : "\xC3\xA9";
  ParseOptions options;
  options.flags |= saxparser::kFlagChunkedText;
  options.blockSize = 100;
  for (const std::string& document : {"<a>" + text + "</a>", "<a><![CDATA[" + text + "]]></a>"}) {
    const ParseRecord record = Record(document, options);
    ASSERT_EQ(record.result, 1);
    std::string joined;
    int pieces = 0;
    for (const std::string& event : record.events) {
      if (event.rfind("chars:", 0) != 0) continue;
      const std::string piece = event.substr(6);
      ++pieces;
      joined += piece;
      // The last piece holds whatever remains, so the lower size limit applies only while text is
      // still to come.
      if (joined.size() < text.size()) {
        EXPECT_GT(piece.size(), 4090u);
      }
      EXPECT_LT(piece.size(), 4600u);
    }
    EXPECT_EQ(pieces, 2);
    EXPECT_EQ(joined, text);
  }
  // Without the flag the same text is one call.
  EXPECT_EQ(Record("<a>" + text + "</a>").events[2], "chars:" + text);
}

TEST(SAXParserEvents, StopAfterStartDocument) {
  ParseOptions options;
  options.flags |= saxparser::kFlagStopAfterStartDocument;
  // Stopping early counts as success. The unclosed elements after the declaration raise no error,
  // and no endDocument follows.
  const ParseRecord record = Record("<?xml version='1.0'?><a><unclosed>", options);
  EXPECT_EQ(record.result, 1);
  EXPECT_EQ(record.events, (Events{"xmldecl 1.0 - -", "startDocument"}));
}

// Null means there is no alias. The declared name is then used as it stands, which is why the
// error message further down quotes latin9.
const char* AliasLatin1(void*, const char* name) {
  return std::strcmp(name, "latin1") == 0 ? "ISO-8859-1" : nullptr;
}

TEST(SAXParserEvents, EncodingAliasReplacesTheName) {
  saxparser::tagXMLPARSER* parser = saxparser::XMLParser_Create(nullptr);
  parser->onEncodingAlias = AliasLatin1;
  const ParseRecord record = Record(parser, "<?xml version='1.0' encoding='latin1'?><a>\xE9</a>");
  EXPECT_EQ(record.result, 1);
  EXPECT_EQ(record.events[3], "chars:\xC3\xA9");
  const ParseRecord unknown = Record(parser, "<?xml version='1.0' encoding='latin9'?><a/>");
  EXPECT_EQ(unknown.message, "Unsupported encoding 'latin9'");
  saxparser::XMLParser_Free(parser);
}

// The code and text must be stored in the parser before returning kHandlerAbort, since the parser
// keeps what it finds there. This handler needs userData to be the parser itself.
int RefuseWithOwnCode(void* userData, const char*, const char*, const char*, saxparser::tagXMLVECTOR*) {
  auto* parser = static_cast<saxparser::tagXMLPARSER*>(userData);
  parser->errorCode = saxparser::kErrorUserDefined;
  std::strcpy(parser->errorString, "bad reply");
  return saxparser::kHandlerAbort;
}

// A global, because the error handler receives only the parser, whose userData already points to
// the parser itself. It has to be reset before the parse that is counted.
int errorCalls = 0;
void CountError(saxparser::tagXMLPARSER*) { ++errorCalls; }

TEST(SAXParserEvents, CallerDefinedErrorSurvivesTheAbort) {
  saxparser::tagXMLPARSER* parser = saxparser::XMLParser_Create(nullptr);
  parser->userData = parser;
  parser->onStartElement = RefuseWithOwnCode;
  parser->onError = CountError;
  MemoryInput input{"<a>\n<b/></a>"};
  errorCalls = 0;
  EXPECT_EQ(saxparser::XMLParser_Parse(parser, ReadMemory, &input, nullptr), 0);
  EXPECT_EQ(parser->errorCode, saxparser::kErrorUserDefined);
  EXPECT_STREQ(parser->errorString, "bad reply");
  // An error set by a handler gets no position, so the line stays at -1, yet onError is still
  // called once.
  EXPECT_EQ(parser->errorLine, -1);
  EXPECT_EQ(errorCalls, 1);
  saxparser::XMLParser_Free(parser);
}

// Gives the handler, which receives only userData, a way to the parser it must ask. The pointer
// does not own the parser; the test frees it.
struct PositionProbe {
  saxparser::tagXMLPARSER* parser;
  std::vector<std::pair<int, int>> positions;
};

int RecordPosition(void* userData, const char*, const char*, const char*, saxparser::tagXMLVECTOR*) {
  auto* probe = static_cast<PositionProbe*>(userData);
  probe->positions.emplace_back(saxparser::XMLParser_GetCurrentLine(probe->parser),
                                saxparser::XMLParser_GetCurrentColumn(probe->parser));
  // Zero lets the parse go on.
  return 0;
}

TEST(SAXParserEvents, CurrentPositionDuringAndOutsideTheParse) {
  EXPECT_EQ(saxparser::XMLParser_GetCurrentLine(nullptr), -1);
  EXPECT_EQ(saxparser::XMLParser_GetCurrentColumn(nullptr), -1);
  saxparser::tagXMLPARSER* created = nullptr;
  ASSERT_EQ(saxparser::XMLParser_Create(&created), created);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->flags, 5u);
  EXPECT_EQ(saxparser::XMLParser_GetCurrentLine(created), -1);
  PositionProbe probe{created, {}};
  created->userData = &probe;
  created->onStartElement = RecordPosition;
  MemoryInput input{"<a>\n  <b\xC3\xA9 x='1'/>\n</a>"};
  EXPECT_EQ(saxparser::XMLParser_Parse(created, ReadMemory, &input, nullptr), 1);
  // Each start tag reports the position just after its '>'.
  EXPECT_EQ(probe.positions, (std::vector<std::pair<int, int>>{{1, 4}, {2, 14}}));
  EXPECT_EQ(saxparser::XMLParser_GetCurrentLine(created), -1);
  EXPECT_EQ(saxparser::XMLParser_GetCurrentColumn(created), -1);
  saxparser::XMLParser_Free(created);
  saxparser::XMLParser_Free(nullptr);
}

TEST(SAXParserEvents, ParserIsReusedForSeveralDocuments) {
  saxparser::tagXMLPARSER* parser = saxparser::XMLParser_Create(nullptr);
  const ParseRecord first = Record(parser, "<a xmlns='urn:x'><b><c/></b></a>");
  EXPECT_EQ(first.result, 1);
  // Leaves three elements open and p bound, with the message naming the innermost one. The next
  // parse must start without these elements, this binding or the error.
  const ParseRecord broken = Record(parser, "<x xmlns:p='u'><p:y a='1'><z>");
  EXPECT_EQ(broken.code, 9);
  EXPECT_EQ(broken.message, "Tag 'z' was not closed");
  const ParseRecord second = Record(parser, "<d/>");
  EXPECT_EQ(second.result, 1);
  EXPECT_EQ(second.code, 0);
  EXPECT_EQ(second.message, "");
  EXPECT_EQ(second.line, -1);
  EXPECT_EQ(second.documentElement, "d");
  EXPECT_EQ(second.events, (Events{"startDocument", "start {}d d", "end {}d d", "endDocument"}));
  saxparser::XMLParser_Free(parser);
}

TEST(SAXParserEvents, ManyAttributesOfOneElementAreAllReportedAndRepeatsStillRefused) {
  // The tag stays open so that each parse below can add its own ending: a plain close or a
  // repeated attribute.
  std::string document = "<e";
  std::string expected = "start {}e e";
  for (int i = 0; i < 20000; ++i) {
    const std::string n = std::to_string(i);
    document += " a" + n + "='" + n + "'";
    expected += " a" + n + "={}a" + n + ":=" + n;
  }
  saxparser::tagXMLPARSER* parser = saxparser::XMLParser_Create(nullptr);
  const ParseRecord many = Record(parser, document + "/>");
  EXPECT_EQ(many.result, 1);
  ASSERT_EQ(many.events.size(), 4u);
  EXPECT_EQ(many.events[1], expected);
  // The same parser, its table grown, still tells a repeat among the last ones and one at the start.
  const ParseRecord late = Record(parser, document + " a19999='x'/>");
  EXPECT_EQ(late.message, "Duplicate attribute 'a19999'");
  const ParseRecord early = Record(parser, "<e a='1' b='2' a='3'/>");
  EXPECT_EQ(early.message, "Duplicate attribute 'a'");
  saxparser::XMLParser_Free(parser);
}

TEST(SAXParserEvents, NamesUseTheXmlLetterClasses) {
  // Greek, CJK and a combining mark after the first character are name characters; a combining mark
  // cannot start a name, and characters beyond the Basic Multilingual Plane are not name characters.
  EXPECT_EQ(Record("<\xCE\xB1\xE4\xB8\xAD\xCC\x81/>").result, 1);
  // With no valid first character there is no name at all, code 7. In the next case the name a has
  // been read and the character after it is what fails, code 4.
  EXPECT_EQ(Record("<\xCC\x81/>").code, 7);
  EXPECT_EQ(Record("<a\xF0\x9F\x98\x80/>").code, 4);
}

}  // namespace
}  // namespace saxparser_test
