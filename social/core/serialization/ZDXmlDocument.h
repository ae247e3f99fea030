// ZDXmlDocument: a server reply parsed completely into a tree of ZDXmlElement, served to the
// resource reader as a cursor: a stack of open scopes from which child elements are taken in
// document order, each at most once. Nothing here fails loudly: a missing child gives a null
// scope, false or "", and every reader operation accepts a null current scope. A document records
// what its bytes held (contents()): a reply that is not well-formed keeps the tree built before the
// error, with one warning logged; one with nothing in it is no fault and logs nothing. A document and its
// tree are used by one thread at a time: a reply's is built on the background worker and then handed
// whole to the main thread; a presence push's is built and read on the presence thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "social/core/serialization/ZDXmlElement.h"
#include "social/foundation/common/ZDPointer.h"

class ZDXmlDocument : public ns::Object {
 public:
  // Elements nested deeper than this end the parse (as an error would), so that a hostile reply
  // cannot exhaust the stack of the recursive readers and of the tree's destruction.
  static constexpr size_t kMaxDepth = 256;
  // Elements and attributes past this many end the parse the same way. The resources read from a
  // reply are built on the main thread, about 6 us a node in the sanitizer build: a document
  // this large stays well under 100 ms of it, and is over ten times the largest reply the service
  // sends (the bootstrap's offline data, some 800 elements; list pages hold 20 to 25 resources).
  static constexpr size_t kMaxNodes = 10000;

  // A fully parsed document of the bytes (+xmlDocumentWithData:) or of a text's UTF-8 bytes
  // (+xmlDocumentWithString:).
  static ns::Ref<ZDXmlDocument> xmlDocumentWithData(const ns::Data& data);
  static ns::Ref<ZDXmlDocument> xmlDocumentWithString(std::string_view text);

  // Parses the bytes (-initWithData:). Afterwards the synthetic root lies at the bottom of the
  // scope stack, so the first pushNextScope looks among the top-level elements.
  ZDXmlDocument(const uint8_t* bytes, size_t length);

  // What the bytes held. Empty: no bytes, or nothing but white space, the XML declaration,
  // comments, processing instructions and a document type, all of them whole (an answer with
  // nothing in it, as a 204 is). Broken: the parse stopped at an error or a limit (a document that
  // started and broke off, or is garbled, or a prolog cut short): the tree holds what came before.
  enum class Contents { Whole, Empty, Broken };
  Contents contents() const { return contents_; }

  // The top-level element, or null for a document without one.
  ZDXmlElement* documentRoot() const { return documentRoot_.get(); }

  // Pushes exactly one entry: the next unread child of that name of the current scope (marked
  // read), null when there is none or the scope is null; on an empty stack, the top-level element.
  void pushNextScope(std::string_view name);
  // Pushes the current scope's next unread child (null if none); pushes nothing when the current
  // scope is null or the stack is empty.
  void pushNextUnreadScope();
  // Pushes the current scope's next unread child of that name (marked read) and answers true;
  // pushes nothing and answers false when there is none.
  bool pushNextUnreadScopeWithNameIfAvailable(std::string_view name);
  // Drops the last entry of the stack (nothing on an empty stack).
  void popScope();

  // The current scope's next unread child, marked read; null when none or the scope is null.
  ZDXmlElement* readNextElement();
  // The text of the current scope's next unread child named key (marked read) into value; false
  // when there is none or the scope is null.
  bool nextValueAtCurrentScopeWithKey(std::string_view key, std::optional<std::string>& value);

  // Follows a path of names separated by "." from the top-level element (the first name stands for
  // it), taking the first child of each further name, read or not; the text reached, or "" when
  // the document is empty or a step is missing. Touches neither the stack nor the read marks.
  std::string getElementValue(std::string_view path) const;

  // The current scope's name; "" when the stack is empty or the scope is null.
  std::string getCurrentScopeShortName() const;
  // The current scope (null when the stack is empty or its last entry is null).
  ZDXmlElement* activeElement() const;

  // Parser steps: adds the element as a child of the current scope and enters it; gives the
  // current scope "" as text when it has none and leaves it.
  void elementStarted(ZDXmlElement* element);
  void elementEnded();

 private:
  ~ZDXmlDocument() override = default;

  ZDPointer<ZDXmlElement> documentRoot_;
  Contents contents_ = Contents::Whole;
  std::vector<ZDPointer<ZDXmlElement>> activeElements_;
};
