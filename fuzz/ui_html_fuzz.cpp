// Fuzzes reading web pages (libgumbo's tree into title, body attributes, paragraphs, links and the
// meta refresh). Besides memory errors and hangs it checks what readers of the document rely on:
// paragraphs are trimmed and never empty, a paragraph marked as a link has that link's text, a
// refresh never waits a negative time, and reading is deterministic.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ui/HtmlDocument.h"

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view html(reinterpret_cast<const char*>(data), size);
  const ui::HtmlDocument page = ui::HtmlDocument::read(html);
  for (const ui::HtmlParagraph& paragraph : page.paragraphs()) {
    if (paragraph.text.empty() || isSpace(paragraph.text.front()) || isSpace(paragraph.text.back())) std::abort();
    if (paragraph.href.empty()) continue;
    bool found = false;
    for (const ui::HtmlLink& link : page.links()) found = found || (link.href == paragraph.href && link.text == paragraph.text);
    if (!found) std::abort();
  }
  if (page.refresh() && !(page.refresh()->seconds >= 0)) std::abort();
  if (const std::optional<ui::HtmlRefresh> refresh = ui::parseRefreshContent(html)) {
    if (!(refresh->seconds >= 0)) std::abort();
  }
  const ui::HtmlDocument again = ui::HtmlDocument::read(html);
  if (again.title() != page.title() || again.paragraphs() != page.paragraphs() || again.links() != page.links() ||
      again.bodyAttributes() != page.bodyAttributes()) {
    std::abort();
  }
  return 0;
}
