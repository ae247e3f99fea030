// CxdsXmlNode: the element tree of the text reader.
#include "engine/VyrXDS/XDSLiteAPI/CxdsXmlNode.h"

// Builds the element tree. Each node owns its children through unique pointers, so a reference
// from AddChild stays valid while siblings are added.
CxdsXmlNode::CxdsXmlNode(VyrString tag) : tag_(std::move(tag)), attributes_(-1), children_(-1) {}

void CxdsXmlNode::AddAttribute(VyrString name, VyrString value) {
  attributes_.push_back(Attribute{std::move(name), std::move(value)});
}

CxdsXmlNode& CxdsXmlNode::AddChild(VyrString tag) {
  children_.push_back(std::make_unique<CxdsXmlNode>(std::move(tag)));
  return *children_.back();
}
