// The dashboard page check: the tree walked once into what shows, then one function per rule.
#include "tests/game/bridge/standin/pagecheck/DashboardPageCheck.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>

#include "platform/ui/alerts/AlertOverlay.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/SegmentedControl.h"
#include "platform/ui/controls/Switch.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/tables/TableView.h"
#include "platform/ui/tables/TableViewCell.h"
#include "platform/ui/text/KeyboardView.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextDrawing.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/NavigationBar.h"
#include "platform/ui/views/NavigationItem.h"
#include "platform/ui/views/ScrollView.h"
#include "platform/ui/webview/WebView.h"
#include "social/dashboard/banners/ZDTickerView.h"
#include "social/dashboard/controls/ZDBadgeView.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/dashboard/tables/ZDTableCellBackgroundView.h"
#include "social/dashboard/tabs/ZDSegmentedView.h"
#include "social/dashboard/tabs/ZDTabBar.h"
#include "social/dashboard/tabs/ZDTabBarController.h"
#include "tests/game/bridge/standin/pagecheck/DrawnEdges.h"

namespace page_check {
namespace {

// How near a text may come to another text or a control.
constexpr double kTextGap = 2;
constexpr double kMinimumContrast = 3;

std::string className(const ui::View& view) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(view).name(), nullptr, nullptr, &status),
                                             std::free);
  return status == 0 ? name.get() : typeid(view).name();
}

std::string describe(const ui::View& view, const ui::Rect& screen) {
  char text[160];
  std::snprintf(text, sizeof text, "%s (%g, %g, %g, %g)", className(view).c_str(), screen.origin.x, screen.origin.y,
                screen.size.width, screen.size.height);
  return text;
}

bool within(const ui::Rect& inner, const ui::Rect& outer) {
  constexpr double kSlack = 0.5;
  return inner.minX() >= outer.minX() - kSlack && inner.maxX() <= outer.maxX() + kSlack &&
         inner.minY() >= outer.minY() - kSlack && inner.maxY() <= outer.maxY() + kSlack;
}

double area(const ui::Rect& rect) { return rect.isEmpty() ? 0 : rect.size.width * rect.size.height; }

bool meets(const ui::Rect& a, const ui::Rect& b) { return area(a.intersection(b)) > 1; }

// A view as it shows at rest.
struct Shown {
  ui::View* view = nullptr;
  ui::Rect screen;        // its bounds on the screen
  ui::Rect visible;       // what of it the clipping views and the screen let show
  ui::View* clipper = nullptr;  // the nearest view that clips it
  bool scrolling = false;       // the nearest clipping view scrolls
  bool parked = false;
  ui::TableViewCell* row = nullptr;
  bool inAlert = false;
  bool touchable = false;
  double alpha = 1;
};

// A text as it is drawn.
struct Text {
  const Shown* shown = nullptr;
  std::string text;
  ui::Rect drawn;  // on the screen
  ui::Colour colour;
  ui::Font font;           // as set, before any shrinking to fit
  double room = 0;         // the width of its one line
  bool cut = false;        // does not fit its view
  bool ellipsis = false;   // cut short with an ellipsis
  bool placeholder = false;
};

// What a view hands down to its subviews.
struct Inherited {
  ui::Rect clip;
  ui::View* clipper = nullptr;
  bool scrolling = false;
  bool parked = false;
  ui::TableViewCell* row = nullptr;
  bool inAlert = false;
  bool touchable = true;
  double alpha = 1;
};

struct Walker {
  const Options& options;
  std::vector<Shown> shown;

  void walk(ui::View& view, const Inherited& from) {
    if (view.isHidden() || from.alpha * view.alpha() <= 0.01) return;
    Shown item;
    item.view = &view;
    item.alpha = from.alpha * view.alpha();
    item.screen = view.convertRectToView(view.bounds(), nullptr);
    item.visible = item.screen.intersection(from.clip);
    item.clipper = from.clipper;
    item.scrolling = from.scrolling;
    item.parked = from.parked || options.parked.contains(className(view));
    item.touchable = from.touchable && view.isUserInteractionEnabled();
    item.row = from.row;
    item.inAlert = from.inAlert;
    if (auto* cell = dynamic_cast<ui::TableViewCell*>(&view)) item.row = cell;
    if (dynamic_cast<ui::AlertOverlay*>(&view) != nullptr) item.inAlert = true;
    shown.push_back(item);
    Inherited down{from.clip, from.clipper, from.scrolling, item.parked, item.row, item.inAlert, item.touchable,
                   item.alpha};
    const bool scrolls = dynamic_cast<ui::ScrollView*>(&view) != nullptr;
    if (view.clipsToBounds() || scrolls) {
      down.clip = item.visible;
      down.clipper = &view;
      down.scrolling = scrolls;
    }
    for (const ns::Ref<ui::View>& subview : std::vector<ns::Ref<ui::View>>(view.subviews())) walk(*subview, down);
  }
};

bool hasPicture(const ui::View& view) {
  if (const auto* image = dynamic_cast<const ui::ImageView*>(&view)) return image->image() != nullptr;
  if (const auto* picture = dynamic_cast<const ZDImageView*>(&view)) return picture->image() != nullptr;
  return false;
}

bool isControl(const ui::View& view) { return dynamic_cast<const ui::Control*>(&view) != nullptr; }

// A control that answers a touch: one with an action, or one that changes itself when touched.
bool isTouchableControl(const Shown& item) {
  const auto* control = dynamic_cast<const ui::Control*>(item.view);
  if (control == nullptr || !control->isEnabled() || !item.touchable || item.visible.isEmpty()) return false;
  return control->allControlEvents() != 0 || dynamic_cast<const ui::TextField*>(control) != nullptr ||
         dynamic_cast<const ui::Switch*>(control) != nullptr ||
         dynamic_cast<const ui::SegmentedControl*>(control) != nullptr;
}

bool isAncestor(const ui::View* ancestor, const ui::View* view) {
  for (const ui::View* at = view; at != nullptr; at = at->superview())
    if (at == ancestor) return true;
  return false;
}

