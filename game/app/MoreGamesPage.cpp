// MoreGamesPage: the pages, the colour, the bar and the back button.
#include "game/app/MoreGamesPage.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/files/VyrFileSystem.h"
#include "game/app/config.h"
#include "platform/plat/files/Paths.h"
#include "platform/ui/drawing/Image.h"

namespace {

// The pack's image "ui/images/<name>", or null (logged).
ns::Ref<ui::Image> PackImage(const char* name) {
  const std::string path = std::string("ui/images/") + name;
  VyrFile* file = VyrFileSystem::OpenFile(path.c_str(), "rb");
  if (file == nullptr) {
    VyrLog::Msg(LOGCHANNEL_UI, LOGTYPE_WARN, "More games: no image %s", path.c_str());
    return nullptr;
  }
  // The whole file is asked for as a single item, so any result but 1 counts as unreadable. An
  // empty file skips the call and goes to the decoder with no bytes, which leaves the null check
  // below to report it if no image comes back.
  std::vector<uint8_t> bytes(VyrFileSystem::GetFileSize(file));
  const bool read = bytes.empty() || VyrFileSystem::Read(bytes.data(), bytes.size(), 1, file) == 1;
  VyrFileSystem::CloseFile(file);
  ns::Ref<ui::Image> image = read ? ui::Image::imageWithData(ns::Data(std::move(bytes))) : nullptr;
  if (!image) VyrLog::Msg(LOGCHANNEL_UI, LOGTYPE_WARN, "More games: unreadable image %s", path.c_str());
  return image;
}

// A view showing `image` at its size (an inactive button draws its background image).
ns::Ref<ui::Button> ImageView(const ns::Ref<ui::Image>& image) {
  auto view = ns::make<ui::Button>();
  // Without an image the view keeps the frame it was made with, and MakeParams still places it on
  // the bar, so a missing picture doesn't stop the page from being described.
  if (image) {
    view->setBackgroundImage(image, ui::ControlState::Normal);
    view->setFrame(ui::Rect{ui::Point{}, image->size()});
  }
  return view;
}

}  // namespace

namespace MoreGamesPage {

ns::Ref<MoreGamesViewParams> MakeParams() {
  auto params = ns::make<MoreGamesViewParams>();
  const std::filesystem::path offline = plat::Paths::bundleRoot() / "html" / ZUB_MORE_GAMES_OFFLINE_PAGE;
  params->offline_url = ns::URL::URLWithString("file://" + offline.string());
  // The catalogue name is joined to the query text by the compiler, so its macro must be a string
  // literal.
  params->online_url =
      ns::URL::URLWithString(std::string(ZUB_MORE_GAMES_HOST) +
                             "/brovik/moregames/index.php?games[]=" ZUB_MORE_GAMES_CATALOGUE_NAME);
  params->background_colour = ui::Colour{kBackground, kBackground, kBackground, 1.0};

  auto bar = ns::make<ui::View>(ui::Rect{ui::Point{}, ui::Size{kBarWidth, kBarHeight}});
  ns::Ref<ui::Button> bar_image = ImageView(PackImage("zubbgb.png"));
  // The bar's picture is decoration and is disabled; the back button below stays enabled.
  bar_image->setEnabled(false);
  const ui::Size bar_size = bar_image->frame().size;
  // The frame is centred on the origin, so the translation below says where the picture's centre
  // goes.
  bar_image->setFrame(ui::Rect{ui::Point{-bar_size.width / 2.0, -bar_size.height / 2.0}, bar_size});
  ui::AffineTransform bar_move;
  bar_move.tx = kBarWidth / 2.0;
  // The picture's far edge ends at 96 + 32 = 128 whatever its height: one 64 high gets ty = 96 -
  // 32 + 32 = 96 and spans 64 to 128.
  bar_move.ty = kBarHeight - bar_size.height / 2.0 + 32.0;
  bar_image->setTransform(bar_move);
  bar->addSubview(bar_image);

  ns::Ref<ui::Button> back = ImageView(PackImage("zubbtnmam.png"));
  ui::AffineTransform turn;
  // A plain rotation without scaling: a and d are about 0.991, b about -0.131 and c about 0.131.
  turn.a = std::cos(kBackButtonTurn);
  turn.b = std::sin(kBackButtonTurn);
  turn.c = -std::sin(kBackButtonTurn);
  turn.d = std::cos(kBackButtonTurn);
  turn.tx = kBackButtonX;
  turn.ty = kBackButtonY;
  back->setTransform(turn);
  // Added after the bar's picture, so that it lies over it.
  bar->addSubview(back);

  params->navigation_bar = bar;
  // The same object that already sits on the bar, handed over separately so that the receiver
  // needn't search the bar's subviews for it.
  params->back_button = back;
  return params;
}

}  // namespace MoreGamesPage
