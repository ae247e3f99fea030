// ZDXmlResourceNode: one element of the XML the resource writer produces: a key (the element
// name) with either a text value (a leaf) or child nodes, written in order. Text is escaped so that
// any value reads back as it was written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"

class ZDXmlResourceNode : public ns::Object {
 public:
  using Children = std::vector<ns::Ref<ZDXmlResourceNode>>;

  // A leaf (nil writes an empty element) and a node with children.
  static ns::Ref<ZDXmlResourceNode> nodeWithKey(std::string key, std::optional<std::string> value);
  static ns::Ref<ZDXmlResourceNode> nodeWithKey(std::string key, Children children);

  const std::string& key() const { return key_; }
  const std::optional<std::string>& value() const { return value_; }
  const std::optional<Children>& children() const { return children_; }

  // The XML declaration followed by this node.
  std::string toXmlString() const;
  // Appends the node: its opening tag, its escaped value or else its children, its closing tag.
  void appendXmlToString(std::string& out) const;
  static void openScope(std::string_view key, std::string& out);
  // Appends text with "&", "<", ">" and carriage returns escaped.
  static void writeContent(std::string_view text, std::string& out);
  static void closeScope(std::string_view key, std::string& out);

 private:
  ~ZDXmlResourceNode() override = default;

  std::string key_;
  std::optional<std::string> value_;
  std::optional<Children> children_;
};
