// Fuzzes reading web pages (libgumbo's tree, within the reading budget, into title, body attributes,
// paragraphs, links and the meta refresh). Besides memory errors and hangs it checks what readers of
// the document rely on: paragraphs are trimmed and never empty, a paragraph marked as a link has that
// link's text, a refresh never waits a negative time, a refused page is empty and says why, reading
// is deterministic, and no page takes longer than the time bound (the budget plus the walk).

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/plat/threads/ThreadTime.h"
#include "platform/ui/core/config.h"
#include "platform/ui/webview/HtmlDocument.h"

namespace {

// CPU seconds one reading may take: the parse's budget, and as long again for the rest.
constexpr double kTimeBound = 2 * UI_MAXIMUM_PAGE_READING_SECONDS;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view html(reinterpret_cast<const char*>(data), size);
  const double start = plat::threadCpuSeconds();
  const ui::HtmlDocument page = ui::HtmlDocument::read(html);
  if (plat::threadCpuSeconds() - start > kTimeBound) std::abort();
  if (!page.refusal().empty() &&
      (!page.paragraphs().empty() || !page.links().empty() || !page.title().empty())) {
    std::abort();
  }
  for (const ui::HtmlParagraph& paragraph : page.paragraphs()) {
    if (paragraph.text.empty() || isSpace(paragraph.text.front()) || isSpace(paragraph.text.back()))
      std::abort();
    if (paragraph.href.empty()) continue;
    bool found = false;
    for (const ui::HtmlLink& link : page.links())
      found = found || (link.href == paragraph.href && link.text == paragraph.text);
    if (!found) std::abort();
  }
  if (page.refresh() && !(page.refresh()->seconds >= 0)) std::abort();
  if (const std::optional<ui::HtmlRefresh> refresh = ui::parseRefreshContent(html)) {
    if (!(refresh->seconds >= 0)) std::abort();
  }
  // Reading again gives the same page, unless the first reading ran out of time (which depends on
  // the machine's load).
  if (page.refusal() == "The page takes too long to read.") return 0;
  const ui::HtmlDocument again = ui::HtmlDocument::read(html);
  if (again.refusal() == "The page takes too long to read.") return 0;
  if (again.title() != page.title() || again.paragraphs() != page.paragraphs() ||
      again.links() != page.links() || again.bodyAttributes() != page.bodyAttributes() ||
      again.refusal() != page.refusal()) {
    std::abort();
  }
  return 0;
}
