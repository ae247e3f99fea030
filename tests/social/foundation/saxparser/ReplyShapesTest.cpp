// Replies of the online service, read the way the client's reply document reads them: a tree built
// from the start-element, end-element and character callbacks only (whitespace between elements goes
// to the ignorable handler, which the document does not set), errors ignored, input copied in blocks.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "social/foundation/saxparser/saxparser.h"
#include "tests/social/foundation/saxparser/ParseRecorder.h"

namespace saxparser_test {
namespace {

// Builds a small element tree from parser callbacks and checks it against replies shaped like
// those of the service. TreeBuilder keeps a stack of open nodes: a start tag hangs a new node
// under the top one and pushes it, text is appended to the top, and an end tag pops it. Build
// starts from an empty root each time and returns it whether or not the parse succeeded. The tests
// walk the tree with Child, or compare whole trees through Dump.
struct Node {
  std::string name;
  std::string value;
  bool hasValue = false;
  std::map<std::string, std::string> attributes;
  std::vector<std::unique_ptr<Node>> children;

  // Looks at direct children only and counts occurrence down on each name match. With occurrence 1
  // the first match sees 1 and lowers it to 0, and the second match is returned.
  const Node& Child(const std::string& childName, int occurrence = 0) const {
    for (const auto& child : children) {
      if (child->name == childName && occurrence-- == 0) return *child;
    }
    // Lookups can be chained without checks: a missing child yields this shared empty node, which
    // has no children, so further lookups on it end here as well. The name "<missing>" cannot be
    // that of an element.
    static const Node kMissing = [] {
      Node missing;
      missing.name = "<missing>";
      return missing;
    }();
    return kMissing;
  }
};

// Test-side document builder.
class TreeBuilder {
 public:
  explicit TreeBuilder(uint32_t flags = saxparser::kDefaultFlags) {
    parser_ = saxparser::XMLParser_Create(nullptr);
    parser_->flags = flags;
    // The parser holds this address for the callbacks, so a builder must stay where it was
    // constructed.
    parser_->userData = this;
    parser_->onStartElement = [](void* self, const char*, const char*, const char* qname,
                                 saxparser::tagXMLVECTOR* attributes) {
      return static_cast<TreeBuilder*>(self)->Start(qname, attributes);
    };
    parser_->onEndElement = [](void* self, const char*, const char*, const char*) {
      return static_cast<TreeBuilder*>(self)->End();
    };
    parser_->onCharacters = [](void* self, const char* bytes, int length) {
      return static_cast<TreeBuilder*>(self)->Characters(bytes, length);
    };
    // Errors are swallowed here, and Build ignores the result of the parse, so a malformed reply
    // still leaves the part of the tree read so far.
    parser_->onError = [](saxparser::tagXMLPARSER*) {};
  }
  ~TreeBuilder() { saxparser::XMLParser_Free(parser_); }

  // Builds the tree of body, copying blockSize bytes per input call (0: as many as asked).
  const Node& Build(const std::string& body, int blockSize) {
    // Drops the previous tree. References to its inner nodes dangle after this, while a reference
    // to the root itself now sees the new tree.
    root_ = Node();
    root_.name = "root";
    // The stack is set afresh because a parse that failed may have left elements open.
    scopes_ = {&root_};
    MemoryInput input{body, 0, blockSize};
    saxparser::XMLParser_Parse(parser_, ReadMemory, &input, nullptr);
    return root_;
  }

  // Counts over the whole life of the builder; Build does not reset it.
  int characterCalls = 0;

 private:
  int Start(const char* qname, saxparser::tagXMLVECTOR* attributes) {
    auto node = std::make_unique<Node>();
    node->name = qname;
    for (int i = 0; i < attributes->length; ++i) {
      const auto* attribute =
          static_cast<const saxparser::XMLAttribute*>(saxparser::XMLVector_Get(attributes, i));
      // Name and value are copied into strings of the node, so the tree does not rely on the
      // attribute vector after the callback.
      node->attributes[attribute->qname] = attribute->value;
    }
    // The raw pointer is taken before the move. It stays valid when the children vector grows,
    // because the vector moves the owning pointers and not the nodes.
    Node* added = node.get();
    scopes_.back()->children.push_back(std::move(node));
    scopes_.push_back(added);
    return 0;
  }
  int End() {
    // An element that ends counts as having a value even if no text came, which is how both
    // spellings of an empty element get an empty value.
    scopes_.back()->hasValue = true;
    scopes_.pop_back();
    return 0;
  }
  int Characters(const char* bytes, int length) {
    ++characterCalls;
    // Appends rather than assigns, since the text of one element may come in several calls, for
    // example around a CDATA section or in chunks.
    scopes_.back()->value.append(bytes, static_cast<size_t>(length));
    scopes_.back()->hasValue = true;
    return 0;
  }

