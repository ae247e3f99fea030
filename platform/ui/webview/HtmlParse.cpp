// libgumbo within a budget: its allocator counts, checks and, when the budget runs out, jumps back
// out of the parse, whose memory it then frees block by block.
#include "platform/ui/webview/HtmlParse.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/plat/threads/ThreadTime.h"
#include "platform/ui/core/config.h"

namespace ui {
namespace {

constexpr std::size_t kMaximumElements = UI_MAXIMUM_PAGE_ELEMENTS;
constexpr std::size_t kMaximumNesting = UI_MAXIMUM_PAGE_NESTING;
constexpr std::size_t kMaximumBytes = UI_MAXIMUM_PAGE_READING_BYTES;
constexpr double kMaximumSeconds = UI_MAXIMUM_PAGE_READING_SECONDS;
// The clock and the cancel flag are read once every this many allocations (libgumbo allocates at
// least once per tag, so the work between two checks stays small).
constexpr unsigned kCheckEvery = 64;

std::string sentence(const char* format, std::size_t limit) {
  char text[96];
  std::snprintf(text, sizeof text, format, limit);
  return text;
}

// Start tags as the tokenizer would see them ("<" and a letter): no fewer than the elements they
// open, so a page with more of them than the limit is refused before any parsing.
std::size_t startTags(std::string_view html) {
  std::size_t count = 0;
  for (std::size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at + 1)) {
    if (at + 1 < html.size()) {
      const char next = html[at + 1];
      count += (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z');
    }
  }
  return count;
}

}  // namespace

// Every block libgumbo takes, linked behind a header, so that an abandoned parse frees them all.
struct HtmlParse::Arena {
  struct Block {
    Block* previous;
    Block* next;
    std::size_t size;
  };
  static constexpr std::size_t kHeader =
      (sizeof(Block) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);

  Block* newest = nullptr;
  std::size_t liveBytes = 0;
  unsigned allocations = 0;
  double deadline = 0;
  const std::atomic<bool>* cancelled = nullptr;
  std::jmp_buf jump;
  const char* exceeded = nullptr;  // why the parse was abandoned

  ~Arena() { freeAll(); }

  void freeAll() {
    while (newest != nullptr) {
      Block* block = newest;
      newest = block->previous;
      std::free(block);
    }
    liveBytes = 0;
  }

  // No object with a destructor may be alive in these two when they jump.
  [[noreturn]] void abandon(const char* reason) {
    exceeded = reason;
    std::longjmp(jump, 1);
  }

  static void* allocate(void* userdata, std::size_t size) {
    Arena& arena = *static_cast<Arena*>(userdata);
    if (++arena.allocations % kCheckEvery == 0) {
      if (arena.cancelled != nullptr && arena.cancelled->load(std::memory_order_relaxed)) {
        arena.abandon("The page was not read to its end.");
      }
      if (plat::threadCpuSeconds() > arena.deadline) arena.abandon("The page takes too long to read.");
    }
    if (size > kMaximumBytes - arena.liveBytes) arena.abandon("The page takes too much memory to read.");
    auto* block = static_cast<Block*>(std::malloc(kHeader + size));
    if (block == nullptr) arena.abandon("The page takes too much memory to read.");
    *block = Block{arena.newest, nullptr, size};
    if (arena.newest != nullptr) arena.newest->next = block;
    arena.newest = block;
    arena.liveBytes += size;
    return reinterpret_cast<char*>(block) + kHeader;
  }

  static void deallocate(void* userdata, void* pointer) {
    if (pointer == nullptr) return;
    Arena& arena = *static_cast<Arena*>(userdata);
    auto* block = reinterpret_cast<Block*>(static_cast<char*>(pointer) - kHeader);
    if (block->previous != nullptr) block->previous->next = block->next;
    if (block->next != nullptr) {
      block->next->previous = block->previous;
    } else {
      arena.newest = block->previous;
    }
    arena.liveBytes -= block->size;
    std::free(block);
  }
};

HtmlParse::HtmlParse(std::string_view html, const std::atomic<bool>* cancelled)
    : arena_(std::make_unique<Arena>()), options_(kGumboDefaultOptions) {
  options_.allocator = &Arena::allocate;
  options_.deallocator = &Arena::deallocate;
  options_.userdata = arena_.get();
  options_.max_errors = 0;
  arena_->cancelled = cancelled;
  if (startTags(html) > kMaximumElements) {
    refusal_ = sentence("The page has more than %zu elements.", kMaximumElements);
    return;
  }
  parse(html);
  if (output_ != nullptr) measure();
}

HtmlParse::~HtmlParse() {
  if (output_ != nullptr) gumbo_destroy_output(&options_, output_);
}

void HtmlParse::parse(std::string_view html) {
  arena_->deadline = plat::threadCpuSeconds() + kMaximumSeconds;
  if (setjmp(arena_->jump) != 0) {
    arena_->freeAll();
    refusal_ = arena_->exceeded;
    return;
  }
  output_ = gumbo_parse_with_options(&options_, html.data(), html.size());
}

const GumboNode* HtmlParse::root() const {
  return output_ != nullptr && refusal_.empty() ? output_->root : nullptr;
}

void HtmlParse::measure() {
  // Depth first with a stack of child positions: the tree may be as deep as it is large.
  std::vector<std::pair<const GumboNode*, unsigned>> stack{{output_->root, 0}};
  std::size_t elements = 1;
  while (!stack.empty()) {
    auto& [node, next] = stack.back();
    if (next >= node->v.element.children.length) {
      stack.pop_back();
      continue;
    }
    const auto* child = static_cast<const GumboNode*>(node->v.element.children.data[next++]);
    if (child->type != GUMBO_NODE_ELEMENT && child->type != GUMBO_NODE_TEMPLATE) continue;
    if (++elements > kMaximumElements) {
      refusal_ = sentence("The page has more than %zu elements.", kMaximumElements);
      return;
    }
    if (stack.size() + 1 > kMaximumNesting) {
      refusal_ = sentence("The page nests deeper than %zu elements.", kMaximumNesting);
      return;
    }
    stack.emplace_back(child, 0);
  }
}

}  // namespace ui