bool related(const ui::View* a, const ui::View* b) { return isAncestor(a, b) || isAncestor(b, a); }

const ZDTabBar* tabBarOf(const ui::View* view) {
  for (const ui::View* at = view; at != nullptr; at = at->superview())
    if (const auto* bar = dynamic_cast<const ZDTabBar*>(at)) return bar;
  return nullptr;
}

// The items of one tab strip are one control: overlapping strips share their edges by design.
bool sameTabStrip(const ui::View* a, const ui::View* b) {
  const ZDTabBar* bar = tabBarOf(a);
  return bar != nullptr && bar == tabBarOf(b);
}

ui::Rect aligned(const ui::Rect& area, double width, ui::TextAlignment alignment) {
  double x = area.origin.x;
  if (alignment == ui::TextAlignment::Center) x += (area.size.width - width) / 2;
  if (alignment == ui::TextAlignment::Right) x += area.size.width - width;
  return ui::Rect::make(x, area.origin.y, width, area.size.height);
}

bool truncates(ui::LineBreakMode mode) {
  return mode == ui::LineBreakMode::HeadTruncation || mode == ui::LineBreakMode::TailTruncation ||
         mode == ui::LineBreakMode::MiddleTruncation;
}

std::optional<Text> labelText(const Shown& item, ui::Label& label) {
  if (label.text().empty()) return std::nullopt;
  Text text;
  text.shown = &item;
  text.text = label.text();
  const ui::Rect bounds = label.bounds();
  const ui::Font font = label.fittedFont();
  const ui::Rect used = label.textRectForBounds(bounds, label.numberOfLines());
  const ui::Rect area = ui::Rect::make(bounds.origin.x,
                                       bounds.origin.y + std::floor((bounds.size.height - used.size.height) / 2),
                                       bounds.size.width, used.size.height);
  text.drawn = label.convertRectToView(aligned(area, used.size.width, label.textAlignment()), nullptr);
  if (label.numberOfLines() == 1) {
    text.cut = ui::sizeWithFont(label.text(), font).width > bounds.size.width + 0.5;
  } else {
    double available = bounds.size.height;
    if (label.numberOfLines() > 1)
      available = std::min(available, ui::sizeWithFont("X", font).height * label.numberOfLines());
    const ui::Size whole =
        ui::sizeWithFont(label.text(), font, ui::Size{bounds.size.width, 1e9}, ui::LineBreakMode::WordWrap);
    text.cut = whole.height > available + 0.5;
  }
  text.ellipsis = text.cut && truncates(label.lineBreakMode());
  text.colour = label.textColour();
  text.font = label.font();
  text.room = bounds.size.width;
  return text;
}

// The font a button draws its title in: its title label's, shrunk to the room the way a label
// that shrinks its text to fit does.
ui::Font buttonTitleFont(ui::Button& button, const std::string& title, double room) {
  ui::Label& own = button.titleLabel();
  if (!own.adjustsFontSizeToFitWidth()) return own.font();
  auto fitted = ns::make<ui::Label>(ui::Rect{{0, 0}, {room, 1}});
  fitted->setFont(own.font());
  fitted->setText(title);
  fitted->setAdjustsFontSizeToFitWidth(true);
  fitted->setMinimumFontSize(own.minimumFontSize());
  return fitted->fittedFont();
}

std::optional<Text> buttonText(const Shown& item, ui::Button& button) {
  const std::string title = button.titleForState(button.state()).value_or("");
  if (title.empty()) return std::nullopt;
  Text text;
  text.shown = &item;
  text.text = title;
  const ui::Rect content = button.contentEdgeInsets().inset(button.bounds());
  const ns::Ref<ui::Image> image = button.imageForState(button.state());
  const double imageWidth = image ? image->size().width : 0;
  const double room = std::max(0.0, content.size.width - imageWidth);
  const ui::Font font = buttonTitleFont(button, title, room);
  const ui::Size size = ui::sizeWithFont(title, font, room, ui::LineBreakMode::TailTruncation);
  const ui::EdgeInsets insets = button.titleEdgeInsets();
  const double left = content.origin.x + std::floor((content.size.width - imageWidth - size.width) / 2);
  const ui::Rect drawn =
      ui::Rect::make(left + imageWidth + (insets.left - insets.right) / 2,
                     content.origin.y + std::floor((content.size.height - size.height) / 2) + (insets.top - insets.bottom) / 2,
                     size.width, size.height);
  text.drawn = button.convertRectToView(drawn, nullptr);
  text.cut = ui::sizeWithFont(title, font).width > room + 0.5;
  text.ellipsis = text.cut;
  text.colour = button.titleColourForState(button.state()).value_or(ui::Colour::white());
  text.font = button.titleLabel().font();
  text.room = room;
  return text;
}

std::optional<Text> fieldText(const Shown& item, ui::TextField& field) {
  const bool placeholder = field.text().empty();
  const std::string shown = placeholder ? field.placeholder() : field.displayedText();
  if (shown.empty()) return std::nullopt;
  Text text;
  text.shown = &item;
  text.text = shown;
  constexpr double kInset = 8;
  const ui::Rect area = field.bounds().insetBy(field.borderStyle() == ui::TextBorderStyle::None ? 0 : kInset, 0);
  const ui::Size size = ui::sizeWithFont(shown, field.font(), area.size.width, ui::LineBreakMode::TailTruncation);
  const ui::Rect line = ui::Rect::make(area.origin.x, area.origin.y + std::floor((area.size.height - size.height) / 2),
                                       area.size.width, size.height);
  text.drawn = field.convertRectToView(aligned(line, size.width, field.textAlignment()), nullptr);
  text.cut = ui::sizeWithFont(shown, field.font()).width > area.size.width + 0.5;
  text.ellipsis = text.cut;
  text.font = field.font();
  text.room = area.size.width;
  text.colour = placeholder ? ui::Colour::grey(0.7, 1) : field.textColour();
  text.placeholder = placeholder;
  return text;
}

