// One function per fault of a picture: too large, words over its rim, a lone letter, a background
// in pieces, an empty bubble.
#include "tests/game/bridge/standin/pagecheck/PictureRules.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>

#include "platform/ui/controls/Button.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/images/ZDImageView.h"
#include "tests/game/bridge/standin/pagecheck/DrawnEdges.h"

namespace page_check {
namespace {

// A picture drawn at its own size must fit its view.
void checkPictureSizes(const ShownPage& page, std::vector<std::string>& findings) {
  for (const Shown& item : page.views()) {
    if (item.visible.isEmpty() || !page.counts(item)) continue;
    ns::Ref<ui::Image> image;
    bool scaled = false;
    if (auto* picture = dynamic_cast<ZDImageView*>(item.view)) {
      image = picture->image();
      scaled = picture->shouldScaleImageToFillRect();
    } else if (auto* view = dynamic_cast<ui::ImageView*>(item.view)) {
      image = view->image();
      const ui::ContentMode mode = view->contentMode();
      scaled = mode == ui::ContentMode::ScaleToFill || mode == ui::ContentMode::ScaleAspectFit ||
               mode == ui::ContentMode::ScaleAspectFill || mode == ui::ContentMode::Redraw;
    }
    if (!image || scaled) continue;
    const ui::Rect bounds = item.view->bounds();
    if (image->size().width > bounds.size.width + 1 || image->size().height > bounds.size.height + 1)
      findings.push_back("the picture " + image->name() + " is larger than " + describe(*item.view));
  }
}

// A badge's words or pictogram keep inside its rim.
void checkPictureWords(const ShownPage& page, std::vector<std::string>& findings) {
  for (const ShownPicture& picture : page.pictures()) {
    if (!page.counts(*picture.shown) || !page.ink(picture).overEdge) continue;
    findings.push_back("the words of the picture " + picture.image->name() + " run over its edge in " +
                       describe(*picture.shown->view));
  }
}

// The dashboard's generated pictures whose only content is one letter (the `text=` setting of the
// pictures' sources), by file name without its extension.
std::set<std::string> letterPictures() {
  std::set<std::string> names;
  std::ifstream sources(std::filesystem::path(TEST_SOURCE_DIR) / "assets/bundle/dashboard.images");
  static const std::regex letter("^[a-z]+ (\\S+) .*\\btext=[A-Za-z](\\s.*)?$");
  std::smatch match;
  for (std::string line; std::getline(sources, line);) {
    if (std::regex_match(line, match, letter)) names.insert(match[1]);
  }
  return names;
}

// A row's icon is a drawing: a lone letter in a panel names nothing a player can recognise. An icon
// of at least this size says what the row is with a drawing, not with a letter.
void checkLetterIcons(const ShownPage& page, std::vector<std::string>& findings) {
  constexpr double kRowIconSide = 24;
  const std::set<std::string> letters = letterPictures();
  for (const ShownPicture& picture : page.pictures()) {
    const ui::Size size = picture.drawn.size;
    if (picture.shown->row == nullptr || !page.counts(*picture.shown) ||
        std::min(size.width, size.height) < kRowIconSide ||
        !letters.contains(std::filesystem::path(picture.image->name()).stem().string()))
      continue;
    findings.push_back("the icon " + picture.image->name() + " of a row is a lone letter in " +
                       describe(*picture.shown->view));
  }
}

// A button's background shows as one piece: no step in its top or bottom edge.
void checkButtonPieces(const ShownPage& page, std::vector<std::string>& findings) {
  for (const ShownPicture& picture : page.pictures()) {
    const auto* button = dynamic_cast<const ui::Button*>(picture.shown->view);
    if (button == nullptr || !page.counts(*picture.shown) ||
        picture.image != button->backgroundImageForState(button->state()))
      continue;
    if (const std::optional<std::string> edge = steppedEdge(picture.image, picture.drawn.size))
      findings.push_back("the background of " + describe(*button) + " is drawn in pieces: its " + *edge +
                         " edge steps");
  }
}

bool filledInTheMiddle(const ui::Image& image) {
  const int width = static_cast<int>(image.size().width);
  const int height = static_cast<int>(image.size().height);
  return pixelAt(image, width / 2, height / 2)[3] >= 128;
}

// A bubble (a picture stretched by its caps, filled, not a frame) with an empty label on it reads
// as a message that failed to load: it shows a text or does not show.
void checkEmptyBubbles(const ShownPage& page, std::vector<std::string>& findings) {
  for (const ShownPicture& picture : page.pictures()) {
    const ui::Image& image = *picture.image;
    if (dynamic_cast<ui::ImageView*>(picture.shown->view) == nullptr || !page.counts(*picture.shown) ||
        (image.leftCapWidth() <= 0 && image.topCapHeight() <= 0) || !filledInTheMiddle(image))
      continue;
    const auto on = [&](const Shown& item) {
      return &item > picture.shown && picture.drawn.contains(item.screen.center());
    };
    const bool holdsText =
        std::any_of(page.texts().begin(), page.texts().end(), [&](const Text& text) { return on(*text.shown); });
    const bool emptyLabel = std::any_of(page.views().begin(), page.views().end(), [&](const Shown& item) {
      const auto* label = dynamic_cast<const ui::Label*>(item.view);
      return label != nullptr && label->text().empty() && on(item);
    });
    if (emptyLabel && !holdsText)
      findings.push_back("the bubble " + image.name() + " in " + describe(*picture.shown->view) + " holds no text");
  }
}

}  // namespace

void checkPictures(const ShownPage& page, std::vector<std::string>& findings) {
  checkPictureSizes(page, findings);
  checkPictureWords(page, findings);
  checkLetterIcons(page, findings);
  checkButtonPieces(page, findings);
  checkEmptyBubbles(page, findings);
}

}  // namespace page_check
