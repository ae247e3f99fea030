// ZDXmlElement: lookups over the children of one reply element, first match in document order.
#include "social/core/serialization/ZDXmlElement.h"

#include "social/foundation/common/ZDAssert.h"

// Holds one element's children and hands them out by position, by name or by read mark. Taking a
// child sets its mark, and nothing here clears it, so the cached start of the unread search only
// moves forward. That cache can advance even in const lookups.
ZDXmlElement::ZDXmlElement(std::string name) : name_(std::move(name)) {}

void ZDXmlElement::appendValue(std::string_view text) {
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

// With children read, unread, read, this gives 1; once the second is taken too, the next call
// gives 3, the end.
size_t ZDXmlElement::firstUnread(bool onlyUnread) const {
  if (!onlyUnread) return 0;
  while (firstUnread_ < children_.size() && children_[firstUnread_]->read_) ++firstUnread_;
  return firstUnread_;
}

ZDXmlElement* ZDXmlElement::getChildWithName(std::string_view name, bool onlyUnread) const {
  for (size_t i = firstUnread(onlyUnread); i < children_.size(); ++i) {
    ZDXmlElement* child = children_[i].get();
    // The mark is tested again because children taken by name can be read beyond the cached start.
    if (child->name_ == name && !(onlyUnread && child->read_)) return child;
  }
  return nullptr;
}

bool ZDXmlElement::getValueWithName(std::string_view name, std::optional<std::string>& value,
                                    bool markRead) const {
  ZDXmlElement* child = getChildWithName(name, markRead);
  if (child == nullptr) return false;
  if (markRead) child->read_ = true;
  // The text is copied as it stands, so true can come with an empty optional when the child has no
  // value.
  value = child->value_;
  return true;
}

ZDXmlElement* ZDXmlElement::dequeueNextUnreadChild() {
  const size_t index = firstUnread(true);
  if (index == children_.size()) return nullptr;
  children_[index]->read_ = true;
  return children_[index].get();
}

ZDXmlElement* ZDXmlElement::dequeueNextUnreadChild(std::string_view name) {
  ZDXmlElement* child = getChildWithName(name, true);
  if (child != nullptr) child->read_ = true;
  return child;
}