std::optional<Text> textOf(const Shown& item) {
  if (auto* label = dynamic_cast<ui::Label*>(item.view)) return labelText(item, *label);
  if (auto* button = dynamic_cast<ui::Button*>(item.view)) return buttonText(item, *button);
  if (auto* field = dynamic_cast<ui::TextField*>(item.view)) return fieldText(item, *field);
  return std::nullopt;
}

// Texts shown that no rule of placement applies to: a text view's and a web page's.
std::vector<std::string> otherTexts(const Shown& item) {
  if (const auto* view = dynamic_cast<const ui::TextView*>(item.view)) return {view->text()};
  std::vector<std::string> texts;
  if (const auto* web = dynamic_cast<const ui::WebView*>(item.view)) {
    texts.push_back(web->document().title());
    for (const ui::HtmlParagraph& paragraph : web->document().paragraphs()) texts.push_back(paragraph.text);
  }
  return texts;
}

bool draws(const Shown& item, const std::optional<Text>& text) {
  const ui::Colour background = item.view->backgroundColour();
  return text || hasPicture(*item.view) || isControl(*item.view) || background.alpha > 0.01 ||
         background.space == ui::Colour::Space::Pattern || dynamic_cast<ui::ScrollView*>(item.view) != nullptr;
}

// Relative luminance of a colour (channels 0 to 1).
double luminance(double r, double g, double b) {
  const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// What lies behind the text: the median colour of the pixels of its rectangle farthest from the
// text's own colour (glyphs cover well under half of their rectangle).
std::optional<Rgb> backdrop(const Picture& picture, const ui::Rect& rect, const Rgb& ink) {
  std::vector<std::pair<double, Rgb>> pixels;
  const int left = std::max(0, static_cast<int>(std::floor(rect.minX())));
  const int right = std::min(picture.width, static_cast<int>(std::ceil(rect.maxX())));
  const int top = std::max(0, static_cast<int>(std::floor(rect.minY())));
  const int bottom = std::min(picture.height, static_cast<int>(std::ceil(rect.maxY())));
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const std::uint8_t* p = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
      const Rgb colour{p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
      const double distance = std::abs(colour.r - ink.r) + std::abs(colour.g - ink.g) + std::abs(colour.b - ink.b);
      pixels.emplace_back(distance, colour);
    }
  }
  if (pixels.size() < 4) return std::nullopt;
  std::sort(pixels.begin(), pixels.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  pixels.resize(std::max<std::size_t>(1, pixels.size() * 2 / 5));
  const auto median = [&](double Rgb::*channel) {
    std::vector<double> values;
    for (const auto& [distance, colour] : pixels) values.push_back(colour.*channel);
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
  };
  return Rgb{median(&Rgb::r), median(&Rgb::g), median(&Rgb::b)};
}

// A generated badge (a picture with clear corners: a rounded panel) writes its words or its
// pictogram in white over a dark outline; both must keep inside the panel's rim: 3 points, or an
// eighth of a small picture's shorter side (a 14-point icon's glyph has a point to spare). The
// panel's own dark border, with no white beside it, is no outline of words.
constexpr int kRim = 3;

struct Ink {
  bool badgeArt = false;
  bool overEdge = false;
  // The outline's pixels, in the picture's own pixels.
  std::vector<std::pair<int, int>> outline;
};

Ink inkOf(const ui::Image& image) {
  Ink ink;
  const int width = static_cast<int>(image.size().width);
  const int height = static_cast<int>(image.size().height);
  const std::vector<std::uint8_t>& rgba = image.rgba();
  if (width < 8 || height < 8 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return ink;
  const auto at = [&](int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; };
  const auto solid = [&](int x, int y) { return at(x, y)[3] >= 128; };
  // A panel: clear corners, solid across most of its middle row and over most of the picture (a
  // bare glyph, an arrow say, is not one).
  int across = 0;
  for (int x = 0; x < width; ++x) across += solid(x, height / 2) ? 1 : 0;
  int covered = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) covered += solid(x, y) ? 1 : 0;
  ink.badgeArt = !solid(0, 0) && !solid(width - 1, 0) && !solid(0, height - 1) &&
                 !solid(width - 1, height - 1) && across * 10 >= width * 6 &&
                 covered * 10 >= width * height * 6;
  if (!ink.badgeArt) return ink;
  // Where the panel is solid, row by row and column by column.
  std::vector<std::pair<int, int>> rows(height, {width, -1});
  std::vector<std::pair<int, int>> columns(width, {height, -1});
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!solid(x, y)) continue;
      rows[y] = {std::min(rows[y].first, x), std::max(rows[y].second, x)};
      columns[x] = {std::min(columns[x].first, y), std::max(columns[x].second, y)};
    }
  }
  const auto white = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const std::uint8_t* p = at(x, y);
    return p[3] >= 160 && std::min({p[0], p[1], p[2]}) >= 200;
  };
  const auto besideWhite = [&](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx)
        if (white(x + dx, y + dy)) return true;
    }
    return false;
  };
  const int rim = std::clamp(std::min(width, height) / 8, 1, kRim);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = at(x, y);
      if (p[3] < 160 || std::max({p[0], p[1], p[2]}) > 70 || !besideWhite(x, y)) continue;
      ink.outline.emplace_back(x, y);
      if (x < rows[y].first + rim || x > rows[y].second - rim || y < columns[x].first + rim ||
          y > columns[x].second - rim)
        ink.overEdge = true;
    }
  }
  return ink;
}

// A picture as it shows: where its pixels land on the screen.
struct ShownPicture {
  const Shown* shown = nullptr;
  ns::Ref<ui::Image> image;
  ui::Rect drawn;  // on the screen

  ui::Point onScreen(int x, int y) const {
    const ui::Size size = image->size();
    return ui::Point{drawn.origin.x + (x + 0.5) * drawn.size.width / size.width,
                     drawn.origin.y + (y + 0.5) * drawn.size.height / size.height};
  }
};

