// The conversation page's classes and layouts.
#include "social/pages/chat/ZDConversationLayouts.h"

#include "platform/ui/controls/Control.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "social/pages/chat/ZDConversationCell.h"
#include "social/pages/chat/ZDConversationMessageBoxController.h"
#include "social/pages/chat/ZDOnlineStatusCell.h"
#include "social/pages/common/ZDPageLayoutPieces.h"

namespace {

using ui::InterfaceObjectLayout;
using zd_layout::action;
using zd_layout::cellRoot;
using zd_layout::colour;
using zd_layout::image;
using zd_layout::kAlignCentre;
using zd_layout::kOwner;
using zd_layout::label;
using zd_layout::outlet;
using zd_layout::rect;

// Registers the box under two layout names that work as a pair. The
// "ConversationMessageBoxController" layout holds nothing but the controller object; the
// controller carries the name of the "ConversationMessageBox" layout, whose view is wired to it as
// the owner. With a suffix of "X" the second name is "ConversationMessageBoxX", and the string
// given to the constructor must be the one registered here, or the controller asks for a layout
// that does not exist.
void registerConversationMessageBox(const std::string& suffix) {
  using Box = ZDConversationMessageBoxController;
  const std::string viewLayout = "ConversationMessageBox" + suffix;
  ui::ClassDescription& box =
      ui::ClassRegistry::registerClass<Box>("ZDConversationMessageBoxController", "ZDFormControllerHelper");
  // The closure copies the layout name because it is kept in the class description and can run
  // after this function's local string is gone. The constructor takes that name, so the class
  // needs a make of its own.
  box.make = [viewLayout] { return ns::Ref<ns::Object>(ns::make<Box>(viewLayout)); };
  box.outlets = {{"messageField", outlet(&Box::setMessageField)},
                 {"sendButton", outlet(&Box::setSendButton)},
                 {"backgroundView", outlet(&Box::setBackgroundView)}};
  ui::InterfaceFiles::registerLayout(
      "ConversationMessageBoxController" + suffix,
      ui::InterfaceLayout{{{"box", "ZDConversationMessageBoxController", {}, {}}}, {}, {}});
  // The tag ties the field to the form: populateViewDataMap names the "message" field by the same
  // kMessageTag, so the two must change together. Across the 320 points the field ends at 8 + 236
  // = 244 and the button runs from 252 to 312, which leaves gaps of 8 between them and at both
  // edges.
  InterfaceObjectLayout field{
      "field", "ZDExpandableSinglelineTextField", {{"frame", rect(8, 10, 236, 22)}, {"tag", Box::kMessageTag}}, {}};
  InterfaceObjectLayout send = zd_layout::button("send", "ZDGreenButton", rect(252, 6, 60, 31), "Send");
  // Subviews are drawn in list order, so the background has to come first or it would cover the
  // field and the button.
  InterfaceObjectLayout root{"view",
                             "UIView",
                             {{"frame", rect(0, 0, 320, Box::kHeight)}, {"backgroundColor", colour(0.914, 0.914, 0.914, 1)}},
                             {image("background", "UIImageView", rect(0, 0, 320, Box::kHeight)), std::move(field),
                              std::move(send)}};
  // The middle name in each connection must be spelled as in box.outlets above, and the last one
  // must be an object's id in this layout.
  ui::InterfaceFiles::registerLayout(viewLayout,
                                     ui::InterfaceLayout{{std::move(root)},
                                                         {{kOwner, "view", "view"},
                                                          {kOwner, "messageField", "field"},
                                                          {kOwner, "sendButton", "send"},
                                                          {kOwner, "backgroundView", "background"}},
                                                         {{"send", ui::kControlEventTouchUpInside, kOwner, "onSubmitForm:"}}});
}

// Registers the message row. An outlet works through two matching names, one in the class's
// outlets and one in the layout's connections, so adding or renaming a view means changing both
// lists and the object's id.
void registerConversationCell(const std::string& suffix) {
  using Cell = ZDConversationCell;
  ui::ClassDescription& cell = ui::ClassRegistry::registerClass<Cell>("ZDConversationCell", "UITableViewCell");
  cell.outlets = {{"authorPictureView", outlet(&Cell::setAuthorPictureView)},
                  {"authorLabel", outlet(&Cell::setAuthorLabel)},
                  {"dateLabel", outlet(&Cell::setDateLabel)},
                  {"bodyLabel", outlet(&Cell::setBodyLabel)},
                  {"bubbleView", outlet(&Cell::setBubbleView)},
                  {"greenBubbleView", outlet(&Cell::setGreenBubbleView)},
                  {"greyBubbleView", outlet(&Cell::setGreyBubbleView)},
                  {"arrowView", outlet(&Cell::setArrowView)}};
  // The layout's touch event on the picture looks this action up by name, so the two strings must
  // stay the same.
  cell.actions = {{"clickedAuthorProfileView", action(&Cell::clickedAuthorProfileView)}};
  // One mask serves the bubble and both of its images, so they stretch together with the row. When
  // a row grows from 64 to 104 for a long message, the bubble grows from 56 to 96 and keeps its
  // margins of 4 above and below.
  const ns::Value fill = static_cast<int>(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  InterfaceObjectLayout green = image("green", "UIImageView", rect(0, 0, 236, 56), std::string("ZDConversationBubbleGreen.png"));
  green.properties.emplace_back("autoresizingMask", fill);
  InterfaceObjectLayout grey = image("grey", "UIImageView", rect(0, 0, 236, 56), std::string("ZDConversationBubbleGrey.png"));
  grey.properties.emplace_back("autoresizingMask", fill);
  // Green and grey fill the same rectangle and grey is in front, so green is seen only where grey
  // is hidden or see-through. Each has its own outlet so that the cell can treat them separately.
  InterfaceObjectLayout bubble{"bubble", "UIView", {{"frame", rect(77, 4, 236, 56)}, {"autoresizingMask", fill}},
                               {std::move(green), std::move(grey)}};
  // The body starts at 24, just under the author and date line, which ends at 8 + 14 = 22. It runs
  // from 85 to 305 inside a bubble that spans 77 to 313, so 8 points stay free on either side.
  InterfaceObjectLayout body = label("body", rect(85, 24, 220, 25), 13, false, zd_layout::kAlignLeft, 0);
  // The bubble is listed first so that the labels lie on top of it. The arrow covers 69 to 79 and
  // so overlaps the bubble's left edge at 77 by 2 points, which closes the seam between them. A
  // touch on the picture goes to the cell itself and not to the layout's owner, so each row
  // answers for its own author.
  ui::InterfaceFiles::registerLayout(
      "ConversationCell" + suffix,
      ui::InterfaceLayout{{cellRoot("ZDConversationCell", "Conversation", 64,
                                    {std::move(bubble),
                                     image("arrow", "UIImageView", rect(69, 14, 10, 16), std::string("ZDConversationBubbleArrow.png")),
                                     image("picture", "ZDImageView", rect(14, 7, 50, 50)),
                                     label("author", rect(85, 8, 100, 14), 11, true),
                                     label("date", rect(185, 8, 120, 14), 11, false),
                                     std::move(body)})},
                          {{"cell", "authorPictureView", "picture"},
                           {"cell", "authorLabel", "author"},
                           {"cell", "dateLabel", "date"},
                           {"cell", "bodyLabel", "body"},
                           {"cell", "bubbleView", "bubble"},
                           {"cell", "greenBubbleView", "green"},
                           {"cell", "greyBubbleView", "grey"},
                           {"cell", "arrowView", "arrow"}},
                          {{"picture", ui::kControlEventTouchUpInside, "cell", "clickedAuthorProfileView"}}});
}

// Registers the status row: a single centred label, 20 high in a row of 30, with 5 points above
// and below it and 10 at each side.
void registerOnlineStatusCell(const std::string& suffix) {
  using Cell = ZDOnlineStatusCell;
  ui::ClassRegistry::registerClass<Cell>("ZDOnlineStatusCell", "UITableViewCell").outlets = {
      {"textLabel", outlet(&Cell::setTextLabel)}};
  ui::InterfaceFiles::registerLayout(
      "OnlineStatusCell" + suffix,
      ui::InterfaceLayout{{cellRoot("ZDOnlineStatusCell", "OnlineStatus", 30,
                                    {label("text", rect(10, 5, 300, 20), 12, true, kAlignCentre)})},
                          {{"cell", "textLabel", "text"}},
                          {}});
}

}  // namespace

// The suffix changes the layout names but not the class names. The message box class is still
// bound to it, since its make holds the suffixed view layout.
void ZDRegisterConversationPages(const std::string& assetFileSuffix) {
  registerConversationMessageBox(assetFileSuffix);
  registerConversationCell(assetFileSuffix);
  registerOnlineStatusCell(assetFileSuffix);
}
