// Fuzzes the XML scanner and the parse tree with outside bytes: the input is written into a memory
// stream and parsed into a VyrParseTree, and parsed again in chunks of a few bytes per read. Besides
// memory errors it checks what callers rely on: parsing succeeds, the events do not depend on how
// the reads split the input, every element and end comes from a "<" of the input, and the tree is
// consistent (each child's parent is its node, no text starts with white space).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/VyrCore/xml/VyrParseTree.h"
#include "social/foundation/saxparser/WhiteSpace.h"
#include "tests/engine/VyrCore/XMLTestSupport.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

// Only the start can be checked: a NUL inside the text ends it early, perhaps after white space.
bool StartsStripped(const char* text) { return !saxparser::IsWhiteSpace(text[0]); }

void CheckTree(const VyrParseTree& tree) {
  const VyrParseTree::Node* root = tree.GetRootNode();
  if (root == nullptr) return;
  Check(root->GetParent() == nullptr);
  std::vector<const VyrParseTree::Node*> pending{root};
  while (!pending.empty()) {
    const VyrParseTree::Node* node = pending.back();
    pending.pop_back();
    Check(StartsStripped(node->GetData()));
    for (const auto& child : node->GetChildren()) {
      Check(child->GetParent() == node);
      pending.push_back(child.get());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string document(reinterpret_cast<const char*>(data), size);

  VyrStreamMemory stream = xml_test::MemoryStreamOf(document);
  VyrParseTree tree(-1);
  Check(VyrXMLParser::Parse(&stream, &tree, -1));
  CheckTree(tree);

  const xml_test::Events whole = xml_test::ParseEvents(document);
  Check(xml_test::ParseEventsInChunks(document, 1 + size % 7) == whole);

  std::size_t opens = 0;
  for (char c : document) opens += c == '<';
  std::size_t starts = 0;
  std::size_t ends = 0;
  for (const std::string& event : whole) {
    starts += event.starts_with("start ");
    ends += event.starts_with("end ");
  }
  Check(starts <= opens && ends <= opens);
  return 0;
}