// Where a picture of its own size stands in the view's bounds by the content mode.
ui::Rect placed(const ui::Rect& bounds, ui::Size own, ui::ContentMode mode, bool stretched) {
  if (stretched || mode == ui::ContentMode::ScaleToFill || mode == ui::ContentMode::Redraw) return bounds;
  if (mode == ui::ContentMode::ScaleAspectFit || mode == ui::ContentMode::ScaleAspectFill) {
    const double wide = bounds.size.width / own.width;
    const double tall = bounds.size.height / own.height;
    const double scale =
        mode == ui::ContentMode::ScaleAspectFit ? std::min(wide, tall) : std::max(wide, tall);
    own = ui::Size{own.width * scale, own.height * scale};
  }
  double x = bounds.origin.x + (bounds.size.width - own.width) / 2;
  double y = bounds.origin.y + (bounds.size.height - own.height) / 2;
  switch (mode) {
    case ui::ContentMode::Left:
    case ui::ContentMode::TopLeft:
    case ui::ContentMode::BottomLeft:
      x = bounds.origin.x;
      break;
    case ui::ContentMode::Right:
    case ui::ContentMode::TopRight:
    case ui::ContentMode::BottomRight:
      x = bounds.maxX() - own.width;
      break;
    default:
      break;
  }
  switch (mode) {
    case ui::ContentMode::Top:
    case ui::ContentMode::TopLeft:
    case ui::ContentMode::TopRight:
      y = bounds.origin.y;
      break;
    case ui::ContentMode::Bottom:
    case ui::ContentMode::BottomLeft:
    case ui::ContentMode::BottomRight:
      y = bounds.maxY() - own.height;
      break;
    default:
      break;
  }
  return ui::Rect::make(x, y, own.width, own.height);
}

