// Reading a page's title, body attributes, text, links and meta refresh from libgumbo's tree.
#include "platform/ui/webview/HtmlDocument.h"

#include <gumbo.h>

#include <cctype>
#include <cstdlib>

#include "platform/ns/strings/AsciiText.h"
#include "platform/plat/system/Log.h"
#include "platform/ui/webview/HtmlParse.h"

namespace ui {
namespace {

// Compares plain bytes, without the locale. Bytes of multi-byte UTF-8 characters never match, so a
// non-breaking space counts as text.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// The result points into the caller's characters and must not outlive them.
std::string_view trim(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Null means the attribute is absent; one written without a value gives an empty string instead.
const char* attribute(const GumboElement& element, const char* name) {
  const GumboAttribute* found = gumbo_get_attribute(&element.attributes, name);
  return found == nullptr ? nullptr : found->value;
}

// Elements that start a paragraph of their own.
bool isBlock(GumboTag tag) {
  switch (tag) {
    case GUMBO_TAG_P:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_CENTER:
      return true;
    default:
      return false;
  }
}

// Elements whose content is not text to show (a title's is read whole where it stands).
bool isHidden(GumboTag tag) {
  // HtmlReader does not descend into these, so their text never reaches a paragraph.
  return tag == GUMBO_TAG_SCRIPT || tag == GUMBO_TAG_STYLE || tag == GUMBO_TAG_NOSCRIPT ||
         tag == GUMBO_TAG_TEMPLATE || tag == GUMBO_TAG_TITLE;
}

// Joins the direct text children only and trims the ends; white space inside is kept as written,
// unlike in append.
std::string textOf(const GumboNode& node) {
  std::string text;
  if (node.type != GUMBO_NODE_ELEMENT) return text;
  const GumboVector& children = node.v.element.children;
  for (unsigned i = 0; i < children.length; ++i) {
    const auto* child = static_cast<const GumboNode*>(children.data[i]);
    if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE) text += child->v.text.text;
  }
  return std::string(trim(text));
}

}  // namespace

// Walks the parsed tree once, in document order, with its own stack (pages may nest deeply).
class HtmlReader {
 public:
  explicit HtmlReader(HtmlDocument& document) : document_(document) {}

  // Each node is entered before its children and left after them. A frame's next is the index of
  // the child to visit when the walk comes back to it.
  void read(const GumboNode& root) {
    struct Frame {
      const GumboNode* node;
      unsigned next;
    };
    std::vector<Frame> stack{{&root, 0}};
    enter(root);
    while (!stack.empty()) {
      Frame& top = stack.back();
      const GumboNode& node = *top.node;
      const bool descends = node.type == GUMBO_NODE_ELEMENT && !isHidden(node.v.element.tag);
      if (descends && top.next < node.v.element.children.length) {
        // The index must advance before the push_back below, which may move the stack's storage
        // and leave top dangling.
        const auto* child = static_cast<const GumboNode*>(node.v.element.children.data[top.next++]);
        enter(*child);
        stack.push_back({child, 0});
        continue;
      }
      leave(node);
      stack.pop_back();
    }
    // Text standing directly in the body after the last block has no closing block to flush it.
    flush();
  }

 private:
  void enter(const GumboNode& node) {
    if (node.type == GUMBO_NODE_TEXT || node.type == GUMBO_NODE_WHITESPACE || node.type == GUMBO_NODE_CDATA) {
      // Text met before the body element, such as line breaks in the head, is dropped.
      if (inBody_) append(node.v.text.text);
      return;
    }
    if (node.type != GUMBO_NODE_ELEMENT) return;
    const GumboElement& element = node.v.element;
    switch (element.tag) {
      case GUMBO_TAG_TITLE:
        // The first title wins, even an empty one, which is why a flag is kept rather than testing
        // title_ for emptiness.
        if (!sawTitle_) document_.title_ = textOf(node);
        sawTitle_ = true;
        return;
      case GUMBO_TAG_META:
        meta(element);
        return;
      case GUMBO_TAG_BODY:
        inBody_ = true;
        for (unsigned i = 0; i < element.attributes.length; ++i) {
          const auto* attr = static_cast<const GumboAttribute*>(element.attributes.data[i]);
          // emplace leaves an existing entry alone, so the first value of a name stays.
          document_.bodyAttributes_.emplace(attr->name, attr->value);
        }
        return;
      case GUMBO_TAG_A:
        // An anchor without href is no link; its text simply joins the paragraph.
        if (const char* href = attribute(element, "href")) {
          endLink();
          // The start allows for a space that append has yet to write. In "See <a href=x>this</a>"
          // the paragraph is "See" (3) with a space pending, so the link starts at 4, where "this"
          // will land.
          link_ = Link{href, paragraph_.size() + (pendingSpace_ ? 1 : 0)};
        }
        return;
      default:
        if (isBlock(element.tag)) flush();
    }
  }

  void leave(const GumboNode& node) {
    if (node.type != GUMBO_NODE_ELEMENT) return;
    if (node.v.element.tag == GUMBO_TAG_A) endLink();
    // Flushing at the end as well keeps text after a block out of its paragraph. An element such
    // as BR flushes twice, but the second finds nothing and adds no paragraph.
    if (isBlock(node.v.element.tag)) flush();
  }

