// ui::HtmlParse: libgumbo's tree of a page, parsed within bounds, or the reason it was refused.
// libgumbo has no limits of its own: its work grows with the number of elements times their nesting,
// and some shapes make it clone elements without end, so the parse runs within a budget kept by its
// allocator (memory, CPU time of the reading thread, a cancel flag): when the budget runs out the
// parse is abandoned and everything it took is freed. The tree is then measured as the parser built
// it: more elements than UI_MAXIMUM_PAGE_ELEMENTS, or nesting deeper than UI_MAXIMUM_PAGE_NESTING,
// refuse the page. A page with more start tags than the element limit is refused before parsing.
// Parse errors are not recorded (libgumbo copies its whole stack of open elements into each one).
// Owns the tree; any one thread.
#pragma once

#include <gumbo.h>

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

namespace ui {

class HtmlParse {
 public:
  // Parses the bytes, which must outlive the tree. `cancelled`, when given, stops the parse as soon
  // as it reads true (refused as cancelled).
  HtmlParse(std::string_view html, const std::atomic<bool>* cancelled);
  ~HtmlParse();
  HtmlParse(const HtmlParse&) = delete;
  HtmlParse& operator=(const HtmlParse&) = delete;

  // The root element (html); null when refused.
  const GumboNode* root() const;
  // Why the page was refused, for people ("The page nests deeper than 1000 elements."); empty when
  // parsed.
  const std::string& refusal() const { return refusal_; }

 private:
  struct Arena;

  void parse(std::string_view html);
  // Refuses the parsed tree when it is larger or deeper than the limits.
  void measure();

  std::unique_ptr<Arena> arena_;
  GumboOptions options_;
  GumboOutput* output_ = nullptr;
  std::string refusal_;
};

}  // namespace ui
