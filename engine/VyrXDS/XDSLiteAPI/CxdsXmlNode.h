// CxdsXmlNode: one element of the text form as the text reader holds it until its tree is turned
// into nodes: tag name, text, and attributes and children in document order.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/strings/VyrString.h"

class CxdsXmlNode {
 public:
  struct Attribute {
    VyrString name;
    VyrString value;
  };

  explicit CxdsXmlNode(VyrString tag);
  CxdsXmlNode(const CxdsXmlNode&) = delete;
  CxdsXmlNode& operator=(const CxdsXmlNode&) = delete;

  const VyrString& Tag() const { return tag_; }

  // The element's text: plain runs (entities decoded, leading white space skipped) and CDATA
  // sections, in order.
  VyrString& Text() { return text_; }
  const VyrString& Text() const { return text_; }

  void AddAttribute(VyrString name, VyrString value);
  std::size_t AttributeCount() const { return attributes_.size(); }
  const Attribute& AttributeAt(std::size_t index) const { return attributes_[index]; }

  // Appends a child and returns it.
  CxdsXmlNode& AddChild(VyrString tag);
  std::size_t ChildCount() const { return children_.size(); }
  const CxdsXmlNode& ChildAt(std::size_t index) const { return *children_[index]; }

 private:
  VyrString tag_;
  VyrString text_;
  VyrVector<Attribute> attributes_;
  VyrVector<std::unique_ptr<CxdsXmlNode>> children_;
};
