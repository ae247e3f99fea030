// The invite pages' shared pieces.
#include "social/pages/invitations/ZDInvitePieces.h"

#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/views/ZDImageLoader.h"

namespace zd_invite {

void prepareInviteIcon(ui::ImageView* frame, ZDImageView* icon) {
  if (frame != nullptr && frame->image()) frame->setImage(frame->image()->stretchableImage(21, 19));
  if (icon == nullptr) return;
  icon->setUnframed(true);
  icon->setDefaultImage(ZDImageLoader::loadImage(kDefaultInviteIcon));
  icon->setShouldScaleImageToFillRect(false);
}

}  // namespace zd_invite

namespace zd_invite {

void resizeHeaderToBottomOf(ui::View& header, const ui::View* last, double margin, const ui::View& page) {
  const double bottom = last != nullptr ? last->convertRectToView(last->bounds(), &header).maxY() : 0;
  header.setFrame(ui::Rect::make(0, 0, page.frame().size.width, bottom + margin));
  header.setNeedsLayout();
  header.layoutIfNeeded();
}

}  // namespace zd_invite

namespace zd_invite {

void setUpPicker(ui::ViewController& picker, const char* title, std::function<void()> done) {
  picker.setTitle(title);
  auto button = ns::make<ui::BarButtonItem>("Done", ui::BarButtonItemStyle::Plain);
  button->setAction([done = std::move(done)](ui::BarButtonItem&) { done(); }, &picker);
  picker.navigationItem().setRightBarButtonItem(button);
  picker.navigationItem().setHidesBackButton(true);
}

}  // namespace zd_invite
