// VyrParseTree: builds an in-memory tree of elements from the XML parser's events. Each node keeps
// its element's name, a copy of its attributes and its text; the first element started is the root.
//
// The tree trusts its parser: end tags are not matched against start tags (an end closes whatever
// element is open). A later element at the top level (a document with two top-level elements) is
// built with the root as its parent but is not one of the root's children; it and its subtree are
// freed when it ends, so walking from the root shows the first top-level element only.
//
// Ownership: the tree owns the root, every node owns its children. Node pointers handed out stay
// valid until ClearParseTree or the tree's destruction.
// Threads: one owner at a time.
#pragma once

#include <memory>

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/streams/VyrStreamMemory.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "engine/VyrCore/xml/VyrParseListener.h"

class VyrParseTree : public VyrParseListener {
 public:
  class Node {
   public:
    using Children = VyrVector<std::unique_ptr<Node>>;

    Node(Node* parent, const VyrString& name, const Attributes& attributes, int heap);
    // Frees the whole subtree without recursing, so deep documents cannot exhaust the stack.
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // The first child whose name equals `name`, or null.
    Node* GetChild(const VyrString& name) const;

    const VyrString& GetName() const { return name_; }
    // The element's text without surrounding white space, NUL-terminated; "" when it has none.
    // Valid until the node's text is replaced.
    const char* GetData() const;
    const Attributes& GetAttributes() const { return attributes_; }
    // Null for the root.
    Node* GetParent() const { return parent_; }
    // In document order.
    const Children& GetChildren() const { return children_; }

   private:
    friend class VyrParseTree;

    // Replaces the text with `text` followed by a NUL.
    void SetData(const VyrString& text);

    VyrString name_;
    VyrStreamMemory data_;
    Attributes attributes_;
    Node* parent_;
    Children children_;
  };

  // A heap id of -1 becomes 0.
  explicit VyrParseTree(int heap);
  ~VyrParseTree() override;

  // The first element started; null while the tree is empty.
  Node* GetRootNode() const { return root_.get(); }
  // Deletes every node and forgets the open elements: the tree is empty again.
  void ClearParseTree();

  void HandleElementStart(const VyrString& name, const Attributes& attributes) override;
  // Closes the innermost open element; ignored when none is open.
  void HandleElementEnd(const VyrString& name) override;
  // Replaces the innermost open element's text by `text` stripped of white space at both ends
  // (a later run for the same element is not appended). Ignored when no element is open.
  void HandleData(const VyrString& text) override;

 private:
  int heap_;
  std::unique_ptr<Node> root_;
  // A top-level element after the root, while it is open.
  std::unique_ptr<Node> detached_top_;
  VyrVector<Node*> open_nodes_;
};
