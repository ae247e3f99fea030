// ZDXmlElement: lookups over the children of one reply element, first match in document order.
#include "core/ZDXmlElement.h"

#include "foundation/common/ZDAssert.h"

// Stores one element's optional text and its child elements, and answers lookups over them. The
// read_ mark sits on the child itself, so getValueWithName with markRead and both dequeue methods
// share one record of what has been consumed. Nothing here clears the mark.
ZDXmlElement::ZDXmlElement(std::string name) : name_(std::move(name)) {}

void ZDXmlElement::appendValue(std::string_view text) {
  // The value is created by the first piece of text, so an element that got none stays distinct
  // from one whose text is empty.
  if (value_) {
    value_->append(text);
  } else {
    value_.emplace(text);
  }
}

void ZDXmlElement::addChild(ZDXmlElement* child) { children_.emplace_back(child); }

ZDXmlElement* ZDXmlElement::getChildAt(size_t index) const {
  if (!ZD_ASSERT(index < children_.size(), "ZDXmlElement '%s': child %zu asked of %zu", name_.c_str(), index,
                 children_.size()))
    return nullptr;
  return children_[index].get();
}

ZDXmlElement* ZDXmlElement::getChildWithName(std::string_view name, bool onlyUnread) const {
  for (const ZDPointer<ZDXmlElement>& child : children_) {
    if (child->name_ == name && !(onlyUnread && child->read_)) return child.get();
  }
  return nullptr;
}

bool ZDXmlElement::getValueWithName(std::string_view name, std::optional<std::string>& value,
                                    bool markRead) const {
  // Marking also skips children already read, so with children a=1 and a=2, repeated calls for "a"
  // give 1, then 2, then false.
  ZDXmlElement* child = getChildWithName(name, markRead);
  if (child == nullptr) return false;
  if (markRead) child->read_ = true;
  value = child->value_;
  return true;
}

ZDXmlElement* ZDXmlElement::dequeueNextUnreadChild() {
  for (const ZDPointer<ZDXmlElement>& child : children_) {
    if (!child->read_) {
      child->read_ = true;
      return child.get();
    }
  }
  return nullptr;
}

ZDXmlElement* ZDXmlElement::dequeueNextUnreadChild(std::string_view name) {
  ZDXmlElement* child = getChildWithName(name, true);
  if (child != nullptr) child->read_ = true;
  return child;
}
