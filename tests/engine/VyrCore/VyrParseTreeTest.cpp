// VyrParseTree built by the XML scanner: a table of documents and the trees they give (text
// stripping and replacement, documents without elements, unmatched and missing end tags, a second
// top-level element), child lookup, reuse after clearing, and the teardown of very deep trees.
#include <gtest/gtest.h>

#include <string>

#include "engine/VyrCore/xml/VyrParseTree.h"
#include "tests/engine/VyrCore/XMLTestSupport.h"

namespace {

// A node as name[attributes]'text'{children}; the text and the braces only when present.
std::string Dump(const VyrParseTree::Node* node) {
  // A document without elements leaves the root null, and this text stands for it in the table.
  if (node == nullptr) return "(empty)";
  std::string dump = std::string(node->GetName()) + "[";
  for (std::size_t i = 0; i < node->GetAttributes().size(); ++i) {
    const auto& [name, value] = node->GetAttributes()[i];
    dump += (i > 0 ? "," : "") + std::string(name) + "=" + std::string(value);
  }
  dump += "]";
  // The first character is read without a null check, so a node without text must return an empty
  // string; AnElementWithoutTextHoldsTheEmptyString checks that.
  if (node->GetData()[0] != '\0') dump += "'" + std::string(node->GetData()) + "'";
  if (!node->GetChildren().empty()) {
    dump += "{";
    for (const auto& child : node->GetChildren()) {
      // Each dump thus also checks the parent link of every node below the one it started from.
      // The root's own link is checked by TreeOf.
      EXPECT_EQ(child->GetParent(), node);
      // A dump ending in '{' has no child yet, so the first child gets no space before it. The
      // call recurses once per level, which suits only shallow trees.
      dump += (dump.back() == '{' ? "" : " ") + Dump(child.get());
    }
    dump += "}";
  }
  return dump;
}

// A failed ASSERT leaves this helper only, and the caller goes on. The tree is not cleared here,
// so a caller that reuses one must do it first.
void ParseInto(VyrParseTree& tree, const std::string& document) {
  VyrStreamMemory stream = xml_test::MemoryStreamOf(document);
  ASSERT_TRUE(VyrXMLParser::Parse(&stream, &tree, -1));
}

// The dump is a string of its own, so it stays valid after the tree is destroyed on return.
std::string TreeOf(const std::string& document) {
  VyrParseTree tree(-1);
  ParseInto(tree, document);
  if (tree.GetRootNode() != nullptr) {
    EXPECT_EQ(tree.GetRootNode()->GetParent(), nullptr);
  }
  return Dump(tree.GetRootNode());
}

TEST(VyrParseTree, BuildsTheTreeOfEachDocument) {
  struct Case {
    const char* description;
    const char* document;
    const char* tree;
  };
  // End tags are not matched by name. In "<a><b></a><c/>" the </a> closes b, a stays open, and c
  // becomes its second child. In the last row the document type opens an element that nothing
  // closes, so a lands beneath it; the XML declaration leaves no node.
  const Case cases[] = {
      {"attributes, children and stripped texts", "<a x='1'><b>hi</b><b> there </b></a>",
       "a[x=1]{b[]'hi' b[]'there'}"},
      {"a later data event replaces the text", "<a>one<b/>two</a>", "a[]'two'{b[]}"},
      {"white space only leaves the last run", "<a>text<b/>\n  </a>", "a[]{b[]}"},
      {"inner white space is kept", "<a>\n  two  words\n</a>", "a[]'two  words'"},
      {"only space, tab, CR and LF are stripped", "<a>\r\n\v\xC2\xA0x\f\t </a>", "a[]'\v\xC2\xA0x\f'"},
      {"a character section is text", "<a><![CDATA[ <x> ]]></a>", "a[]'<x>'"},
      {"long text", "<a>0123456789012345678901234567890123456789</a>",
       "a[]'0123456789012345678901234567890123456789'"},
      {"no elements", "", "(empty)"},
      {"text only", "just text", "(empty)"},
      {"a comment only", "<!-- c -->", "(empty)"},
      {"unclosed elements stay in the tree", "<a><b><c>", "a[]{b[]{c[]}}"},
      {"an end with no open element is ignored", "</x><a/>", "a[]"},
      {"an end closes the innermost element whatever its name", "<a><b></a><c/>", "a[]{b[] c[]}"},
      {"surplus ends are ignored", "<a><b/></b></a></a><!-- -->", "a[]{b[]}"},
      {"text outside the root is ignored", "<a/>text<b>", "a[]"},
      {"a second top-level element is not the root's child", "<a x='1'>t</a><b><c>u</c></b><d/>",
       "a[x=1]'t'"},
      {"a second top-level element left open", "<a/><b><c>", "a[]"},
      {"declaration and document type", "<?xml version='1.0'?><!DOCTYPE a><a/>", "DOCTYPE[a=]{a[]}"},
  };
  for (const Case& c : cases) EXPECT_EQ(TreeOf(c.document), c.tree) << c.description;
}

// c comes before the two b elements, so the lookup cannot pass by position, and of the two b
// elements the first must win.
TEST(VyrParseTree, GetChildFindsTheFirstChildOfThatName) {
  VyrParseTree tree(-1);
  ParseInto(tree, "<a><c>0</c><b>1</b><b>2</b></a>");
  const VyrParseTree::Node* root = tree.GetRootNode();
  ASSERT_NE(root, nullptr);
  ASSERT_NE(root->GetChild("b"), nullptr);
  EXPECT_STREQ(root->GetChild("b")->GetData(), "1");
  EXPECT_STREQ(root->GetChild("c")->GetData(), "0");
  // Names are compared with their case, and a node is not found among its own children.
  EXPECT_EQ(root->GetChild("B"), nullptr);
  EXPECT_EQ(root->GetChild("a"), nullptr);
}

TEST(VyrParseTree, AnElementWithoutTextHoldsTheEmptyString) {
  VyrParseTree tree(-1);
  ParseInto(tree, "<a></a>");
  ASSERT_NE(tree.GetRootNode(), nullptr);
  EXPECT_STREQ(tree.GetRootNode()->GetData(), "");
}

TEST(VyrParseTree, AClearedTreeTakesANewDocument) {
  VyrParseTree tree(-1);
  ParseInto(tree, "<a><b><c>");  // leaves three elements open
  // Clearing must also forget which element is open: otherwise d would be attached below the old c
  // instead of becoming the root.
  tree.ClearParseTree();
  EXPECT_EQ(tree.GetRootNode(), nullptr);
  ParseInto(tree, "<d><e/></d>");
  EXPECT_EQ(Dump(tree.GetRootNode()), "d[]{e[]}");
  EXPECT_EQ(tree.GetRootNode()->GetParent(), nullptr);
}

// With one nested call per level, freeing this tree would go 200000 calls deep and could exhaust
// the stack.
TEST(VyrParseTree, AVeryDeepTreeIsFreedWithoutRecursion) {
  constexpr int kDepth = 200000;
  std::string document;
  // No end tags are needed, because unclosed elements stay in the tree, each as the only child of
  // the one before.
  for (int i = 0; i < kDepth; ++i) document += "<n>";
  VyrParseTree tree(-1);
  ParseInto(tree, document);
  int depth = 0;
  // Walks down by first children in a loop, since Dump would recurse as deep as the tree. The root
  // counts as 1, so depth ends equal to kDepth.
  for (const VyrParseTree::Node* node = tree.GetRootNode(); node != nullptr; ++depth) {
    node = node->GetChildren().empty() ? nullptr : node->GetChildren().front().get();
  }
  EXPECT_EQ(depth, kDepth);
  // Cleared explicitly, so the teardown is tried inside the case and not only in the destructor.
  tree.ClearParseTree();
  EXPECT_EQ(tree.GetRootNode(), nullptr);
}

}  // namespace
