// ZDXmlResourceNode: writing a node tree as XML without line breaks, indentation or attributes.
#include "social/services/resources/ZDXmlResourceNode.h"

// Builds element nodes and writes them depth first into one shared string. Each factory fills
// either the value or the children, and appendXmlToString relies on that choice, recursing through
// the children between the opening and closing tags.
ns::Ref<ZDXmlResourceNode> ZDXmlResourceNode::nodeWithKey(std::string key, std::optional<std::string> value) {
  auto node = ns::make<ZDXmlResourceNode>();
  node->key_ = std::move(key);
  node->value_ = std::move(value);
  return node;
}

ns::Ref<ZDXmlResourceNode> ZDXmlResourceNode::nodeWithKey(std::string key, Children children) {
  auto node = ns::make<ZDXmlResourceNode>();
  node->key_ = std::move(key);
  node->children_ = std::move(children);
  return node;
}

std::string ZDXmlResourceNode::toXmlString() const {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  appendXmlToString(out);
  return out;
}

void ZDXmlResourceNode::appendXmlToString(std::string& out) const {
  openScope(key_, out);
  // A leaf with a nil value has neither part, so its two tags are written with nothing between
  // them.
  if (value_) {
    writeContent(*value_, out);
  } else if (children_) {
    for (const ns::Ref<ZDXmlResourceNode>& child : *children_) child->appendXmlToString(out);
  }
  closeScope(key_, out);
}

void ZDXmlResourceNode::openScope(std::string_view key, std::string& out) {
  // Keys are written as they are, without escaping, so a key must already be a valid element name.
  out += '<';
  out += key;
  out += '>';
}

void ZDXmlResourceNode::writeContent(std::string_view text, std::string& out) {
  // One pass over the source bytes means the ampersand that begins an escape is not escaped again.
  // The bytes of multi-byte UTF-8 characters match none of the cases and pass through unchanged.
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      // A raw carriage return would read back as a line feed.
      case '\r': out += "&#13;"; break;
      default: out += c;
    }
  }
}

void ZDXmlResourceNode::closeScope(std::string_view key, std::string& out) {
  out += "</";
  out += key;
  out += '>';
}
