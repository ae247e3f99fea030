// PageCheckCases: small windows for the page check's own tests, each showing one cosmetic fault and
// once without it. The pictures, labels, rows and scrolling content the cases are built of; the
// check run over a 320 by 480 window holding one; and the expectation every case meets: the finding
// names the fault, and the window without it gives no finding of that kind. Main thread.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/View.h"

namespace page_check_cases {

using Rgba = std::array<std::uint8_t, 4>;

// A generated badge picture, 40 points square: a rounded panel (clear corners; with a dark border
// of 2 points when `bordered`, as a button's) with a white mark outlined in black whose outline spans
// the columns [left, right].
ns::Ref<ui::Image> badgePicture(int left, int right, bool bordered = false);
// A light panel `width` by `height` points: rounded ends of 12 points, clear corners, as a segment's
// or a row's background draws it.
ns::Ref<ui::Image> panelPicture(int width, int height);
// An image view 40 points square at `at` showing the picture.
ns::Ref<ui::ImageView> pictureView(ns::Ref<ui::Image> image, ui::Point at);
// A label in bold 15-point white on no background.
ns::Ref<ui::Label> label(const std::string& text, ui::Rect frame);
// The same in dark grey, for a light panel.
ns::Ref<ui::Label> darkLabel(const std::string& text, ui::Rect frame);
// Content 300 points wide that scrolls up and down only, holding the view.
ns::Ref<ui::View> scrollingContent(ns::Ref<ui::View> view);
// A row across such content, holding the view (in the row's own points).
ns::Ref<ui::View> rowHolding(ns::Ref<ui::View> view, double height = 54);

struct Case {
  const char* fault;
  // What the finding says.
  const char* says;
  std::function<ns::Ref<ui::View>()> withFault;
  std::function<ns::Ref<ui::View>()> without;
};

// The check's findings for a window holding the content over a dark background.
std::vector<std::string> findingsFor(const ns::Ref<ui::View>& content);
bool anySays(const std::vector<std::string>& findings, const std::string& words);
// The findings, a line each, for a failure's message.
std::string joined(const std::vector<std::string>& findings);
// Expects each case's finding with its fault and none of that kind without it.
void expectEachFoundOnlyWithItsFault(std::span<const Case> cases);

}  // namespace page_check_cases
