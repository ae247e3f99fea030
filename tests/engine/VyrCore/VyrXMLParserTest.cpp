// VyrXMLParser: the events of a table of documents, each read whole, one byte at a time and in
// small chunks (the events must not depend on where the reads split the input); the block size of
// its reads; tokens across the 8,192-byte block boundary; and null arguments.
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/VyrCore/XMLTestSupport.h"

namespace {

using xml_test::Events;
using xml_test::ParseEvents;
using xml_test::ParseEventsInChunks;

// The events are written in the format of RecordingListener, and the description is printed when a
// row fails. A document containing a NUL byte needs an explicit length, as in the last row,
// because construction from a plain literal stops at the first NUL.
struct Case {
  const char* description;
  std::string document;
  Events events;
};

// The rows pin what the scanner does with malformed input as well as with good input, so many
// results differ from what XML prescribes. In "<a v='#one#two#'/>", for example, "#" ends a run of
// value characters and each new run replaces the one before, which leaves "two". Both tests below
// go through every row, so the expected events have to hold for whole and for split reads.
const Case kCases[] = {
    {"empty element with a single-quoted attribute", "<a x='1'/>", {"start a[x=1]", "end a"}},
    {"nested elements and text",
     "<a>1<b>2</b>3</a>",
     {"start a[]", "data 1", "start b[]", "data 2", "end b", "data 3", "end a"}},
    {"entities stay undecoded", "<a>fish &amp; chips</a>", {"start a[]", "data fish &amp; chips", "end a"}},
    {"white space in data is kept", "<a> \n\t </a>", {"start a[]", "data  \n\t ", "end a"}},
    {"text before the first tag arrives at the first <", "hello<a/>", {"data hello", "start a[]", "end a"}},
    {"data after the last tag is never delivered", "<a v='x'>tail", {"start a[v=x]"}},
    {"data after the last end tag is never delivered", "<a></a>\ntrailing", {"start a[]", "end a"}},
    {"empty input", "", {}},
    {"end tags are not matched to their starts", "<a>x</b>", {"start a[]", "data x", "end b"}},
    {"white space between < and / still ends a tag", "<a>< \t\n/a>", {"start a[]", "end a"}},
    {"an end tag without a name ends the current element name", "<a></>", {"start a[]", "end a"}},
    {"a newline inside a tag is skipped", "<a\nb='1'\n\n>", {"start a[b=1]"}},
    {"white space around = before a quote", "<a b = \n'c' d\t=\"e\">", {"start a[b=c,d=e]"}},
    {"= without a quote is skipped", "<a b= c>", {"start a[b=,c=]"}},
    {"a value with no attribute before it is dropped", "<a ='x' y>", {"start a[y=]"}},
    {"names take : - . and digits", "<ns:tag-1.x a:b='0'/>", {"start ns:tag-1.x[a:b=0]", "end ns:tag-1.x"}},
    {"names span the ASCII range A to z", "<[x]^_` y\\=''/>", {"start [x]^_`[y\\=]", "end [x]^_`"}},
    {"a digit cannot start a name", "<1a 2b/>", {"start a[b=]", "end a"}},
    {"attributes without values", "<a b c/>", {"start a[b=,c=]", "end a"}},
    {"repeated attributes are all kept", "<a v='1' v='2'/>", {"start a[v=1,v=2]", "end a"}},
    {"a single-quoted value holds double quotes",
     "<a v='say \"hi\" $1.5'/>",
     {"start a[v=say \"hi\" $1.5]", "end a"}},
    {"a double-quoted value holds single quotes", "<a v=\"it's\"/>", {"start a[v=it's]", "end a"}},
    {"a value split by a hyphen keeps the last run", "<a v='a-b'/>", {"start a[v=b]", "end a"}},
    {"only the last run of a value survives", "<a v='#one#two#'/>", {"start a[v=two]", "end a"}},
    {"an empty value", "<a v=''/>", {"start a[v=]", "end a"}},
    {"a newline splits a value", "<a v='x\ny'/>", {"start a[v=y]", "end a"}},
    {"a value never ends the tag", "<a v='x>y'>", {"start a[v=y]"}},
    {"/ with white space before > closes the element", "<a / >", {"start a[]", "end a"}},
    {"/ not followed by > is skipped", "<a/ x>", {"start a[x=]"}},
    {"> before a name is skipped", "<>b c>", {"start b[c=]"}},
    {"other bytes in a tag are skipped", "<\xC3\xA9/>x<b>", {"start x[b=]"}},
    {"< inside a tag is skipped", "<a x <b y>", {"start a[x=,b=,y=]"}},
    {"a comment is skipped", "<a>x<!-- c <b> -->y</a>", {"start a[]", "data xy", "end a"}},
    {"comments span lines and take single dashes", "<a><!--\n- a-b -\n--></a>", {"start a[]", "end a"}},
    {"an empty comment", "<a><!----></a>", {"start a[]", "end a"}},
    {"-- inside a comment makes the < open a tag",
     "<a><!-- x -- y --></a>",
     {"start a[]", "start x[y=]", "end a"}},
    {"a comment ending ---> is no comment", "<a><!--x---></a>", {"start a[]", "start x---[]", "end a"}},
    {"<!---> is no comment", "<a><!---></a>", {"start a[]", "start a[]"}},
    {"an unterminated comment opens a tag", "<!-- open <b/>", {"start open[b=]", "end open"}},
    {"a declaration is skipped",
     "<?xml version=\"1.0\" encoding='UTF-8'?>\n<r/>",
     {"data \n", "start r[]", "end r"}},
    {"<? runs to the last > before the next <", "<? a > b > c <r/>", {"data  c ", "start r[]", "end r"}},
    {"<? without > opens a tag", "<?pi data<r/>", {"start pi[data=,r=]", "end pi"}},
    {"a document-type declaration arrives as an element",
     "<!DOCTYPE note SYSTEM \"n.dtd\"><note/>",
     {"start DOCTYPE[note=,SYSTEM=,n.dtd=]", "start note[]", "end note"}},
    {"<! other than a comment or a section opens a tag", "<!x/>", {"start x[]", "end x"}},
    {"a character section with a single ]", "<a><![CDATA[x]y]]></a>", {"start a[]", "data x]y", "end a"}},
    {"a character section joins the data around it",
     "<a>x<![CDATA[ <b>&amp; ]]>z</a>",
     {"start a[]", "data x <b>&amp; z", "end a"}},
    {"]]]> ends a section after one ]", "<a><![CDATA[q]]]></a>", {"start a[]", "data q]", "end a"}},
    {"]] without > stays data", "<a><![CDATA[]]x]]></a>", {"start a[]", "data ]]x", "end a"}},
    {"an empty character section", "<a><![CDATA[]]></a>", {"start a[]", "end a"}},
    {"an unterminated character section delivers nothing", "<a><![CDATA[abc", {"start a[]"}},
    {"a misspelt section opens a tag named from the [",
     "<a><![CDATA x]]></a>",
     {"start a[]", "start [CDATA[x]]=]", "end a"}},
    {"NUL bytes pass through data",
     std::string("<a>x\0y</a>", 10),
     {"start a[]", std::string("data x\0y", 8), "end a"}},
};

TEST(VyrXMLParser, ReportsTheEventsOfEachDocument) {
  for (const Case& c : kCases) {
    // A failed row does not end the loop, so one run shows every row that differs.
    EXPECT_EQ(ParseEvents(c.document), c.events) << c.description;
  }
}

TEST(VyrXMLParser, EventsDoNotDependOnHowTheInputIsSplit) {
  for (const Case& c : kCases) {
    // One byte at a time puts a read boundary between all neighbouring bytes; the larger sizes
    // leave a token's first characters together and cut it at varying places further on.
    for (unsigned long chunk : {1ul, 2ul, 3ul, 7ul}) {
      EXPECT_EQ(ParseEventsInChunks(c.document, chunk), c.events) << c.description << ", chunk " << chunk;
    }
  }
}

TEST(VyrXMLParser, ReadsInBlocksOfAtMost8192Bytes) {
  std::string document = "<root>";
  while (document.size() < 40000) document += "<item n='1'>some text</item>";
  document += "</root>";
  // The stream's own limit of 1 MiB is far above the block size, so each read returns all that was
  // asked for until the text runs out, and the counts below reflect the scanner's requests alone.
  xml_test::TrickleStream stream(document, 1u << 20);
  xml_test::RecordingListener listener;
  EXPECT_TRUE(VyrXMLParser::Parse(&stream, &listener, -1));
  EXPECT_EQ(stream.largest_request, 8192u);
  // The division rounds up. The text is 6 + 1429 * 28 + 7 = 40025 bytes, which takes four full
  // blocks and a fifth of 7257 bytes, and the final empty read makes six.
  EXPECT_EQ(stream.reads, static_cast<int>((document.size() + 8191) / 8192) + 1);  // the last read gives 0
  // The closing tag arrives last only if the scanner went through all the blocks.
  EXPECT_EQ(listener.events.back(), "end root");
}

TEST(VyrXMLParser, TokensAcrossTheBlockBoundaryArriveWhole) {
  // Each token in turn starts a few bytes before offset 8192, so that the first read ends inside it.
  const std::string tokens[] = {"<element-name attribute='value' other=\"more\"/>", "<!-- a comment -->",
                                "<![CDATA[section]]>", "<?declaration?>", "< /element-name>"};
  for (const std::string& token : tokens) {
    // Runs through every split that leaves at least one byte of the token on each side: `before`
    // bytes end the first block and the rest open the second.
    for (std::size_t before = 1; before < token.size(); ++before) {
      const std::string padding(8192 - before, ' ');
      // The opening tag is 14 characters long, so the same number is cut from the padding to keep
      // the token at offset 8192 - before. The text and tag after the token show whether scanning
      // resumes at the right byte, since data is delivered when the next "<" arrives.
      const std::string document = "<element-name>" + padding.substr(14) + token + "after<x/>";
      // Checks the offset arithmetic itself; if the tag's length changed without the 14, the split
      // would silently move away from the boundary.
      ASSERT_EQ(document.find(token), 8192 - before);
      // The expected events come from reading the same document byte by byte, so no list has to be
      // kept for each token.
      EXPECT_EQ(ParseEvents(document), ParseEventsInChunks(document, 1))
          << token << " split after " << before;
    }
  }
  // A name longer than a whole block: the first read holds "<" and 8191 of its characters, and the
  // remaining 1809 have to be joined to them from the second.
  const std::string name(10000, 'n');
  // The parentheses around the braced list keep the macro from taking its comma as an argument
  // separator.
  EXPECT_EQ(ParseEvents("<" + name + "/>"), (Events{"start " + name + "[]", "end " + name}));
}

TEST(VyrXMLParser, ANullStreamOrListenerFails) {
  VyrStreamMemory stream = xml_test::MemoryStreamOf("<a/>");
  xml_test::RecordingListener listener;
  EXPECT_FALSE(VyrXMLParser::Parse(nullptr, &listener, -1));
  EXPECT_FALSE(VyrXMLParser::Parse(&stream, nullptr, -1));
  EXPECT_TRUE(listener.events.empty());
  // The same stream is parsed again, so this also shows that the failed call with a null listener
  // left the cursor at the start; otherwise the events below would be missing.
  EXPECT_TRUE(VyrXMLParser::Parse(&stream, &listener, -1));
  EXPECT_EQ(listener.events, (Events{"start a[]", "end a"}));
}

}  // namespace
