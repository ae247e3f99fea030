// ui::HtmlDocument: what the web view takes from a page, read by libgumbo's HTML5 parser: the title,
// the body's attributes, the text in paragraphs (each block element starts one; a paragraph made of
// one link is marked as that link), every link with its text, and a meta refresh. Images, styles
// and scripts are left out. Reading never fails: any bytes give a document (an empty one at worst);
// a page nested more than UI_MAXIMUM_PAGE_NESTING elements deep is read up to the element that goes
// deeper (logged).
// Value type; any thread.
#pragma once

#include <atomic>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct HtmlLink {
  std::string href;
  std::string text;
  bool operator==(const HtmlLink&) const = default;
};

struct HtmlParagraph {
  std::string text;
  // The link this paragraph is, when it is nothing else; empty otherwise.
  std::string href;
  bool operator==(const HtmlParagraph&) const = default;
};

// <meta http-equiv="refresh" content="SECONDS; url=TARGET">.
struct HtmlRefresh {
  double seconds = 0;
  // The target as written; empty for a refresh of the page itself.
  std::string url;
  bool operator==(const HtmlRefresh&) const = default;
};

class HtmlDocument {
 public:
  // Reads the page (UTF-8, or any bytes: the parser replaces what is not). `cancelled`, when given,
  // stops the reading as soon as it reads true.
  static HtmlDocument read(std::string_view html, const std::atomic<bool>* cancelled = nullptr);

  // Why the page was refused, for people; empty when it was read.
  const std::string& refusal() const { return refusal_; }

  const std::string& title() const { return title_; }
  // The body's attributes by lower-case name.
  const std::map<std::string, std::string>& bodyAttributes() const { return bodyAttributes_; }
  // The body attribute's value; nothing when the body has no such attribute.
  std::optional<std::string> bodyAttribute(const std::string& name) const;
  const std::vector<HtmlParagraph>& paragraphs() const { return paragraphs_; }
  const std::vector<HtmlLink>& links() const { return links_; }
  // The first meta refresh whose content reads as one; nothing when there is none.
  const std::optional<HtmlRefresh>& refresh() const { return refresh_; }

  // The body's attributes may change after reading (the page script sets them).
  void setBodyAttribute(const std::string& name, std::string value) {
    bodyAttributes_[name] = std::move(value);
  }
  void removeBodyAttribute(const std::string& name) { bodyAttributes_.erase(name); }

 private:
  friend class HtmlReader;

  std::string title_;
  std::map<std::string, std::string> bodyAttributes_;
  std::vector<HtmlParagraph> paragraphs_;
  std::vector<HtmlLink> links_;
  std::optional<HtmlRefresh> refresh_;
  std::string refusal_;
};

// The refresh a meta tag's content gives ("5", "0;url=x", "2; URL='x'"); nothing when it does not
// start with a number of seconds.
std::optional<HtmlRefresh> parseRefreshContent(std::string_view content);

}  // namespace ui