  saxparser::tagXMLPARSER* parser_;
  Node root_;
  std::vector<Node*> scopes_;
};

// Canonical text of a tree, to compare builds.
std::string Dump(const Node& node) {
  // Children are written inside the parentheses of their parent, so nesting shows; an id element
  // holding 77 gives "(id '77')". Attributes come out in name order, as the map sorts them, not in
  // document order.
  std::string out = "(" + node.name;
  for (const auto& [name, value] : node.attributes) out += " @" + name + "=" + value;
  out += " '" + node.value + "'";
  for (const auto& child : node.children) out += Dump(*child);
  return out + ")";
}

const char kLeaderboardReply[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<resources total=\"2\" page=\"1\">\n"
    "  <high_score>\n"
    "    <id>77</id>\n"
    "    <score>12500</score>\n"
    "    <display_text>12,500 pts &#8212; best</display_text>\n"
    "    <user>\n"
    "      <id>9</id>\n"
    "      <name>Zo\xC3\xAB &amp; \xE5\xA4\xAA\xE9\x83\x8E</name>\n"
    "      <profile_picture_url/>\n"
    "      <online></online>\n"
    "    </user>\n"
    "  </high_score>\n"
    "  <high_score>\n"
    "    <id>78</id>\n"
    "    <score>9000</score>\n"
    "    <user><id>10</id><name>Ann</name></user>\n"
    "  </high_score>\n"
    "</resources>\n";

TEST(ReplyShapes, NestedResourcesWithEmptyElementsBuildTheSameTreeForEveryBlockSize) {
  TreeBuilder builder;
  // The dump is a string of its own, so it survives the later builds that replace the tree.
  const std::string expected = Dump(builder.Build(kLeaderboardReply, 0));
  // The smallest sizes split the two- and three-byte characters of the names across input calls.
  for (const int blockSize : {1, 2, 3, 5, 64, 511, 512}) {
    EXPECT_EQ(Dump(builder.Build(kLeaderboardReply, blockSize)), expected) << blockSize;
  }
  const Node& root = builder.Build(kLeaderboardReply, 7);
  ASSERT_EQ(root.children.size(), 1u);
  const Node& resources = root.Child("resources");
  EXPECT_EQ(resources.attributes.at("total"), "2");
  EXPECT_EQ(resources.children.size(), 2u);
  const Node& first = resources.Child("high_score");
  EXPECT_EQ(first.Child("id").value, "77");
  // The reference 8212 is 0x2014, which is E2 80 94 in UTF-8.
  EXPECT_EQ(first.Child("display_text").value, "12,500 pts \xE2\x80\x94 best");
  const Node& user = first.Child("user");
  EXPECT_EQ(user.Child("name").value, "Zo\xC3\xAB & \xE5\xA4\xAA\xE9\x83\x8E");
  // Empty elements, in both spellings, end with an empty value.
  EXPECT_TRUE(user.Child("profile_picture_url").hasValue);
  EXPECT_EQ(user.Child("profile_picture_url").value, "");
  EXPECT_EQ(user.Child("online").value, "");
  EXPECT_EQ(resources.Child("high_score", 1).Child("user").Child("name").value, "Ann");
  // Indentation between elements never reaches the character handler.
  EXPECT_EQ(resources.value, "");
}

TEST(ReplyShapes, TextSplitAcrossCallbacksIsJoinedInOrder) {
  TreeBuilder builder;
  const Node& root = builder.Build(
      "<resources><chat_message><body>Hi &amp; bye<![CDATA[ <b>not markup</b> ]]>end &lt;3</body>"
      "</chat_message></resources>",
      4);
  EXPECT_EQ(root.Child("resources").Child("chat_message").Child("body").value,
            "Hi & bye <b>not markup</b> end <3");
  // One call each for the text before the section, the section itself and the text after it.
  // Neither the references nor the blocks of 4 bytes split the text further.
  EXPECT_EQ(builder.characterCalls, 3);
}

TEST(ReplyShapes, LongTextInChunksJoinsToTheWhole) {
  std::string text;
  // Makes about 40 KB of text with a three-byte character in each line, so that pieces end at many
  // different places.
  for (int i = 0; i < 3000; ++i) text += "line " + std::to_string(i) + " \xE2\x9C\x93\n";
  TreeBuilder builder(saxparser::kDefaultFlags | saxparser::kFlagChunkedText);
  const Node& root = builder.Build("<resources><blob><data>" + text + "</data></blob></resources>", 512);
  EXPECT_EQ(root.Child("resources").Child("blob").Child("data").value, text);
  // Shows that the text really came in pieces; in a single call the comparison above would prove
  // nothing about joining.
  EXPECT_GT(builder.characterCalls, 1);
}

// The same names occur at several depths here, such as id, name and resources, so each lookup has
// to go through the right parent.
TEST(ReplyShapes, SectionedReply) {
  TreeBuilder builder;
  const Node& root = builder.Build(
      "<resource_sections>"
      "<table_meta_data><leaderboard><id>3</id><name>Classic</name></leaderboard></table_meta_data>"
      "<resource_section><name>Friends</name><identifier>friends</identifier>"
      "<resources><high_score><id>1</id></high_score></resources></resource_section>"
      "<resource_section><name>Everyone</name><resources/></resource_section>"
      "</resource_sections>",
      3);
  const Node& sections = root.Child("resource_sections");
  EXPECT_EQ(sections.Child("table_meta_data").Child("leaderboard").Child("name").value, "Classic");
  EXPECT_EQ(sections.Child("resource_section").Child("identifier").value, "friends");
  EXPECT_EQ(sections.Child("resource_section").Child("resources").Child("high_score").Child("id").value, "1");
  EXPECT_EQ(sections.Child("resource_section", 1).Child("name").value, "Everyone");
  EXPECT_TRUE(sections.Child("resource_section", 1).Child("resources").children.empty());
}

TEST(ReplyShapes, MalformedReplyKeepsWhatWasBuilt) {
  TreeBuilder builder;
  // The end tag nam does not match name, so the parse stops there and the end callbacks of name,
  // user and resources do not run.
  const Node& root = builder.Build("<resources><user><id>5</id><name>Bo</nam></user></resources>", 0);
  const Node& user = root.Child("resources").Child("user");
  EXPECT_EQ(user.Child("id").value, "5");
  EXPECT_EQ(user.Child("name").value, "Bo");
  // Nodes are attached at their start tag, so the element left open is already in the tree.
  EXPECT_EQ(user.children.size(), 2u);
}

}  // namespace
}  // namespace saxparser_test
