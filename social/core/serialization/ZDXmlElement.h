// ZDXmlElement: one element of a parsed server reply: its tag name, its text, its attributes and its
// children in document order, plus the "read" mark by which the resource reader takes each child at
// most once. Elements are counted objects shared by the tree and the readers (ZDPointer), used by
// the one thread that holds their document (see ZDXmlDocument).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ns/collections/Dictionary.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/foundation/common/ZDSmartObject.h"

class ZDXmlElement : public ZDSmartObject {
 public:
  // An element with the tag name, no text, no children, no attributes, unread.
  explicit ZDXmlElement(std::string name);

  const std::string& name() const { return name_; }

  // The element's text: all character data directly inside it, in arrival order. Nil while the
  // element is being built and has no text; the document sets "" when it ends without any.
  const std::optional<std::string>& value() const { return value_; }
  void setValue(std::string value) { value_ = std::move(value); }
  // Appends text (sets it when there was none).
  void appendValue(std::string_view text);

  // Name to value, both strings; nil unless the start tag carried at least one attribute.
  const std::optional<ns::Dictionary>& attributes() const { return attributes_; }
  void setAttributes(ns::Dictionary attributes) { attributes_ = std::move(attributes); }

  bool isRead() const { return read_; }

  // Appends a child, sharing ownership of it.
  void addChild(ZDXmlElement* child);
  const std::vector<ZDPointer<ZDXmlElement>>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }

  // The child at index. An index at or past the end is a programming error: it fails an
  // assertion and gives null.
  ZDXmlElement* getChildAt(size_t index) const;

  // The first child, in document order, with exactly that name (and, with onlyUnread, not yet
  // read); null if none. Does not mark it read.
  ZDXmlElement* getChildWithName(std::string_view name, bool onlyUnread) const;

  // Looks the child up (unread ones only when markRead); when found, marks it read if asked,
  // stores its text in value and answers true. Otherwise answers false and leaves value unchanged.
  bool getValueWithName(std::string_view name, std::optional<std::string>& value, bool markRead) const;

  // The first unread child (of that name), marked read; null when there is none. Children of
  // other names before it keep their state.
  ZDXmlElement* dequeueNextUnreadChild();
  ZDXmlElement* dequeueNextUnreadChild(std::string_view name);

 private:
  std::string name_;
  std::optional<std::string> value_;
  std::optional<ns::Dictionary> attributes_;
  // The index of the first child that may be unread: every child before it is read. Readers take
  // children in order, so this keeps taking each of many children from growing with their number.
  size_t firstUnread(bool onlyUnread) const;

  std::vector<ZDPointer<ZDXmlElement>> children_;
  mutable size_t firstUnread_ = 0;
  bool read_ = false;
};