std::optional<ShownPicture> pictureOf(const Shown& item) {
  ns::Ref<ui::Image> image;
  ui::Rect inBounds;
  const ui::Rect bounds = item.view->bounds();
  if (auto* view = dynamic_cast<ui::ImageView*>(item.view)) {
    image = view->image();
    if (image) {
      const bool stretched = image->leftCapWidth() > 0 || image->topCapHeight() > 0;
      inBounds = placed(bounds, image->size(), view->contentMode(), stretched);
    }
  } else if (auto* picture = dynamic_cast<ZDImageView*>(item.view)) {
    image = picture->image();
    if (image)
      inBounds = picture->shouldScaleImageToFillRect()
                     ? bounds
                     : placed(bounds, image->size(), picture->contentMode(), false);
  } else if (auto* button = dynamic_cast<ui::Button*>(item.view)) {
    // A button's picture without a title stands at its own size in the middle; else its background.
    const ns::Ref<ui::Image> own = button->imageForState(button->state());
    if (own && button->titleForState(button->state()).value_or("").empty()) {
      image = own;
      inBounds =
          placed(button->contentEdgeInsets().inset(bounds), own->size(), ui::ContentMode::Center, false);
    } else {
      image = button->backgroundImageForState(button->state());
      inBounds = bounds;
    }
  }
  if (!image || !image->hasPixels() || inBounds.isEmpty()) return std::nullopt;
  return ShownPicture{&item, image, item.view->convertRectToView(inBounds, nullptr)};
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

std::string stem(const std::string& name) { return std::filesystem::path(name).stem().string(); }

// A row's icon of at least this size says what the row is with a drawing, not with a letter.
constexpr double kRowIconSide = 24;

class Rules {
 public:
  Rules(const std::vector<Shown>& shown, const Picture& picture, const std::vector<std::string>& errorBodies,
        const Options& options)
      : shown_(shown), picture_(picture), errorBodies_(errorBodies), options_(options) {
    for (const Shown& item : shown_) {
      if (item.visible.isEmpty()) continue;
      std::optional<Text> text = textOf(item);
      if (text) texts_.push_back(*text);
      if (std::optional<ShownPicture> picture = pictureOf(item)) pictures_.push_back(*picture);
      if (dynamic_cast<ui::AlertOverlay*>(item.view) != nullptr) alertUp_ = true;
    }
  }

  std::vector<std::string> run() {
    placement();
    fitting();
    pictures();
    pictureWords();
    letterIcons();
    buttonPieces();
    segmentNames();
    rowPanels();
    hangingPictures();
    emptyBubbles();
    spacing();
    controls();
    badges();
    contrast();
    rawTexts();
    rows();
    titles();
    holes();
    alert();
    return findings_;
  }

 private:
  void add(std::string finding) { findings_.push_back(std::move(finding)); }

  // While an alert is up only what it shows counts; the page lies under its shade.
  bool counts(const Shown& item) const { return !alertUp_ || item.inAlert; }

  void placement() {
    const ui::Rect screen = ui::Rect::make(0, 0, picture_.width, picture_.height);
    std::vector<const Shown*> bars;
    for (const Shown& item : shown_) {
      const bool tabs = dynamic_cast<ZDTabBar*>(item.view) != nullptr &&
                        dynamic_cast<ZDTabBarContainer*>(item.view->superview()) != nullptr;
      if (tabs || dynamic_cast<ZDTickerView*>(item.view) != nullptr) bars.push_back(&item);
    }
    for (const Shown& item : shown_) {
      if (item.parked || item.visible.isEmpty() || !draws(item, textOf(item)) || !counts(item)) continue;
      const std::string name = describe(*item.view, item.screen);
      const ui::Rect clip =
          item.clipper != nullptr ? item.clipper->convertRectToView(item.clipper->bounds(), nullptr) : screen;
      if (!within(item.screen, screen)) {
        add(name + " reaches past the screen");
      } else if (item.clipper != nullptr && !item.scrolling && !within(item.screen, item.visible)) {
        add(name + " is cut by " + describe(*item.clipper, clip));
      } else if (item.scrolling && !scrollsSideways(*item.clipper)) {
        const std::optional<ui::Rect> drawn = drawnAcross(item);
        if (drawn && (drawn->minX() < clip.minX() - 0.5 || drawn->maxX() > clip.maxX() + 0.5))
          add(name + " is cut at the side of " + describe(*item.clipper, clip));
      }
      if (item.scrolling || isBadge(item) || !isOnPage(item)) continue;
      for (const Shown* bar : bars) {
        if (meets(item.screen, bar->screen)) add(name + " lies under " + describe(*bar->view, bar->screen));
      }
    }
  }

  // What of a view in scrolling content must show across: a touchable control whole, a text where
  // its line is drawn, an icon (a picture at its own size) where it is drawn: a row's count and star
  // among them.
  static std::optional<ui::Rect> drawnAcross(const Shown& item) {
    if (isTouchableControl(item)) return item.screen;
    if (const std::optional<Text> text = textOf(item)) return text->drawn;
    const std::optional<ShownPicture> picture = pictureOf(item);
    if (!picture) return std::nullopt;
    const ui::Size own = picture->image->size();
    const ui::Size drawn = picture->drawn.size;
    if (std::abs(drawn.width - own.width) > 0.5 || std::abs(drawn.height - own.height) > 0.5) return std::nullopt;
    return picture->drawn;
  }

  // Content wider than the scroll view can be scrolled to; otherwise what reaches past a side is lost.
  static bool scrollsSideways(const ui::View& clipper) {
    const auto* scroll = dynamic_cast<const ui::ScrollView*>(&clipper);
    return scroll != nullptr && scroll->contentSize().width > scroll->bounds().size.width + 0.5;
  }

  // A view of a tab's page: inside the tabs' container, but not the tab bar's own.
  static bool isOnPage(const Shown& item) {
    for (const ui::View* at = item.view; at != nullptr; at = at->superview()) {
      if (dynamic_cast<const ZDTabBarContainer*>(at->superview()) != nullptr)
        return dynamic_cast<const ZDTabBar*>(at) == nullptr;
    }
    return false;
  }

  static bool isBadge(const Shown& item) {
    for (const ui::View* at = item.view; at != nullptr; at = at->superview())
      if (dynamic_cast<const ZDBadgeView*>(at) != nullptr) return true;
    return false;
  }

  // A page's title in its navigation bar: like a row's text it may be any length the server sends.
  static bool isBarTitle(const Shown& item) {
    return dynamic_cast<const ui::Label*>(item.view) != nullptr &&
           dynamic_cast<const ui::NavigationBar*>(item.view->superview()) != nullptr;
  }

  void fitting() {
    for (const Text& text : texts_) {
      if (!text.cut || !counts(*text.shown)) continue;
      const std::string name = describe(*text.shown->view, text.shown->screen);
      if (!text.ellipsis) {
        add(name + " cuts \"" + text.text + "\"");
      } else if (text.shown->row == nullptr && !isBarTitle(*text.shown)) {
        add(name + " cuts \"" + text.text + "\" short: only a row's or a bar's title may end in an ellipsis");
      } else if (couldWrap(*text.shown)) {
        add(name + " cuts \"" + text.text + "\" short where it has room to wrap");
      } else if (fitsSmaller(text)) {
        add(name + " cuts \"" + text.text + "\" short where a smaller font would fit it");
      }
    }
  }

  // A text cut short that a font a quarter smaller (but no smaller than 12 points) would fit whole: a
  // title of a few words has room enough and loses them for nothing.
  static bool fitsSmaller(const Text& text) {
    constexpr double kSmallestReadable = 12;
    const double size = std::max(kSmallestReadable, text.font.pointSize * 0.75);
    return size < text.font.pointSize && ui::sizeWithFont(text.text, text.font.withSize(size)).width <= text.room + 0.5;
  }

  // A one-line label cut short whose words, wrapped, would fit the height left free above and below
  // it (between its neighbours, within its superview).
  static bool couldWrap(const Shown& item) {
    auto* label = dynamic_cast<ui::Label*>(item.view);
    const ui::View* parent = label != nullptr ? label->superview() : nullptr;
    if (parent == nullptr || label->numberOfLines() != 1 || isBarTitle(item)) return false;
    const ui::Rect own = label->frame();
    double top = parent->bounds().minY();
    double bottom = parent->bounds().maxY();
    for (const ns::Ref<ui::View>& sibling : parent->subviews()) {
      if (sibling.get() == label || sibling->isHidden() || sibling->alpha() <= 0.01) continue;
      const ui::Rect frame = sibling->frame();
      if (frame.maxX() <= own.minX() || frame.minX() >= own.maxX()) continue;
      if (frame.maxY() <= own.minY() + 0.5) top = std::max(top, frame.maxY());
      if (frame.minY() >= own.maxY() - 0.5) bottom = std::min(bottom, frame.minY());
    }
    const ui::Size wrapped = ui::sizeWithFont(label->text(), label->fittedFont(),
                                              ui::Size{own.size.width, 1e9}, ui::LineBreakMode::WordWrap);
    return wrapped.height <= bottom - top + 0.5;
  }

  // A picture drawn at its own size must fit its view.
  void pictures() {
    for (const Shown& item : shown_) {
      if (item.visible.isEmpty() || !counts(item)) continue;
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
        add("the picture " + image->name() + " is larger than " + describe(*item.view, item.screen));
    }
  }

  const Ink& ink(const ui::Image& image) {
    auto found = inks_.find(&image);
    if (found == inks_.end()) found = inks_.emplace(&image, inkOf(image)).first;
    return found->second;
  }

  // A badge's words or pictogram keep inside its rim.
  void pictureWords() {
    for (const ShownPicture& picture : pictures_) {
      if (!counts(*picture.shown) || !ink(*picture.image).overEdge) continue;
      add("the words of the picture " + picture.image->name() + " run over its edge in " +
          describe(*picture.shown->view, picture.shown->screen));
    }
  }

  // A row's icon is a drawing: a lone letter in a panel names nothing a player can recognise.
  void letterIcons() {
    const std::set<std::string> letters = letterPictures();
    for (const ShownPicture& picture : pictures_) {
      const ui::Size size = picture.drawn.size;
      if (picture.shown->row == nullptr || !counts(*picture.shown) || std::min(size.width, size.height) < kRowIconSide ||
          !letters.contains(stem(picture.image->name())))
        continue;
      add("the icon " + picture.image->name() + " of a row is a lone letter in " +
          describe(*picture.shown->view, picture.shown->screen));
    }
  }

  // A button's background shows as one piece: no step in its top or bottom edge.
  void buttonPieces() {
    for (const ShownPicture& picture : pictures_) {
      const auto* button = dynamic_cast<const ui::Button*>(picture.shown->view);
      if (button == nullptr || !counts(*picture.shown) ||
          picture.image != button->backgroundImageForState(button->state()))
        continue;
      if (const std::optional<std::string> edge = steppedEdge(picture.image, picture.drawn.size))
        add("the background of " + describe(*button, picture.shown->screen) + " is drawn in pieces: its " +
            *edge + " edge steps");
    }
  }

  // A segment's name keeps off its segment's rounded ends: inside the rim of the background its item
  // draws, at every column it spans.
  void segmentNames() {
    for (const Text& text : texts_) {
      const ui::View* item = text.shown->view->superview();
      if (!counts(*text.shown) || item == nullptr || dynamic_cast<const ZDSegmentedView*>(item->superview()) == nullptr)
        continue;
      for (const ShownPicture& panel : pictures_) {
        if (panel.shown->view->superview() != item || panel.shown >= text.shown) continue;
        const std::optional<DrawnOutline> outline = drawnOutline(panel.image, panel.drawn.size);
        if (outline && !insideRim(*outline, text.drawn.offsetBy(-panel.drawn.minX(), -panel.drawn.minY()), true))
          add(describe(*text.shown->view, text.shown->screen) + " runs \"" + text.text +
              "\" onto the rounded end of its segment");
      }
    }
  }

  // A row's text, count or icon keeps inside the sides of the panel its background view draws (the
  // panel is inset from the row).
  void rowPanels() {
    std::vector<std::pair<const Shown*, ui::Rect>> contents;
    for (const Text& text : texts_) contents.emplace_back(text.shown, text.drawn);
    for (const Shown& item : shown_) {
      if (textOf(item)) continue;
      if (const std::optional<ui::Rect> icon = drawnAcross(item)) contents.emplace_back(&item, *icon);
    }
    for (const Shown& item : shown_) {
      auto* background = dynamic_cast<ZDTableCellBackgroundView*>(item.view);
      if (background == nullptr || background->image() == nullptr || background->tileImage() ||
          item.row == nullptr || item.visible.isEmpty() || !counts(item))
        continue;
      std::optional<DrawnOutline> outline;
      for (const auto& [content, drawn] : contents) {
        // A row's layout may lay its views on the row itself rather than in its content view.
        if (content->row != item.row || isAncestor(item.view, content->view) || !counts(*content)) continue;
        if (!outline) outline = drawnOutline(ns::Ref<ui::Image>(background->image()), item.screen.size);
        if (outline && !insideRim(*outline, drawn.offsetBy(-item.screen.minX(), -item.screen.minY()), false))
          add(describe(*content->view, content->screen) + " is cut by its row's panel " +
              background->image()->name() + " in " + describe(*item.view, item.screen));
      }
    }
  }

  // Whether a rectangle in a panel's points keeps a rim's width inside the sides of the panel's
  // drawn outline and, `underEnds`, under its top and over its bottom at every column it spans.
  static bool insideRim(const DrawnOutline& outline, const ui::Rect& rect, bool underEnds) {
    const int width = static_cast<int>(outline.top.size());
    const int first = static_cast<int>(std::floor(rect.minX() + 0.5)) - kRim;
    const int last = static_cast<int>(std::ceil(rect.maxX() - 0.5)) - 1 + kRim;
    if (first < 0 || last >= width) return false;
    for (int x = first; x <= last; ++x) {
      const auto column = static_cast<std::size_t>(x);
      if (outline.top[column] < 0) return false;
      if (underEnds && (rect.minY() + 0.5 < outline.top[column] + kRim ||
                        rect.maxY() - 0.5 > outline.bottom[column] + 1 - kRim))
        return false;
    }
    return true;
  }

  // A picture that hangs past its view's bounds (a picture's drawn frame) hides no text beside it (in
  // its row, or outside rows as it is) under its solid pixels, nor, drawn behind the text, runs
  // through its letters (a view drawn over the picture with a background of its own hides it).
  void hangingPictures() {
    constexpr int kHiddenPixels = 4;
    for (const ShownPicture& picture : pictures_) {
      const ui::View* owner = picture.shown->view->superview();
      if (owner == nullptr || !counts(*picture.shown) ||
          within(picture.drawn, owner->convertRectToView(owner->bounds(), nullptr)))
        continue;
      const ui::Image& image = *picture.image;
      const int width = static_cast<int>(image.size().width);
      const int height = static_cast<int>(image.size().height);
      for (const Text& text : texts_) {
        const ui::Rect seen = text.drawn.intersection(text.shown->visible).intersection(picture.shown->visible);
        if (related(picture.shown->view, text.shown->view) || text.shown->row != picture.shown->row ||
            !counts(*text.shown) || !meets(seen, picture.drawn))
          continue;
        int hidden = 0;
        for (int y = 0; y < height; ++y) {
          for (int x = 0; x < width; ++x)
            hidden += image.rgba()[(static_cast<std::size_t>(y) * width + x) * 4 + 3] >= 128 &&
                              seen.contains(picture.onScreen(x, y)) &&
                              !coveredBetween(picture, text, picture.onScreen(x, y))
                          ? 1
                          : 0;
        }
        if (hidden > kHiddenPixels)
          add("the picture " + image.name() + " hanging past " + describe(*owner, owner->convertRectToView(owner->bounds(), nullptr)) +
              " covers \"" + text.text + "\"");
      }
    }
  }

  static bool filledInTheMiddle(const ui::Image& image) {
    const auto width = static_cast<std::size_t>(image.size().width);
    const auto height = static_cast<std::size_t>(image.size().height);
    return image.rgba()[((height / 2) * width + width / 2) * 4 + 3] >= 128;
  }

  // Whether something drawn after the picture and before the text hides the picture at `point`: a
  // view with a background of its own, or a picture solid there (a section header over a row's
  // picture frame).
  bool coveredBetween(const ShownPicture& picture, const Text& text, ui::Point point) const {
    for (const Shown* at = picture.shown + 1; at < text.shown; ++at) {
      if (isAncestor(at->view, picture.shown->view) || !at->visible.contains(point)) continue;
      if (at->view->backgroundColour().alpha * at->alpha >= 0.99) return true;
      const auto over = std::find_if(pictures_.begin(), pictures_.end(),
                                     [&](const ShownPicture& other) { return other.shown == at; });
      if (over != pictures_.end() && over->drawn.contains(point)) {
        const ui::Size size = over->image->size();
        const auto x = static_cast<std::size_t>((point.x - over->drawn.minX()) * size.width / over->drawn.size.width);
        const auto y = static_cast<std::size_t>((point.y - over->drawn.minY()) * size.height / over->drawn.size.height);
        if (over->image->rgba()[(y * static_cast<std::size_t>(size.width) + x) * 4 + 3] >= 250) return true;
      }
    }
    return false;
  }

  // A bubble (a picture stretched by its caps, filled, not a frame) with an empty label on it reads
  // as a message that failed to load: it shows a text or does not show.
  void emptyBubbles() {
    for (const ShownPicture& picture : pictures_) {
      const ui::Image& image = *picture.image;
      if (dynamic_cast<ui::ImageView*>(picture.shown->view) == nullptr || !counts(*picture.shown) ||
          (image.leftCapWidth() <= 0 && image.topCapHeight() <= 0) || !filledInTheMiddle(image))
        continue;
      const auto on = [&](const Shown& item) { return &item > picture.shown && picture.drawn.contains(item.screen.center()); };
      const bool holdsText = std::any_of(texts_.begin(), texts_.end(), [&](const Text& text) { return on(*text.shown); });
      const bool emptyLabel = std::any_of(shown_.begin(), shown_.end(), [&](const Shown& item) {
        const auto* label = dynamic_cast<const ui::Label*>(item.view);
        return label != nullptr && label->text().empty() && on(item);
      });
      if (emptyLabel && !holdsText)
        add("the bubble " + image.name() + " in " + describe(*picture.shown->view, picture.shown->screen) +
            " holds no text");
    }
  }

  // A count badge covers no text and no picture's words but its own.
  void badges() {
    for (const Shown& badge : shown_) {
      if (dynamic_cast<ZDBadgeView*>(badge.view) == nullptr || badge.visible.isEmpty() || !counts(badge))
        continue;
      const ui::Rect covered = badge.visible;
      const std::string name = describe(*badge.view, badge.screen);
      for (const Text& text : texts_) {
        if (related(badge.view, text.shown->view) || !counts(*text.shown)) continue;
        if (meets(covered, text.drawn.intersection(text.shown->visible)))
          add("the badge " + name + " covers \"" + text.text + "\"");
      }
      for (const ShownPicture& picture : pictures_) {
        if (related(badge.view, picture.shown->view) || !counts(*picture.shown)) continue;
        const Ink& words = ink(*picture.image);
        const bool hidden = std::any_of(words.outline.begin(), words.outline.end(), [&](const auto& pixel) {
          const ui::Point point = picture.onScreen(pixel.first, pixel.second);
          return covered.contains(point) && picture.shown->visible.contains(point);
        });
        if (hidden) add("the badge " + name + " covers the words of the picture " + picture.image->name());
      }
    }
  }

  // Lines of text may touch but not overlap; beside a control a text keeps a gap, unless it is drawn
  // on the control, inside it.
  void spacing() {
    for (std::size_t i = 0; i < texts_.size(); ++i) {
      const Text& text = texts_[i];
      if (!counts(*text.shown) || isBadge(*text.shown)) continue;
      const ui::Rect drawn = text.drawn.intersection(text.shown->visible);
      for (std::size_t j = i + 1; j < texts_.size(); ++j) {
        const Text& other = texts_[j];
        if (!counts(*other.shown) || isBadge(*other.shown) || related(text.shown->view, other.shown->view)) continue;
        if (meets(drawn, other.drawn.intersection(other.shown->visible)))
          add("\"" + text.text + "\" runs into \"" + other.text + "\"");
      }
      const ui::Rect reach = drawn.insetBy(-kTextGap, 0);
      for (const Shown& item : shown_) {
        if (!isTouchableControl(item) || !counts(item) || related(item.view, text.shown->view)) continue;
        if (meets(reach, item.visible) && !within(drawn, item.visible))
          add("\"" + text.text + "\" runs into " + describe(*item.view, item.screen));
      }
    }
  }

  void controls() {
    std::vector<const Shown*> touchable;
    for (const Shown& item : shown_) {
      if (isTouchableControl(item) && counts(item)) touchable.push_back(&item);
    }
    for (std::size_t i = 0; i < touchable.size(); ++i) {
      for (std::size_t j = i + 1; j < touchable.size(); ++j) {
        const Shown& a = *touchable[i];
        const Shown& b = *touchable[j];
        if (!related(a.view, b.view) && !sameTabStrip(a.view, b.view) && meets(a.visible, b.visible))
          add(describe(*a.view, a.screen) + " overlaps " + describe(*b.view, b.screen));
      }
    }
    for (const Shown& badge : shown_) {
      if (dynamic_cast<ZDBadgeView*>(badge.view) == nullptr || badge.visible.isEmpty()) continue;
      const ui::View* owner = badge.view->superview();
      for (const Shown* control : touchable) {
        if (!isAncestor(owner, control->view) && !related(control->view, badge.view) &&
            meets(badge.visible, control->visible))
          add("the badge " + describe(*badge.view, badge.screen) + " covers " +
              describe(*control->view, control->screen));
      }
    }
  }

  void contrast() {
    for (const Text& text : texts_) {
      if (text.placeholder || !counts(*text.shown)) continue;
      const ui::Rect rect = text.drawn.intersection(text.shown->visible);
      const double alpha = text.colour.alpha * text.shown->alpha;
      const Rgb ink{text.colour.red, text.colour.green, text.colour.blue};
      const std::optional<Rgb> behind = backdrop(picture_, rect, ink);
      if (!behind) continue;
      const Rgb seen{ink.r * alpha + behind->r * (1 - alpha), ink.g * alpha + behind->g * (1 - alpha),
                     ink.b * alpha + behind->b * (1 - alpha)};
      const double a = luminance(seen.r, seen.g, seen.b);
      const double b = luminance(behind->r, behind->g, behind->b);
      const double ratio = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
      if (ratio < kMinimumContrast) {
        char figure[32];
        std::snprintf(figure, sizeof figure, "%.2f", ratio);
        add("\"" + text.text + "\" stands only " + figure + ":1 against what is behind it");
      }
    }
  }

  void rawText(const std::string& text) {
    static const std::regex key("[a-z][a-z0-9]*(_[a-z0-9]+)*|[a-z]+[A-Z][A-Za-z0-9]*");
    static const std::regex raw("%[@dusif]|%l[du]|%[0-9A-Fa-f]{2}|&(amp|lt|gt|quot|apos|#[0-9]+);");
    std::string trimmed = text;
    trimmed.erase(0, trimmed.find_first_not_of(" \n\t"));
    trimmed.erase(trimmed.find_last_not_of(" \n\t") + 1);
    if (trimmed.empty()) return;
    if (std::regex_match(trimmed, key)) add("\"" + trimmed + "\" is a raw key");
    if (std::regex_search(trimmed, raw)) add("\"" + trimmed + "\" shows a placeholder or an escape");
    for (const std::string& body : errorBodies_) {
      const std::string first = body.substr(0, body.find('\n'));
      if (first.size() >= 8 && trimmed.find(first) != std::string::npos)
        add("\"" + trimmed + "\" is the server's error reply");
    }
  }

  void rawTexts() {
    for (const Text& text : texts_) {
      if (!counts(*text.shown)) continue;
      rawText(text.text);
      // A caption whose value is missing (a button's title may make room for its picture).
      const bool caption = dynamic_cast<ui::Label*>(text.shown->view) != nullptr;
      if (caption && text.text.back() == ' ')
        add("\"" + text.text + "\" ends where a value should follow");
    }
    for (const Shown& item : shown_) {
      if (item.visible.isEmpty() || !counts(item)) continue;
      for (const std::string& text : otherTexts(item)) rawText(text);
    }
  }

  void rows() {
    for (const Shown& item : shown_) {
      auto* cell = dynamic_cast<ui::TableViewCell*>(item.view);
      if (cell == nullptr || area(item.visible) < area(item.screen) / 2 || !counts(item)) continue;
      const bool shows = std::any_of(shown_.begin(), shown_.end(), [&](const Shown& inside) {
        if (inside.row != cell || inside.visible.isEmpty()) return false;
        return hasPicture(*inside.view) || textOf(inside).has_value();
      });
      if (!shows) add("the row " + describe(*cell, item.screen) + " shows nothing");
    }
  }

  // A page in a stack says what it is: its bar shows a title or a title view.
  void titles() {
    if (options_.headingInPlaceOfTitle) return;
    for (const Shown& item : shown_) {
      auto* bar = dynamic_cast<ui::NavigationBar*>(item.view);
      if (bar == nullptr || item.visible.isEmpty() || !counts(item) || bar->topItem() == nullptr) continue;
      if (bar->topItem()->title().empty() && bar->topItem()->titleView() == nullptr)
        add(describe(*bar, item.screen) + " shows no title");
    }
  }

  void holes() {
    for (const Shown& item : shown_) {
      if (dynamic_cast<ui::TableView*>(item.view) == nullptr || item.visible.isEmpty() || !counts(item)) continue;
      int holes = 0;
      const ui::Rect rect = item.visible;
      for (int y = static_cast<int>(rect.minY()); y < static_cast<int>(rect.maxY()) && y < picture_.height; ++y) {
        for (int x = static_cast<int>(rect.minX()); x < static_cast<int>(rect.maxX()) && x < picture_.width; ++x)
          holes += picture_.rgba[(static_cast<std::size_t>(y) * picture_.width + x) * 4 + 3] < 250 ? 1 : 0;
      }
      if (holes > 10)
        add(describe(*item.view, item.screen) + " lets the game show through " + std::to_string(holes) + " pixels");
    }
  }

  void alert() {
    std::string message;
    for (const Text& text : texts_) {
      if (text.shown->inAlert) message += (message.empty() ? "" : " ") + text.text;
    }
    if (!alertUp_) {
      if (!options_.expectedAlert.empty()) add("the alert \"" + options_.expectedAlert + "\" is not up");
    } else if (options_.expectedAlert.empty() || message.find(options_.expectedAlert) == std::string::npos) {
      add("an alert is up: \"" + message + "\"");
    }
  }

  const std::vector<Shown>& shown_;
  const Picture& picture_;
  const std::vector<std::string>& errorBodies_;
  const Options& options_;
  std::vector<Text> texts_;
  std::vector<ShownPicture> pictures_;
  std::map<const ui::Image*, Ink> inks_;
  bool alertUp_ = false;
  std::vector<std::string> findings_;
};

// The keyboard's keys lie over the page: what they cover wholly does not show.
void hideUnderTheKeyboard(std::vector<Shown>& shown) {
  const auto keys = std::find_if(shown.begin(), shown.end(), [](const Shown& item) {
    return dynamic_cast<const ui::KeyboardView*>(item.view) != nullptr;
  });
  if (keys == shown.end()) return;
  const ui::Rect covered = keys->visible;
  for (auto item = shown.begin(); item != keys; ++item) {
    if (!isAncestor(keys->view, item->view) && within(item->visible, covered)) item->visible = ui::Rect{};
  }
}

}  // namespace

std::vector<std::string> Check(ui::View& window, const Picture& picture, const std::vector<std::string>& errorBodies,
                               const Options& options) {
  Walker walker{options, {}};
  Inherited root;
  root.clip = ui::Rect::make(0, 0, picture.width, picture.height);
  walker.walk(window, root);
  hideUnderTheKeyboard(walker.shown);
  return Rules(walker.shown, picture, errorBodies, options).run();
}

}  // namespace page_check
