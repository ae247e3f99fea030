// The text form: the writer's exact output, reading it back, entities, CDATA, comments, attributes,
// counts taken from entries, and every error of the reader with its message.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/VyrXDS/VyrXDSDefinitions.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsDefinitionBuilder.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsFormat.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsXmlReader.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsXmlWriter.h"
#include "tests/engine/VyrXDS/XdsTestSupport.h"

namespace {

using xds_test::MemoryHost;
using xds_test::StringEntry;
using xds_test::StringTable;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Drives the text form in both directions through in-memory hosts. Handles opened with 'w' produce
// a document that is compared character by character, and ReadAll feeds a document to the reader
// while a callback on the host looks at the nodes delivered. The text helpers nest: Pair makes one
// entry, StringTableText puts entries into a table, and Document adds the declaration and the
// root. Failing reads are judged by their result, by a list holding exactly one message and, in
// many tests, by the host having no live blocks left.
constexpr uint16_t kXmlStringTableNode = VyrXDSDefinitions::kStringTableNode;

// Inserts the body unchanged, so it can also carry broken markup. The line breaks are those of the
// writer, because the result also serves as its expected output.
std::string Document(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VyrStream>\n" + body + "</VyrStream>\n";
}

// Builds a table without num_strings, which is also how the writer leaves it out. Extra fields go
// between the encoding and the strings, where a test can add the counter.
std::string StringTableText(const std::string& strings, const std::string& extra_fields = "") {
  return Document(
      "\t<string_table>\n\t\t<actual_string_table>\n\t\t\t<entry>\n\t\t\t\t<encoding>0</encoding>\n" +
      extra_fields + "\t\t\t\t<strings>\n" + strings +
      "\t\t\t\t</strings>\n\t\t\t</entry>\n\t\t</actual_string_table>\n\t</string_table>\n");
}

// The indentation matches the depth at which the writer puts an entry. The value is not escaped,
// so callers pass entities or CDATA sections as they should stand in the text.
std::string Pair(const std::string& name, const std::string& value) {
  return "\t\t\t\t\t<entry>\n\t\t\t\t\t\t<name>" + name + "</name>\n\t\t\t\t\t\t<value>" + value +
         "</value>\n\t\t\t\t\t</entry>\n";
}

// Reads a string-table text and returns its pairs; `ok` tells whether the end node was reached.
Pairs ReadPairs(MemoryHost& host, bool& ok) {
  Pairs pairs;
  // The strings are copied into the pairs while the callback runs, because the blocks behind the
  // table do not outlast the read: tests find no live blocks afterwards.
  host.inspect = [&](uint16_t id, void* data, int) {
    if (id != kXmlStringTableNode) return;
    const auto* table = static_cast<StringTable*>(data);
    for (int32_t i = 0; i < table->num_strings; ++i)
      pairs.emplace_back(table->strings[i].name, table->strings[i].value);
  };
  // The result goes to the caller separately from the pairs, since a failed read has to be told
  // apart from an empty table.
  ok = xds_test::ReadAll(host, VyrXDSDefinitions::StringTable());
  return pairs;
}

TEST(CxdsXml, TheWriterWritesTheDocumentFormAndTheReaderReadsItBack) {
  // Each value exercises one decision of the writer. Markup and leading blanks need CDATA, the
  // latter because the reader drops leading blanks from plain text. A form feed does not count as
  // such a blank and stays plain.
  const Pairs pairs = {{"ID_HELLO", "Hello"},  {"ID_MARKUP", "<b>&</b>"}, {"ID_INDENT", "  indented"},
                       {"ID_TRICKY", "a]]>b"}, {"ID_FEED", "\fx"},        {"ID_EMPTY", ""}};
  std::vector<StringEntry> entries;
  for (const auto& [name, value] : pairs) {
    // The entries borrow the characters of the pairs, which therefore have to live until WriteNode
    // has run. The casts are needed because the record declares plain char pointers.
    entries.push_back(StringEntry{const_cast<char*>(name.c_str()), const_cast<char*>(value.c_str())});
  }
  // The address of the entries is taken here, so nothing may be added to the vector between this
  // line and WriteNode.
  StringTable table{0, static_cast<int32_t>(entries.size()), entries.data()};
  MemoryHost writer;
  auto handle = CxdsHandle::Create(writer, "VyrStream", VyrXDSDefinitions::StringTable(), 'w');
  ASSERT_TRUE(handle->Start(CxdsHandle::Form::kText));
  ASSERT_TRUE(handle->StartRecord(256));
  ASSERT_TRUE(handle->WriteNode(kXmlStringTableNode, &table, 1));
  // Ends the open record as well: the test makes no call to close string_table, yet its end tag is
  // in the expected text.
  ASSERT_TRUE(handle->EndStream());

  // Text containing "]]>" cannot stay in one CDATA section. It is cut after the brackets, so the
  // first section holds "a]]" and the second holds ">b", and the reader joins them again.
  EXPECT_EQ(writer.output,
            StringTableText(Pair("ID_HELLO", "Hello") + Pair("ID_MARKUP", "<![CDATA[<b>&</b>]]>") +
                            Pair("ID_INDENT", "<![CDATA[  indented]]>") +
                            Pair("ID_TRICKY", "<![CDATA[a]]]]><![CDATA[>b]]>") + Pair("ID_FEED", "\fx") +
                            Pair("ID_EMPTY", "")));
  MemoryHost reader(writer.output);
  bool ok = false;
  EXPECT_EQ(ReadPairs(reader, ok), pairs);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(reader.errors.empty()) << reader.errors[0];
  EXPECT_EQ(reader.live_blocks, 0);
}

TEST(CxdsXml, ThePrologueCarriesTheStylesheetAndTheDefinitionName) {
  CxdsHandle::SetExtraData("strings.xsl", "string_table.dsd");
  MemoryHost writer;
  auto handle = CxdsHandle::Create(writer, "VyrStream", VyrXDSDefinitions::StringTable(), 'w');
  ASSERT_TRUE(handle->Start(CxdsHandle::Form::kText));
  ASSERT_TRUE(handle->EndStream());
  // The setter is static, so its values would carry over to handles made later. They are cleared
  // here because the other writer tests expect a prologue without these two lines.
  CxdsHandle::SetExtraData("", "");
  EXPECT_EQ(writer.output,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<?xml-stylesheet type=\"text/xsl\" href=\"strings.xsl\"?>\n"
            "<!-- VyrXDSParameters dsd = string_table.dsd -->\n"
            "<VyrStream>\n</VyrStream>\n");
  // The comment reaches a reader as an opaque node; the stylesheet directive is skipped.
  MemoryHost reader(writer.output);
  // Filled from the pointer and the size that come with the node. The text is what stands between
  // the comment marks, including the blank at either end.
  std::string comment;
  reader.inspect = [&](uint16_t id, void* data, int size) {
    if (id == cxds::kNodeOpaque) comment.assign(static_cast<char*>(data), static_cast<std::size_t>(size));
  };
  EXPECT_TRUE(xds_test::ReadAll(reader, VyrXDSDefinitions::StringTable()));
  EXPECT_EQ(comment, " VyrXDSParameters dsd = string_table.dsd ");
  // With no record in the document, the comment and the end node are what is left; the stylesheet
  // line produces no node of its own.
  EXPECT_EQ(reader.NodeIds(), (std::vector<uint16_t>{cxds::kNodeOpaque, cxds::kNodeEnd}));
}

TEST(CxdsXml, TextIsDecodedOnceAndCdataTakenAsWritten) {
  // The value is the raw content put between the tags, and the text is what the handler should
  // receive.
  struct Case {
    const char* value;
    const char* text;
  };
  // In "&amp;lt;" the first entity becomes "&" and the result is not scanned again, so "&lt;" is
  // left. Entities the reader does not know, such as &quot; and &#65;, pass through as written.
  // Blanks are dropped at the start but kept at the end, and neighbouring sections and plain text
  // join into one value.
  const Case cases[] = {
      {"a &amp; b", "a & b"},
      {"&lt;b&gt;", "<b>"},
      {"&amp;lt;", "&lt;"},  // one pass only
      {"&quot;x&quot; &#65;", "&quot;x&quot; &#65;"},
      {"  \n  leading blanks go", "leading blanks go"},
      {"trailing stays  ", "trailing stays  "},
      {"<![CDATA[  <kept> & ]]>", "  <kept> & "},
      {"<![CDATA[a]]><![CDATA[b]]>c", "abc"},
      {"x<!-- a comment inside -->y", "xy"},
  };
  for (const Case& c : cases) {
    MemoryHost host(StringTableText(Pair("K", c.value)));
    bool ok = false;
    EXPECT_EQ(ReadPairs(host, ok), (Pairs{{"K", c.text}})) << c.value;
    EXPECT_TRUE(ok) << c.value;
  }
}

TEST(CxdsXml, CountersComeFromTheEntriesAndMustAgreeWhenGiven) {
  const std::string two = Pair("A", "a") + Pair("B", "b");
  // Without the counter field the reader has to set num_strings itself from the two entries;
  // ReadPairs depends on it as its loop limit.
  MemoryHost omitted(StringTableText(two));
  bool ok = false;
  EXPECT_EQ(ReadPairs(omitted, ok).size(), 2u);
  EXPECT_TRUE(ok);

  MemoryHost agreeing(StringTableText(two, "\t\t\t\t<num_strings>2</num_strings>\n"));
  EXPECT_EQ(ReadPairs(agreeing, ok).size(), 2u);
  EXPECT_TRUE(ok);

  // One counter is above the two entries and one is below. The hexadecimal form of 1 also shows
  // that the counter is parsed like other integers before it is compared.
  for (const std::string& counter : {std::string("3"), std::string("0x1")}) {
    MemoryHost disagreeing(StringTableText(two, "\t\t\t\t<num_strings>" + counter + "</num_strings>\n"));
    ReadPairs(disagreeing, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(disagreeing.errors,
              std::vector<std::string>{
                  "Dynamic Array strings count does not match its size variable 'num_strings'"});
    // The two entries had been read before the mismatch was found, so this checks that their
    // memory is given back on failure.
    EXPECT_EQ(disagreeing.live_blocks, 0);
  }
}

TEST(CxdsXml, CommentsBetweenRecordsAreDelivered) {
  // The DOCTYPE holds a declaration with its own ">", so skipping it must not stop at the first
  // one. The root carries an attribute that is accepted without producing a node.
  const std::string text =
      "<?xml version=\"1.0\"?>\n<!-- before -->\n<!DOCTYPE VyrStream [<!ENTITY x \"y\">]>\n"
      "<VyrStream version=\"1\">\n<!-- between -->\n"
      "<string_table></string_table>\n</VyrStream>";
  MemoryHost host(text);
  std::vector<std::string> comments;
  host.inspect = [&](uint16_t id, void* data, int size) {
    if (id == cxds::kNodeOpaque)
      comments.emplace_back(static_cast<char*>(data), static_cast<std::size_t>(size));
  };
  EXPECT_TRUE(xds_test::ReadAll(host, VyrXDSDefinitions::StringTable()));
  EXPECT_EQ(comments, (std::vector<std::string>{" before ", " between "}));
  // Nodes arrive in document order: the comment before the root, the comment inside it, then the
  // record 256 and the end.
  EXPECT_EQ(host.NodeIds(),
            (std::vector<uint16_t>{cxds::kNodeOpaque, cxds::kNodeOpaque, 256, cxds::kNodeEnd}));
}

TEST(CxdsXml, AttributesAndNestedRecordsTravelBothWays) {
  CxdsDefinitionBuilder dsd("VyrStream");
  // Both attributes below name this record as their owner, while the element value names none,
  // which lets it appear in group as well as in item.
  const uint16_t group = dsd.Record("group", 2);
  const uint16_t item = dsd.Record("item", 2);
  const uint16_t size = dsd.Attribute("size", cxds::kTypeInt32, group);
  const uint16_t label = dsd.Attribute("label", cxds::kTypeBytes16, group);
  const uint16_t value = dsd.Element("value", cxds::kTypeUInt16);
  const VyrVector<uint8_t> definition = dsd.Finish();

  // Covers both kinds of quotes, an entity inside an attribute and the three number forms: 0x10 is
  // hexadecimal and gives 16, and 017 is octal and gives 15.
  const std::string text = Document(
      "\t<group size='-3' label=\"a &amp; b\"><item><value>0x10</value></item>"
      "<value>017</value></group>\n");
  MemoryHost host(text);
  std::vector<std::string> seen;
  host.inspect = [&](uint16_t id, void* data, int bytes) {
    if (id == size) seen.push_back("size=" + std::to_string(*static_cast<int32_t*>(data)));
    // The label comes with its length in bytes, so the string is built from pointer and size
    // instead of relying on a terminator.
    if (id == label)
      seen.push_back("label=" + std::string(static_cast<char*>(data), static_cast<std::size_t>(bytes)));
    if (id == value) seen.push_back("value=" + std::to_string(*static_cast<uint16_t*>(data)));
  };
  EXPECT_TRUE(xds_test::ReadAll(host, definition.data()));
  EXPECT_TRUE(host.errors.empty()) << host.errors[0];
  EXPECT_EQ(seen, (std::vector<std::string>{"size=-3", "label=a & b", "value=16", "value=15"}));
  // Attributes follow their record and come before its contents. The end of the nested item has no
  // node of its own, so the two values stand next to each other.
  EXPECT_EQ(host.NodeIds(), (std::vector<uint16_t>{group, size, label, item, value, value, 0}));

  MemoryHost writer;
  auto handle = CxdsHandle::Create(writer, "VyrStream", definition.data(), 'w');
  ASSERT_TRUE(handle->Start(CxdsHandle::Form::kText));
  const int32_t minus_three = -3;
  const uint16_t sixteen = 16;
  ASSERT_TRUE(handle->StartRecord(group));
  // Attributes are part of the start tag, so they have to be written after StartRecord and before
  // the first element of the record.
  ASSERT_TRUE(handle->WriteNode(size, &minus_three, 1));
  // For this type the last argument is the number of characters, and say "hi" has 8 of them with
  // its quotes.
  ASSERT_TRUE(handle->WriteNode(label, "say \"hi\"", 8));
  ASSERT_TRUE(handle->WriteNode(value, &sixteen, 1));
  // The element written just before has closed the start tag. The refusal adds nothing to the
  // output and leaves the handle usable, as the successful EndStream and the expected text show.
  EXPECT_FALSE(handle->WriteNode(size, &minus_three, 1));  // too late for the start tag
  ASSERT_TRUE(handle->EndStream());
  // A value holding double quotes goes in single ones: the reader has no entity for quotes.
  EXPECT_EQ(writer.output,
            Document("\t<group size=\"-3\" label='say \"hi\"'>\n\t\t<value>16</value>\n\t</group>\n"));
}

// The text and the message are std::string because many of the documents are put together at run
// time. Two tests share this type.
struct XmlErrorCase {
  const char* what;
  std::string text;
  std::string error;
};

TEST(CxdsXml, MalformedTextFailsWithItsMessage) {
  const std::string table = "\t<string_table>\n\t\t<actual_string_table>\n";
  const std::string table_end = "\t\t</actual_string_table>\n\t</string_table>\n";
  // Puts the entry at the level where the table's items belong, so that an unknown tag there is
  // reported as an element and not as a record.
  const auto in_table = [&](const std::string& entry) { return Document(table + entry + table_end); };
  // Which message an unknown name gets depends on where it stands: directly under the root it is a
  // record, inside a record an element, and in a start tag an attribute. The range case uses
  // 4294967296, one more than the largest value 32 bits can hold.
  const XmlErrorCase cases[] = {
      {"no declaration", "<VyrStream></VyrStream>", "Unrecognised data stream header"},
      {"document name", "<?xml version=\"1.0\"?><Other></Other>",
       "XML document type does not match XDS stream name"},
      {"text before the document", "<?xml version=\"1.0\"?> text", "Missing XML tag open ('<')"},
      {"document start tag", "<?xml version=\"1.0\"?><VyrStream", "Missing XML tag close ('>')"},
      {"unterminated comment", Document("<!-- never closed"), "Missing end of XML comment"},
      {"tag start", Document("<1record/>"), "Non-alpha start character in XML tag"},
      {"unquoted attribute", Document("<string_table a=1/>"), "Unsupported unquoted attribute"},
      {"attribute without value", Document("<string_table a/>"), "Invalid attribute (no '=')"},
      {"tag contents", Document("<string_table / >"), "Malformed tag contents"},
      {"close tag", Document("<string_table></string_table"), "Missing end of close tag"},
      {"mismatched close", Document("<string_table></strings_table>"), "Mismatched close tag"},
      {"cdata", Document("<string_table><![CDATA[ open"), "Missing end of CDATA section"},
      {"record name", Document("<nothing/>"), "Invalid Record name in XML text: nothing"},
      {"element name", in_table("<bogus/>"), "Invalid Element name in XML text: bogus"},
      {"attribute name", Document("<string_table colour=\"red\"/>"),
       "Invalid Attribute name in XML text: colour"},
      {"document close", "<?xml version=\"1.0\"?><VyrStream></Other>", "Mismatched document close tag"},
      {"no document close", "<?xml version=\"1.0\"?><VyrStream><string_table/>",
       "Unexpected end of XML text"},
      {"field name",
       Document("<string_table><actual_string_table><entry><colour>1</colour></entry>"
                "</actual_string_table></string_table>"),
       "Invalid Element name in XML text: colour"},
      {"item name",
       Document("<string_table><actual_string_table><item/></actual_string_table></string_table>"),
       "Invalid Element name in XML text: item"},
      {"number",
       Document("<string_table><actual_string_table><entry><encoding>ten</encoding></entry>"
                "</actual_string_table></string_table>"),
       "Invalid number in XML text: ten"},
      {"range",
       Document("<string_table><actual_string_table><entry><encoding>4294967296</encoding></entry>"
                "</actual_string_table></string_table>"),
       "Integer out of range in XML text: 4294967296"},
  };
  for (const XmlErrorCase& c : cases) {
    MemoryHost host(c.text);
    EXPECT_FALSE(xds_test::ReadAll(host, VyrXDSDefinitions::StringTable())) << c.what;
    // The list has to match as a whole, so reading must stop at the first mistake; a follow-up
    // message about the unfinished document would fail the case.
    EXPECT_EQ(host.errors, std::vector<std::string>{c.error}) << c.what;
    EXPECT_EQ(host.live_blocks, 0) << c.what;
  }
}

TEST(CxdsXml, AFieldGivenTwiceFailsTheRecordAndCountsMatchTheItemsHeld) {
  CxdsDefinitionBuilder dsd("VyrStream");
  dsd.Record("shelf", 2);
  // Items that own blocks of their own: releasing more items than a block holds reads past it.
  const uint16_t words = dsd.DynamicString("words");
  const uint16_t note = dsd.Structure("note", {{"text", words}});
  const uint16_t notes = dsd.DynamicArray("notes", note);
  // This structure lies inside the holder by value, so a repeated field can occur at two levels.
  // The messages tell them apart by ending in the enclosing element, holder or box.
  const uint16_t inner =
      dsd.Structure("inner", {{"num_items", cxds::kTypeInt32}, {"items", notes}, {"tag", cxds::kTypeUInt8}});
  const uint16_t holder_type = dsd.Structure("holder_type", {{"box", inner}, {"label", cxds::kTypeChar, 8}});
  dsd.Element("holder", holder_type);
  const VyrVector<uint8_t> definition = dsd.Finish();
  // Written without line breaks or indentation, which the reader does not need.
  const auto shelf = [](const std::string& fields) {
    return Document("<shelf><holder>" + fields + "</holder></shelf>");
  };
  // The counter comes first here and agrees with the one item; further down a case puts it after
  // the items. The comparison has to work in both orders.
  const std::string one_item =
      "<box><num_items>1</num_items><items><entry><text>seven</text></entry></items></box>";
  // Counters are compared with the items really held, and missing items count as none: a counter
  // of 3 or -1 without an items field is therefore a mismatch and not a request for empty items.
  const XmlErrorCase cases[] = {
      // The second copy would set the count to 5 over the first copy's one-item block.
      {"structure twice", shelf(one_item + "<box><num_items>5</num_items></box>"),
       "Element box given twice in XML text: holder"},
      // The second copy would be written over the first: "xycdefgh".
      {"text twice", shelf("<label>abcdefgh</label><label>xy</label>"),
       "Element label given twice in XML text: holder"},
      {"counter twice", shelf("<box><num_items>1</num_items><num_items>1</num_items></box>"),
       "Element num_items given twice in XML text: box"},
      {"array twice",
       shelf("<box><items><entry><text>a</text></entry></items><items><entry/><entry/></items></box>"),
       "Element items given twice in XML text: box"},
      {"counter above the items",
       shelf("<box><items><entry><text>a</text></entry></items><num_items>2</num_items></box>"),
       "Dynamic Array items count does not match its size variable 'num_items'"},
      {"counter without items", shelf("<box><num_items>3</num_items></box>"),
       "Dynamic Array items count does not match its size variable 'num_items'"},
      {"negative counter", shelf("<box><num_items>-1</num_items></box>"),
       "Dynamic Array items count does not match its size variable 'num_items'"},
  };
  for (const XmlErrorCase& c : cases) {
    MemoryHost host(c.text);
    EXPECT_FALSE(xds_test::ReadAll(host, definition.data())) << c.what;
    EXPECT_EQ(host.errors, std::vector<std::string>{c.error}) << c.what;
    EXPECT_EQ(host.live_blocks, 0) << c.what;
  }

  // The same fields given once are accepted, with tag left out. The label has exactly 8 characters
  // and fills its array, so no room for a terminator is required.
  MemoryHost once(shelf(one_item + "<label>abcdefgh</label>"));
  EXPECT_TRUE(xds_test::ReadAll(once, definition.data()));
  EXPECT_TRUE(once.errors.empty()) << once.errors[0];
}

TEST(CxdsXml, CharacterArraysAndFloatsAreCheckedAgainstTheirTypes) {
  const auto font = [](const std::string& name) {
    return Document("<fonts><font_descriptions><entry><font_name>" + name +
                    "</font_name></entry></font_descriptions></fonts>");
  };
  // The name field holds 32 characters. A name of exactly that length is accepted without space
  // for a terminator, and one more is refused instead of being cut off.
  MemoryHost fits(font(std::string(32, 'n')));
  EXPECT_TRUE(xds_test::ReadAll(fits, VyrXDSDefinitions::Fonts()));
  MemoryHost too_long(font(std::string(33, 'n')));
  EXPECT_FALSE(xds_test::ReadAll(too_long, VyrXDSDefinitions::Fonts()));
  EXPECT_EQ(too_long.errors, std::vector<std::string>{"Text too long in XML text: font_name"});

  // The first point is valid, with an exponent and a negative fraction, and the second is not. The
  // failure comes inside an array within another array, so the check for live blocks covers nested
  // memory that is only partly filled.
  MemoryHost points(
      Document("<gesture_templates><templates><entry><points><entry><x>1e-3</x><y>-2.5</y></entry>"
               "<entry><x>nope</x></entry></points></entry></templates></gesture_templates>"));
  EXPECT_FALSE(xds_test::ReadAll(points, VyrXDSDefinitions::GestureTemplates()));
  EXPECT_EQ(points.errors, std::vector<std::string>{"Invalid number in XML text: nope"});
  EXPECT_EQ(points.live_blocks, 0);
}

TEST(CxdsXml, ElementsNestOnlySoDeep) {
  std::string deep;
  // Runs from 0 to the limit plus 1, which makes two more tags than the limit allows. The tags are
  // neither closed nor known fields, so the expected message also shows that depth is checked
  // before names and end tags are.
  for (int i = 0; i <= CxdsXmlReader::kMaxElementNesting + 1; ++i) deep += "<a>";
  MemoryHost host(Document("<string_table>" + deep));
  EXPECT_FALSE(xds_test::ReadAll(host, VyrXDSDefinitions::StringTable()));
  EXPECT_EQ(host.errors, std::vector<std::string>{"XML elements nested too deeply"});
}

}  // namespace
