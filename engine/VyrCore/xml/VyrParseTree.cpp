// VyrParseTree: node construction, text storage and iterative teardown.
#include "engine/VyrCore/xml/VyrParseTree.h"

#include <cstring>
#include <utility>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/strings/VyrStringHelper.h"

namespace {
// Builds the tree from the parser's events through a stack of open nodes. A start event creates a
// node, hands it to its owner and pushes a raw pointer to it; text goes to the node on top; an end
// event pops it. Ownership stays with root_, a parent's child list or detached_top_, so an entry
// must leave the stack before its node is freed. Teardown flattens the subtree into a list.
constexpr unsigned long kInitialDataCapacity = 16;
}  // namespace

VyrParseTree::Node::Node(Node* parent, const VyrString& name, const Attributes& attributes, int heap)
    : name_(name),
      data_(kInitialDataCapacity, heap),
      attributes_(attributes),
      parent_(parent),
      children_(heap) {
  data_.PushBack("", 1);
}

// Grandchildren are moved into `pending` before their parent is destroyed, so the nested
// destructor call finds no children and returns without descending.
VyrParseTree::Node::~Node() {
  Children pending(std::move(children_));
  while (!pending.empty()) {
    std::unique_ptr<Node> node = std::move(pending.back());
    pending.pop_back();
    for (std::unique_ptr<Node>& child : node->children_) pending.push_back(std::move(child));
    // The moved entries remain as null pointers; left in place, the node's own destructor would
    // put them on its list and dereference them.
    node->children_.clear();
  }
}

VyrParseTree::Node* VyrParseTree::Node::GetChild(const VyrString& name) const {
  for (const std::unique_ptr<Node>& child : children_) {
    if (child->name_ == name) return child.get();
  }
  return nullptr;
}

const char* VyrParseTree::Node::GetData() const {
  const char* data = data_.RawBuffer();
  return data != nullptr ? data : "";
}

void VyrParseTree::Node::SetData(const VyrString& text) {
  // The count includes the NUL, so "abc" takes 4 bytes and an empty text takes 1.
  const unsigned long length = text.size() + 1;
  char* destination = nullptr;
  if (data_.Resize(length) && data_.Seek(0, 0)) destination = data_.Lock();
  if (destination == nullptr) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "VyrParseTree: no room for %lu bytes of text in <%s>",
                length, name_.c_str());
    return;
  }
  std::memcpy(destination, text.data(), text.size());
  destination[text.size()] = '\0';
  data_.Unlock(length);
}

VyrParseTree::VyrParseTree(int heap) : heap_(heap == -1 ? 0 : heap), open_nodes_(heap_) {}

VyrParseTree::~VyrParseTree() { ClearParseTree(); }

void VyrParseTree::ClearParseTree() {
  open_nodes_.clear();
  detached_top_.reset();
  root_.reset();
}

void VyrParseTree::HandleElementStart(const VyrString& name, const Attributes& attributes) {
  // For the very first element root_ is still null, which gives the root its null parent.
  Node* parent = open_nodes_.empty() ? root_.get() : open_nodes_.back();
  auto node = std::make_unique<Node>(parent, name, attributes, heap_);
  // Taken before the moves below, which leave `node` empty.
  Node* started = node.get();
  if (root_ == nullptr) {
    root_ = std::move(node);
  } else if (!open_nodes_.empty()) {
    open_nodes_.back()->children_.push_back(std::move(node));
  } else {
    detached_top_ = std::move(node);
  }
  open_nodes_.push_back(started);
}

void VyrParseTree::HandleElementEnd(const VyrString& /*name*/) {
  if (open_nodes_.empty()) return;
  Node* ended = open_nodes_.back();
  open_nodes_.pop_back();
  // The pop comes first, so no stack entry points at the freed element.
  if (open_nodes_.empty() && ended == detached_top_.get()) detached_top_.reset();
}

void VyrParseTree::HandleData(const VyrString& text) {
  if (open_nodes_.empty()) return;
  VyrString stripped(text);
  VyrStringHelper::StripWhiteSpaceInPlace(stripped);
  open_nodes_.back()->SetData(stripped);
}
