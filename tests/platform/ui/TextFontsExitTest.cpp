// Pango matches and sorts each font new to it on threads of its own, which read the font map and
// release their work into it whenever they finish. A process that has just laid out text exits while
// such a sort is still running: its exit must not tear the font map down under that thread (which
// crashed a test process at exit now and then, on memory freed and reused under the thread).
//
// This executable makes that moment certain by defining two of the libraries' functions itself (an
// executable's definitions come before a shared library's): while a child holds font sorts back, a
// sort waits, and tearing a font map down with a sort still waiting ends the child.
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <pango/pangofc-fontmap.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/ui/text/TextDrawing.h"

namespace {

std::atomic<bool> holdSorts{false};
std::atomic<int> sortsWaiting{0};

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" FcFontSet* FcFontSetSort(FcConfig* config, FcFontSet** sets, int count, FcPattern* pattern,
                                    FcBool trim, FcCharSet** coverage, FcResult* result) {
  using Sort = FcFontSet* (*)(FcConfig*, FcFontSet**, int, FcPattern*, FcBool, FcCharSet**, FcResult*);
  static const Sort sort = next<Sort>("FcFontSetSort");
  if (holdSorts) {
    // Long enough for the child to exit; bounded, should the child need the sort after all.
    ++sortsWaiting;
    std::this_thread::sleep_for(std::chrono::seconds(5));
    --sortsWaiting;
  }
  return sort(config, sets, count, pattern, trim, coverage, result);
}

extern "C" void pango_fc_font_map_shutdown(PangoFcFontMap* fontMap) {
  using Shutdown = void (*)(PangoFcFontMap*);
  static const Shutdown shutdown = next<Shutdown>("pango_fc_font_map_shutdown");
  if (sortsWaiting > 0) {
    std::fprintf(stderr, "the font map is torn down while %d font sorts still run\n", sortsWaiting.load());
    std::_Exit(3);
  }
  shutdown(fontMap);
}

namespace {

TEST(UiTextFonts, AProcessExitsWhileFontsAreStillBeingSorted) {
  // The child starts afresh rather than as a fork of this process and its threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        holdSorts = true;
        // Fonts this process has not laid out yet: each starts a sort of its own.
        for (int size = 31; size < 35; ++size) ui::sizeWithFont("Leaderboards", ui::Font::systemFont(size));
        for (int waited = 0; sortsWaiting == 0 && waited < 5000; ++waited) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // With no sort waiting the exit below would prove nothing.
        if (sortsWaiting == 0) {
          std::fprintf(stderr, "no font sort waited\n");
          std::_Exit(4);
        }
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