  void meta(const GumboElement& element) {
    const char* equiv = attribute(element, "http-equiv");
    const char* content = attribute(element, "content");
    // Once a refresh is held, later ones are ignored. Content that does not parse leaves refresh_
    // empty, so a later tag still gets its chance.
    if (document_.refresh_ || equiv == nullptr || content == nullptr ||
        !ns::equalsIgnoringCase(equiv, "refresh"))
      return;
    document_.refresh_ = parseRefreshContent(content);
  }

  // Adds text with its white space collapsed to single spaces.
  void append(std::string_view text) {
    for (char c : text) {
      if (isSpace(c)) {
        // White space is only noted here and written when a visible character follows, so a
        // paragraph neither starts nor ends with it. "  a \n b " becomes "a b", even when split
        // over several text nodes.
        pendingSpace_ = !paragraph_.empty();
        continue;
      }
      if (pendingSpace_) paragraph_ += ' ';
      pendingSpace_ = false;
      paragraph_ += c;
    }
  }

  void endLink() {
    if (!link_) return;
    // A link without text after a pending space starts one past the paragraph's end, and substr
    // would throw there.
    const std::string text = link_->start < paragraph_.size()
                                 ? std::string(trim(std::string_view(paragraph_).substr(link_->start)))
                                 : "";
    // links_ gathers the whole page's links; the second list lasts until flush, which uses it to
    // recognise a paragraph that is one link.
    document_.links_.push_back(HtmlLink{link_->href, text});
    linksInParagraph_.push_back(HtmlLink{link_->href, text});
    link_.reset();
  }

  void flush() {
    // The open link must be closed first: its start is an offset into paragraph_, which is cleared
    // below.
    endLink();
    if (!paragraph_.empty()) {
      // Link text is trimmed and the paragraph has no outer white space, so equality means nothing
      // stands beside the link. "Go" linked alone matches; "Go now" with only "Go" linked does
      // not.
      const bool isOneLink = linksInParagraph_.size() == 1 && linksInParagraph_.front().text == paragraph_;
      document_.paragraphs_.push_back(
          HtmlParagraph{paragraph_, isOneLink ? linksInParagraph_.front().href : ""});
    }
    paragraph_.clear();
    linksInParagraph_.clear();
    pendingSpace_ = false;
  }

  struct Link {
    std::string href;
    std::size_t start;
  };

  HtmlDocument& document_;
  bool inBody_ = false;
  bool sawTitle_ = false;
  std::string paragraph_;
  bool pendingSpace_ = false;
  // Set between an anchor's start and its end or the next flush, whichever comes first.
  std::optional<Link> link_;
  std::vector<HtmlLink> linksInParagraph_;
};

HtmlDocument HtmlDocument::read(std::string_view html, const std::atomic<bool>* cancelled) {
  HtmlDocument document;
  // The parse owns the tree, which dies on return; the reader copies what it takes into strings of
  // the document.
  const HtmlParse parse(html, cancelled);
  if (const GumboNode* root = parse.root()) {
    HtmlReader(document).read(*root);
    return document;
  }
  // With no root the document holds nothing but the reason.
  document.refusal_ = parse.refusal();
  // A cancelled reading was asked for, so it is not logged.
  if (cancelled == nullptr || !cancelled->load())
    plat::Log("ui: a web page is not shown: %s", document.refusal_.c_str());
  return document;
}

std::optional<std::string> HtmlDocument::bodyAttribute(const std::string& name) const {
  // The comparison is case-sensitive: pass the name in lower case.
  auto found = bodyAttributes_.find(name);
  if (found == bodyAttributes_.end()) return std::nullopt;
  return found->second;
}

std::optional<HtmlRefresh> parseRefreshContent(std::string_view content) {
  content = trim(content);
  std::size_t digits = 0;
  // The cast matters because isdigit is undefined for negative values, which bytes above 127 can
  // be as plain char. A sign is not accepted, so "-1" gives no refresh.
  while (digits < content.size() &&
         (std::isdigit(static_cast<unsigned char>(content[digits])) || content[digits] == '.')) {
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  HtmlRefresh refresh;
  // strtod needs a terminated string, which a view is not. It stops at a second point: "1.5.2"
  // reads as 1.5.
  refresh.seconds = std::strtod(std::string(content.substr(0, digits)).c_str(), nullptr);
  // For "2; URL='x'" rest goes from "; URL='x'" to "URL='x'", then "='x'", then "'x'", and url
  // ends as "x".
  std::string_view rest = trim(content.substr(digits));
  if (!rest.empty() && (rest.front() == ';' || rest.front() == ',')) rest = trim(rest.substr(1));
  // The prefix is optional: "0;next.html" takes "next.html" as the target. substr shortens itself
  // when fewer than three characters are left.
  if (ns::equalsIgnoringCase(rest.substr(0, 3), "url")) {
    rest = trim(rest.substr(3));
    // Without an equals sign the seconds still count and url stays empty, which means the page
    // itself.
    if (rest.empty() || rest.front() != '=') return refresh;
    rest = trim(rest.substr(1));
  }
  if (rest.size() >= 2 && (rest.front() == '\'' || rest.front() == '"')) {
    // Only the same kind of quote closes the target. What follows it is dropped; if it is missing,
    // the target runs to the end.
    const std::size_t close = rest.find(rest.front(), 1);
    rest = rest.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
  }
  refresh.url = std::string(trim(rest));
  return refresh;
}

}  // namespace ui
