// CxdsXmlNode: the element tree of the text reader.
#include "VyrXDS/XDSLiteAPI/CxdsXmlNode.h"

CxdsXmlNode::CxdsXmlNode(VyrString tag, CxdsXmlNode* parent)
    : tag_(std::move(tag)), parent_(parent), attributes_(-1), children_(-1) {}

void CxdsXmlNode::AddAttribute(VyrString name, VyrString value) {
  attributes_.push_back(Attribute{std::move(name), std::move(value)});
}

CxdsXmlNode& CxdsXmlNode::AddChild(VyrString tag) {
  children_.push_back(std::make_unique<CxdsXmlNode>(std::move(tag), this));
  return *children_.back();
}

const CxdsXmlNode* CxdsXmlNode::FindChild(const VyrString& tag) const {
  for (const auto& child : children_) {
    if (child->Tag() == tag) return child.get();
  }
  return nullptr;
}
