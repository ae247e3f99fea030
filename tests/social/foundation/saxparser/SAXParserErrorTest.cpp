// Every error the parser reports: code, message, line and column, from documents that provoke each.
#include <gtest/gtest.h>

#include <string>

#include "tests/social/foundation/saxparser/ParseRecorder.h"

namespace saxparser_test {
namespace {


// Parses short broken documents and checks the code, message, line and column that the parser
// leaves behind. Most tests are tables of ErrorCase rows that ExpectError runs through Record,
// with options where the caller's encoding, the input or a handler causes the failure. The others
// look at the order of events around an error, at a reader failure with a parser set up by hand,
// and at columns after input has been discarded. Lines and columns count from 1, and columns count
// characters, not bytes.
struct ErrorCase {
  std::string document;
  int code;
  std::string message;
  int line;
  int column;
};

// Also requires exactly one call of the error handler, so the options passed in must leave
// withErrorHandler on.
void ExpectError(const ErrorCase& c, const ParseOptions& options = {}) {
  const ParseRecord record = Record(c.document, options);
  // Long documents are cut to 80 bytes in the trace, since some of the inputs run to thousands of
  // characters.
  SCOPED_TRACE(testing::Message() << "document: \"" << c.document.substr(0, 80) << "\"");
  EXPECT_EQ(record.result, 0);
  EXPECT_EQ(record.code, c.code);
  EXPECT_EQ(record.message, c.message);
  EXPECT_EQ(record.line, c.line);
  EXPECT_EQ(record.column, c.column);
  EXPECT_EQ(record.errorHandlerCalls, 1);
}

// A mismatched or unexpected end tag is reported at its opening bracket: in "<a></b>" that is
// column 4. An element left open is reported where the input ends, so "<a>text", seven characters
// long, gives column 8. A final newline moves that position to column 1 of the next line. With
// nested elements the message names the innermost open one.
TEST(SAXParserError, StructureOfTheDocument) {
  const ErrorCase cases[] = {
      {"", 11, "Expected 'document element'", 1, 1},
      {"  \n <!-- only a comment -->\n", 11, "Expected 'document element'", 3, 1},
      {"<a/><b/>", 12, "Only one top level element is allowed", 1, 5},
      {"<a></a>\n<b></b>", 12, "Only one top level element is allowed", 2, 1},
      {"<a></b>", 10, "Expected 'a', found 'b'", 1, 4},
      {"<a><b></a></b>", 10, "Expected 'b', found 'a'", 1, 7},
      {"</a>", 5, "End tag 'a' was not expected here", 1, 1},
      {"<a></a></a>", 5, "End tag 'a' was not expected here", 1, 8},
      {"<a>text", 9, "Tag 'a' was not closed", 1, 8},
      {"<a>\n<b>\n", 9, "Tag 'b' was not closed", 3, 1},
      {"x<a/>", 13, "Invalid at the top level of the document", 1, 1},
      {"<a/>\n  x", 13, "Invalid at the top level of the document", 2, 3},
      {"<a/>&amp;", 13, "Invalid at the top level of the document", 1, 5},
      {"<![CDATA[x]]><a/>", 13, "Invalid at the top level of the document", 1, 1},
      {"<a/><!DOCTYPE a>", 3, "Invalid token", 1, 5},
      {"<!DOCTYPE a><!DOCTYPE a><a/>", 3, "Invalid token", 1, 13},
  };
  for (const ErrorCase& c : cases) ExpectError(c);
}

// Errors point at the character that could not be accepted, or just past the end when input ran
// out: "<a b=1/>" fails at column 6, where a quote was due, and the unclosed value in "<a b='1/>"
// at column 10, after nine characters. A repeated attribute is reported at its second name. In the
// last row "Expected 'a', found '" takes 21 bytes, so 106 of the 200 letters fit into 127, and the
// terminator fills the 128th byte.
TEST(SAXParserError, Tags) {
  const ErrorCase cases[] = {
      {"< a/>", 7, "Whitespace not allowed here", 1, 2},
      {"<1a/>", 7, "Whitespace not allowed here", 1, 2},
      {"<a%/>", 4, "Invalid name", 1, 3},
      {"<a b='1'c='2'/>", 8, "Whitespace required", 1, 9},
      {"<a b='1' b='2'/>", 15, "Duplicate attribute 'b'", 1, 10},
      {"<a b=1/>", 11, "Expected 'String'", 1, 6},
      {"<a b='1/>", 11, "Expected 'String'", 1, 10},
      {"<a b='<'/>", 3, "Invalid token", 1, 7},
      {"<a b/>", 4, "Invalid name", 1, 5},
      {"<a b", 11, "Expected '='", 1, 5},
      {"<a b >", 11, "Expected '='", 1, 6},
      {"<a b%='1'/>", 4, "Invalid name", 1, 5},
      {"<a 'b'/>", 11, "Expected '>'", 1, 4},
      {"<a b='1' / >", 11, "Expected '>'", 1, 11},
      {"<a", 11, "Expected '>'", 1, 3},
      {"<a></>", 11, "Expected 'Name'", 1, 6},
      {"<a></a", 11, "Expected '>'", 1, 7},
      {"<a></a b>", 11, "Expected '>'", 1, 8},
      {"<a></a%>", 4, "Invalid name", 1, 7},
      // A message longer than the 128-byte error string is cut and stays terminated.
      {"<a></" + std::string(200, 'b') + ">", 10,
       ("Expected 'a', found '" + std::string(200, 'b')).substr(0, 127), 1, 4},
  };
  for (const ErrorCase& c : cases) ExpectError(c);
}

// A reference with broken syntax fails at the offending character, so "&#;" after "<a>" gives
// column 6. A well-formed reference to a forbidden character is reported at its ampersand, column
// 4, even when the number is too large for 32 bits. Code 21 is for characters that decode but are
// not allowed, such as the surrogate ED A0 80; code 16 is for bytes that form no sequence, and for
// a sequence cut off by the end of the input or by other bytes.
TEST(SAXParserError, CharactersAndReferences) {
  const ErrorCase cases[] = {
      {"<a>x]]>y</a>", 3, "Invalid token", 1, 5},
      {"<a>&#;</a>", 3, "Invalid token", 1, 6},
      {"<a>&#x;</a>", 3, "Invalid token", 1, 7},
      {"<a>&#X41;</a>", 3, "Invalid token", 1, 6},
      {"<a>& b</a>", 3, "Invalid token", 1, 5},
      {"<a>&#65", 11, "Expected ';'", 1, 8},
      {"<a>&#65x;</a>", 11, "Expected ';'", 1, 8},
      {"<a>&amp</a>", 11, "Expected ';'", 1, 8},
      {"<a>&#0;</a>", 21, "Illegal character", 1, 4},
      {"<a>&#xD800;</a>", 21, "Illegal character", 1, 4},
      {"<a>&#xFFFE;</a>", 21, "Illegal character", 1, 4},
      {"<a>&#x110000;</a>", 21, "Illegal character", 1, 4},
      {"<a>&#99999999999;</a>", 21, "Illegal character", 1, 4},
      {"<a>\x01</a>", 21, "Illegal character", 1, 4},
      {"<a b='\x1F'/>", 21, "Illegal character", 1, 7},
      {"<a>\xED\xA0\x80</a>", 21, "Illegal character", 1, 4},
      {"<a>\xEF\xBF\xBE</a>", 21, "Illegal character", 1, 4},
      {"<a>\xEF\xBF\xBF</a>", 21, "Illegal character", 1, 4},
      {"<a>\xF4\x90\x80\x80</a>", 21, "Illegal character", 1, 4},
      // Lead bytes from F5 on: code points above U+10FFFF and the 5- and 6-byte forms.
      {"<a>\xF5\x80\x80\x80</a>", 21, "Illegal character", 1, 4},
      {"<a>\xF8\x88\x80\x80\x80</a>", 21, "Illegal character", 1, 4},
      {"<a>\xFC\x84\x80\x80\x80\x80</a>", 21, "Illegal character", 1, 4},
      {"<a\xF8\x88\x80\x80\x80/>", 21, "Illegal character", 1, 3},
      {"<a>\xC3\xA9\xC3\xA9\x01</a>", 21, "Illegal character", 1, 6},
      // Malformed byte sequences.
      {"<a>\xC0\x80</a>", 16, "Encoding error", 1, 4},
      {"<a>\xFE</a>", 16, "Encoding error", 1, 4},
      {"<a>ok\x80</a>", 16, "Encoding error", 1, 6},
      {"<a>\xC3", 16, "Encoding error", 1, 4},
      {"<a>\xE2\x82</a>", 16, "Encoding error", 1, 4},
  };
  for (const ErrorCase& c : cases) ExpectError(c);
}

// Two hyphens inside a comment give different codes depending on what follows: whitespace gives 7,
// another character gives 11, both at the character after the hyphens. The target xml is refused
// in whatever case it is written unless it opens the document. The first declaration in that row
// is 21 characters long, so the second target stands at column 24.
TEST(SAXParserError, CommentsInstructionsAndSections) {
  const ErrorCase cases[] = {
      {"<!-- a -- b --><a/>", 7, "Whitespace not allowed here", 1, 10},
      {"<!-- a --x --><a/>", 11, "Expected '>'", 1, 10},
      {"<a><!-- x", 11, "Expected '-->'", 1, 10},
      {"<a><![CDATA[x", 11, "Expected ']]>'", 1, 14},
      {"<a/><?pi x", 11, "Expected '?>'", 1, 11},
      {"<a/><?pi?x?>", 11, "Expected '?>'", 1, 9},
      {"<?"
       "?><a/>",
       7, "Whitespace not allowed here", 1, 3},
      {"<?xml version='1.0'?><?xml version='1.0'?><a/>", 18, "Invalid xml declaration", 1, 24},
      {"<a/><?XmL x?>", 18, "Invalid xml declaration", 1, 7},
  };
  for (const ErrorCase& c : cases) ExpectError(c);
}

TEST(SAXParserError, DeclarationsAndEncodings) {
  using namespace std::string_literals;
  // Documents with zero bytes use the s suffix, because a string built from a plain literal would
  // end at the first zero. Some literals are split so that a letter or digit after a hex escape is
  // not read as part of it: "\x00a" would be one escape. An encoding that is refused by its
  // declared name is reported just after the declaration, so a name of six letters gives column 40
  // and ISO-8859-1 gives 44. The byte-order mark adds nothing to the column.
  const ErrorCase cases[] = {
      {"<?xml version=\"1.1\"?><a/>", 18, "Invalid XML declaration", 1, 20},
      {"<?xml encoding='UTF-8'?><a/>", 18, "Invalid XML declaration", 1, 7},
      {"<?xml version='1.0'encoding='UTF-8'?><a/>", 8, "Whitespace required", 1, 20},
      {"<?xml version='1.0' standalone='maybe'?><a/>", 18, "Invalid XML declaration", 1, 39},
      {"<?xml version='1.0' standalone='yes' encoding='UTF-8'?><a/>", 18, "Invalid XML declaration", 1, 38},
      {"<?xml version='1.0' encoding='UTF-16'?><a/>", 17, "Unsupported encoding 'UTF-16'", 1, 40},
      {"<?xml version='1.0' encoding='EBCDIC'?><a/>", 17, "Unsupported encoding 'EBCDIC'", 1, 40},
      {"\xFE\xFF\x00<\x00"
       "a\x00/\x00>"s,
       17, "Unsupported encoding 'UTF-16'", 1, 1},
      {"\xFF\xFE<\x00"
       "a\x00/\x00>\x00"s,
       17, "Unsupported encoding 'UTF-16'", 1, 1},
      {"\xFF\xFE\x00\x00<\x00\x00\x00"s, 17, "Unsupported encoding 'UCS-4'", 1, 1},
      {"\x00\x00\xFE\xFF\x00\x00\x00<"s, 17, "Unsupported encoding 'UCS-4'", 1, 1},
      // Wide units without a mark: the declaration is read only to name its encoding.
      {"<\x00?\x00x\x00m\x00l\x00 \x00v\x00"
       "e\x00r\x00s\x00i\x00o\x00n\x00=\x00'\x00"
       "1\x00.\x00"
       "0\x00'\x00 \x00"
       "e\x00n\x00"
       "c\x00o\x00"
       "d\x00i\x00n\x00g\x00=\x00'\x00U\x00T\x00"
       "F\x00-\x00"
       "1\x00"
       "6\x00'\x00?\x00>\x00"s,
       17, "Unsupported encoding 'UTF-16'", 1, 40},
      {"\x00<\x00"
       "a\x00/\x00>"s,
       11, "Expected 'EncodingDecl'", 1, 1},
      {"<\x00\x00\x00"
       "a\x00\x00\x00"s,
       11, "Expected 'EncodingDecl'", 1, 1},
      // A UTF-8 byte-order mark settles the encoding; the declaration cannot change it.
      {"\xEF\xBB\xBF<?xml version='1.0' encoding='ISO-8859-1'?><a/>", 24,
       "Switch from encoding 'UTF-8' to 'ISO-8859-1' is not supported", 1, 44},
  };
  for (const ErrorCase& c : cases) ExpectError(c);
}

// A name given by the caller fixes the encoding before the document is read, and a declaration
// naming another one fails with code 24 instead of 17. The message quotes the caller's spelling as
// it was given, here in lower case.
TEST(SAXParserError, EncodingGivenByTheCaller) {
  ParseOptions utf8;
  utf8.encoding = "UTF-8";
  ExpectError({"<?xml version='1.0' encoding='ISO-8859-1'?><a/>", 24,
               "Switch from encoding 'UTF-8' to 'ISO-8859-1' is not supported", 1, 44},
              utf8);
  ParseOptions latin1;
  latin1.encoding = "iso-8859-1";
  ExpectError({"<?xml version='1.0' encoding='US-ASCII'?><a/>", 24,
               "Switch from encoding 'iso-8859-1' to 'US-ASCII' is not supported", 1, 42},
              latin1);
  // Nothing has been read when the caller's name is refused, so there is no position.
  ParseOptions unknown;
  unknown.encoding = "KOI8-R";
  ExpectError({"<a/>", 17, "Unsupported encoding 'KOI8-R'", -1, -1}, unknown);
}

// The system identifier is required after SYSTEM and also after a public one, so "PUBLIC 'p'"
// fails at the closing bracket, column 23. The brace in 'a{b' is not allowed in a public
// identifier and is reported itself, at column 22. The internal subset is refused at its first
// character, column 14.
TEST(SAXParserError, DocumentTypeDeclarations) {
  const ErrorCase cases[] = {
      {"<!DOCTYPE a FOO 'x'><a/>", 11, "Expected 'PUBLIC or SYSTEM'", 1, 13},
      {"<!DOCTYPEa><a/>", 18, "Invalid doctype declaration", 1, 10},
      {"<!DOCTYPE a SYSTEM><a/>", 18, "Invalid doctype declaration", 1, 19},
      {"<!DOCTYPE a PUBLIC 'a{b' 'x'><a/>", 18, "Invalid doctype declaration", 1, 22},
      {"<!DOCTYPE a PUBLIC 'p'><a/>", 18, "Invalid doctype declaration", 1, 23},
      {"<!DOCTYPE a SYSTEM 'x' y><a/>", 18, "Invalid doctype declaration", 1, 24},
      {"<!DOCTYPE a SYSTEM 'x", 18, "Invalid doctype declaration", 1, 22},
      {"<!DOCTYPE a [<!ENTITY x 'y'>]><a/>", 18, "Invalid doctype declaration", 1, 14},
  };
  for (const ErrorCase& c : cases) ExpectError(c);
}

TEST(SAXParserError, InternalSubsetIsReportedBeforeItFails) {
  // The doctype handler runs with its subset flag at 1 before the error, and the end of the
  // document is still reported after it. The dash stands for the absent public identifier.
  const ParseRecord record = Record("<!DOCTYPE a SYSTEM 'a.dtd' [<!ENTITY x 'y'>]><a>&x;</a>");
  EXPECT_EQ(record.code, 18);
  const std::vector<std::string> expected = {"startDocument", "doctype a - a.dtd 1", "error 18",
                                             "endDocument"};
  EXPECT_EQ(record.events, expected);
}

// Prefixes are resolved once the whole tag has been read, since a declaration may come after the
// name that uses it. The position is therefore just past the tag: column 7 for the six characters
// of "<p:a/>". In the fourth row p is declared on the first child only, so its sibling no longer
// sees it.
TEST(SAXParserError, Namespaces) {
  const ErrorCase cases[] = {
      {"<a xmlns:p=''/>", 19, "Invalid value for attribute 'xmlns:p'", 1, 16},
      {"<p:a/>", 14, "Undefined namespace prefix 'p'", 1, 7},
      {"<a p:b='1'/>", 14, "Undefined namespace prefix 'p'", 1, 13},
      {"<a><p:b xmlns:p='u'/><p:c/></a>", 14, "Undefined namespace prefix 'p'", 1, 28},
      {"<xml:a/>", 4, "Invalid name", 1, 9},
      {"<a xml:space='x'/>", 19, "Invalid value for attribute 'xml:space'", 1, 19},
      {"<a:/>", 4, "Invalid name", 1, 6},
      {"<a:b:c xmlns:a='u'/>", 4, "Invalid name", 1, 21},
      {"<a:1 xmlns:a='u'/>", 4, "Invalid name", 1, 19},
      {"<a xmlns:p='u' p:-b='1'/>", 4, "Invalid name", 1, 26},
      {"<a xmlns:xml='u'/>", 19, "Invalid value for attribute 'xmlns:xml'", 1, 19},
      {"<a xmlns:xmlns='u'/>", 19, "Invalid value for attribute 'xmlns:xmlns'", 1, 21},
  };
  for (const ErrorCase& c : cases) ExpectError(c);
}

TEST(SAXParserError, InputFailureAndAbort) {
  ParseOptions failing;
  failing.failInput = true;
  // The text arrives before the failure, so the position is the same as for an input that simply
  // ends there, but the code is 23 instead of 9.
  ExpectError({"<a>text", 23, "I/O error", 1, 8}, failing);
  ParseOptions abort;
  // Event 0 is the start of the document. The parse stops right after the tag that was refused, at
  // column 4, and does not reach the second line.
  abort.abortAtEvent = 1;  // the first start tag
  ExpectError({"<a>\n<b/></a>", 20, "Parsing aborted", 1, 4}, abort);
}

// Installed as the start-document handler with the parser itself as user data. It relies on the
// reader being in place when that handler runs, and lowers the limit before the long text is read.
int LimitTheBuffer(void* userData) {
  static_cast<saxparser::tagXMLPARSER*>(userData)->reader->maxBufSize = 2048;
  return 0;
}

// The 5,000 characters of text do not fit into a buffer held to 2,048, so the reader fails. Its
// own code, -39, appears only in the message; the parser's code is 2.
TEST(SAXParserError, OtherReaderFailuresAreFatalErrorsWithTheReaderCode) {
  saxparser::tagXMLPARSER* parser = saxparser::XMLParser_Create(nullptr);
  parser->userData = parser;
  parser->onStartDocument = LimitTheBuffer;
  // An error handler is needed even though it does nothing, because the message is not filled in
  // without one.
  parser->onError = [](saxparser::tagXMLPARSER*) {};
  const std::string document = "<a>" + std::string(5000, 'x') + "</a>";
  MemoryInput input{document};
  EXPECT_EQ(saxparser::XMLParser_Parse(parser, ReadMemory, &input, nullptr), 0);
  EXPECT_EQ(parser->errorCode, 2);
  EXPECT_STREQ(parser->errorString, "Fatal error (code: -39)");
  saxparser::XMLParser_Free(parser);
}

TEST(SAXParserError, HandlerAbortEndsTheParseAtEveryKindOfEvent) {
  const std::string document =
      "<?xml version='1.0'?><!DOCTYPE a><?pi d?><!--c--><a x='1'>t<![CDATA[c]]> <b/></a>";
  // A first run without an abort lists the events of the document; the loop then repeats the parse
  // once per event and refuses that one, so events added to the document are covered without
  // further changes.
  const ParseRecord full = Record(document);
  ASSERT_EQ(full.result, 1);
  for (size_t event = 0; event < full.events.size(); ++event) {
    ParseOptions options;
    options.abortAtEvent = static_cast<int>(event);
    const ParseRecord record = Record(document, options);
    // Names the refused event in failure messages, as the index alone says little.
    SCOPED_TRACE(full.events[event]);
    EXPECT_EQ(record.result, 0);
    EXPECT_EQ(record.code, 20);
    // Nothing after the refusing handler is reported, but for the end of the document once content ran.
    ASSERT_GE(record.events.size(), event + 2);
    // The refused event is itself recorded, so the error must take the very next index. The size
    // check before it keeps this access in range.
    EXPECT_EQ(record.events[event + 1], "error 20");
  }
}

// The code is stored in either case, but the message and position are worked out only for an error
// handler. Callers without one see an empty message and -1 for line and column.
TEST(SAXParserError, CodeWithoutErrorHandlerHasNoMessageOrPosition) {
  ParseOptions options;
  options.withErrorHandler = false;
  const ParseRecord record = Record("<a></b>", options);
  EXPECT_EQ(record.result, 0);
  EXPECT_EQ(record.code, 10);
  EXPECT_EQ(record.message, "");
  EXPECT_EQ(record.line, -1);
  EXPECT_EQ(record.column, -1);
}

TEST(SAXParserError, ColumnsCountCharactersAcrossDiscardedInput) {
  // Long lines are discarded from the buffer as the parse goes; the column still counts every
  // character of the line, two-byte ones once.
  std::string document = "<a>";
  for (int i = 0; i < 3000; ++i) document += "<b>\xC3\xA9t\xC3\xA9</b>";
  document += "</c>";
  // The opening tag takes 3 columns, and each repetition adds 10: three for the start tag, three
  // for the text and four for the end tag, although it is 12 bytes long. The faulty end tag starts
  // one further, at column 30004.
  const int expectedColumn = 3 + 3000 * 10 + 1;
  // Blocks of one byte split each two-byte character, and blocks of seven let the boundaries drift
  // through the repeated pattern.
  for (const int blockSize : {0, 1, 7}) {
    ParseOptions options;
    options.blockSize = blockSize;
    ExpectError({document, 10, "Expected 'a', found 'c'", 1, expectedColumn}, options);
    // The line after a partly discarded one counts from its own start.
    ExpectError({"<a>" + std::string(5000, 'x') + "<b/>\n  </c>", 10, "Expected 'a', found 'c'", 2, 3},
                options);
    ExpectError({"<a>\n" + std::string(2000, 'x') + "<b/>\n" + std::string(2000, 'y') + "<b/>\n  </c>", 10,
                 "Expected 'a', found 'c'", 4, 3},
                options);
  }
}

}  // namespace
}  // namespace saxparser_test
