// The challenge pages' classes and layouts.
#include "social/pages/challenges/ZDChallengePagesLayouts.h"

#include <utility>

#include "platform/ui/controls/Control.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "social/dashboard/tables/ZDTableRegistration.h"
#include "social/pages/challenges/ZDChallengeDefinitionStatsCell.h"
#include "social/pages/challenges/ZDChallengeDetailCell.h"
#include "social/pages/challenges/ZDChallengeDetailController.h"
#include "social/pages/challenges/ZDChallengeDetailFrame.h"
#include "social/pages/challenges/ZDChallengeDetailHeaderController.h"
#include "social/pages/challenges/ZDChallengeListController.h"
#include "social/pages/challenges/ZDChallengeSentCell.h"
#include "social/pages/challenges/ZDChallengeToUserCell.h"
#include "social/pages/challenges/ZDCompletedChallengeHeaderController.h"
#include "social/pages/challenges/ZDSendChallengeController.h"
#include "social/pages/challenges/ZDSendChallengeHeaderController.h"
#include "social/pages/common/ZDPageLayoutPieces.h"

namespace {

using ui::InterfaceObjectLayout;
using zd_layout::action;
using zd_layout::button;
using zd_layout::cellRoot;
using zd_layout::colour;
using zd_layout::headerView;
using zd_layout::image;
using zd_layout::kAlignCentre;
using zd_layout::kAlignLeft;
using zd_layout::kAlignRight;
using zd_layout::kOwner;
using zd_layout::label;
using zd_layout::outlet;
using zd_layout::rect;
using zd_layout::registerHeaderClass;
using zd_layout::resizing;
using zd_layout::tagged;

// Describes the headers and rows of the challenge pages in code and registers them by name. Each
// part registers a class with its outlets or tags, then a layout whose objects are tied to them by
// string ids, so a name in a connection must match both an object's id and a registered outlet or
// action. The detail and result headers share the block built by detailFrame, and this height
// places everything they put below it. ZDRegisterChallengePageLayouts runs all the parts with one
// asset suffix.
constexpr double kFrameHeight = 170;

// A header or a row is laid out 320 points wide; the table it lies on may be narrower.
InterfaceObjectLayout withTableWidth(InterfaceObjectLayout object) {
  // Flexible width keeps both side margins and lets the width take up the difference. A title at x
  // 70 and 240 wide leaves 10 points at the right of 320; on a 300 point table it becomes 220 wide
  // and still leaves 10.
  return resizing(std::move(object), ui::kAutoresizingFlexibleWidth);
}

// The block is registered as a class only: it has no layout of its own and takes no suffix,
// because it is always placed inside a header's layout.
void registerFrameClass() {
  using Frame = ZDChallengeDetailFrame;
  // The keys are the outlet names used by detailFrame. For example its pair "resultIcon" and
  // "frameResultIcon" ends in a call of setResultIcon with that image view. A renamed key must
  // change in both places.
  ui::ClassRegistry::registerClass<Frame>("ZDChallengeDetailFrame", "UIView").outlets = {
      {"titleLabel", outlet(&Frame::setTitleLabel)},
      {"descriptionLabel", outlet(&Frame::setDescriptionLabel)},
      {"resultLabel", outlet(&Frame::setResultLabel)},
      {"resultIcon", outlet(&Frame::setResultIcon)},
      {"challengeIconPictureView", outlet(&Frame::setChallengeIconPictureView)},
      {"challengerProfilePictureView", outlet(&Frame::setChallengerProfilePictureView)},
      {"challengerNameLabel", outlet(&Frame::setChallengerNameLabel)},
      {"challengerUserMessageLabel", outlet(&Frame::setChallengerUserMessageLabel)},
      {"speechBubble", outlet(&Frame::setSpeechBubble)},
      {"speechBubbleArrow", outlet(&Frame::setSpeechBubbleArrow)}};
}

// The description block at the top of a header: the type's icon, title and description; the
// result; the challenger's picture and name beside the bubble with the message. Its connections
// are added to the outlets.
InterfaceObjectLayout detailFrame(std::vector<ui::InterfaceOutlet>& outlets) {
  // Each pair is an outlet of the block and the id of the object that fills it. The ids carry the
  // prefix "frame" to keep them apart from the header's own ids, which share the same layout.
  for (const auto& [outletName, target] : std::initializer_list<std::pair<const char*, const char*>>{
           {"challengeIconPictureView", "frameIcon"},
           {"titleLabel", "frameTitle"},
           {"descriptionLabel", "frameDescription"},
           {"resultIcon", "frameResultIcon"},
           {"resultLabel", "frameResult"},
           {"challengerProfilePictureView", "frameChallenger"},
           {"challengerNameLabel", "frameChallengerName"},
           {"speechBubbleArrow", "frameArrow"},
           {"speechBubble", "frameBubble"},
           {"challengerUserMessageLabel", "frameMessage"}}) {
    // The source is "frame" and not the owner, so these connections go to the block's setters.
    // They are appended, which leaves the connections the caller has already listed in place.
    outlets.push_back({"frame", outletName, target});
  }
  // Used for the texts that lie straight on the header; the message label in the bubble is given
  // no colour and keeps the helper's default.
  const ns::Value white = colour(1, 1, 1, 1);
  // The message box lies inside the bubble: the bubble spans x 66 to 310 and y 104 to 162, the
  // text x 76 to 302 and y 110 to 156. The bubble is listed before the message so that the text is
  // drawn over it. The arrow ends at x 68 and so meets the bubble's left edge with 2 points of
  // overlap. The challenger's name ends at 155 + 15 = 170, which is kFrameHeight, so moving it
  // down means raising that constant.
  return {"frame",
          "ZDChallengeDetailFrame",
          // The block, its texts and the bubble follow the width of the table the header lies on.
          {{"frame", rect(0, 0, 320, kFrameHeight)},
           {"autoresizingMask", static_cast<int>(ui::kAutoresizingFlexibleWidth)},
           {"backgroundColor", zd_layout::clear()},
           {"opaque", false}},
          {image("frameIcon", "ZDImageView", rect(10, 10, 50, 50)),
           withTableWidth(label("frameTitle", rect(70, 10, 240, 20), 16, true, kAlignLeft, 1, white)),
           withTableWidth(label("frameDescription", rect(70, 32, 240, 32), 12, false, kAlignLeft, 2, white)),
           image("frameResultIcon", "UIImageView", rect(10, 68, 32, 32), std::nullopt, true),
           withTableWidth(label("frameResult", rect(50, 72, 260, 24), 13, true, kAlignLeft, 1, white)),
           image("frameChallenger", "ZDImageView", rect(12, 102, 44, 44)),
           // The caption keeps below the picture's frame, which hangs 9 points under the picture.
           label("frameChallengerName", rect(0, 155, 68, 15), 10, false, kAlignCentre, 1, white),
           image("frameArrow", "UIImageView", rect(58, 120, 10, 16),
                 std::string("ZDChallengeSpeechBubbleArrow.png")),
           withTableWidth(image("frameBubble", "UIImageView", rect(66, 104, 244, 58),
                                std::string("ZDChallengeSpeechBubble.png"))),
           withTableWidth(label("frameMessage", rect(76, 110, 226, 46), 12, false, kAlignLeft, 2))}};
}

// The field shared by the send and the result header, each of which passes its own y. The id is
// fixed as "message", so a layout can hold only one of them.
InterfaceObjectLayout messageField(double y) {
  return withTableWidth({"message",
                         "ZDDefaultTextField",
                         {{"frame", rect(10, y, 300, 31)}, {"placeholder", "Think you can beat this?"}},
                         {}});
}

// The detail page's header: the description block and the start button.
void registerDetailHeader(const std::string& suffix) {
  using Header = ZDChallengeDetailHeaderController;
  // The call returns the class's description by reference, and the outlets and actions are filled
  // in through it. The last argument is the name of the outlet that leads back to the page, so the
  // same name is listed below with its setter.
  ui::ClassDescription& header =
      registerHeaderClass<Header>("ChallengeDetailHeader", suffix, "challengeDetailController");
  header.outlets = {{"startChallengeButton", outlet(&Header::setStartChallengeButton)},
                    {"challengeDescriptionContainer", outlet(&Header::setChallengeDescriptionContainer)},
                    {"challengeDetailController", outlet(&Header::setChallengeDetailController)}};
  // The name is what the button's touch connection below refers to; the two spellings must agree.
  header.actions = {{"acceptChallenge", action(&Header::acceptChallenge)}};
  // The owner is the header controller. These are its own connections; those inside the block are
  // added by detailFrame.
  std::vector<ui::InterfaceOutlet> outlets{{kOwner, "view", "view"},
                                           {kOwner, "challengeDescriptionContainer", "frame"},
                                           {kOwner, "startChallengeButton", "start"}};
  // This must come before the outlets are moved into the layout, since it appends the block's
  // connections to them. Otherwise the block's setters would not be reached and its outlets would
  // stay null.
  InterfaceObjectLayout frame = detailFrame(outlets);
  // The button spans y 180 to 224, which leaves 10 points below the block.
  InterfaceObjectLayout start = withTableWidth(
      button("start", "ZDGreenButton", rect(10, kFrameHeight + 10, 300, 44), "Start Challenge"));
  // The height of 170 + 74 = 244 is the button's bottom edge plus 20, the same figure the
  // controller computes from kBottomMargin when the button shows. Changing the button's place or
  // height means changing the 74 too.
  ui::InterfaceFiles::registerLayout(
      "ChallengeDetailHeader" + suffix,
      ui::InterfaceLayout{{headerView(kFrameHeight + 74, {std::move(frame), std::move(start)})},
                          std::move(outlets),
                          {{"start", ui::kControlEventTouchUpInside, kOwner, "acceptChallenge"}}});
}

// The send page's header: the type's icon, title and the shot's description; the send button over
// the message field, which ends the header unless the try-again button shows under it.
void registerSendHeader(const std::string& suffix) {
  using Header = ZDSendChallengeHeaderController;
  ui::ClassDescription& header =
      registerHeaderClass<Header>("SendChallengeHeader", suffix, "sendChallengeController");
  // The page link at the end is an outlet like the others, so the page reaches the header through
  // setSendChallengeController.
  header.outlets = {{"titleLabel", outlet(&Header::setTitleLabel)},
                    {"descriptionLabel", outlet(&Header::setDescriptionLabel)},
                    {"sendChallengeButton", outlet(&Header::setSendChallengeButton)},
                    {"challengeIconImageView", outlet(&Header::setChallengeIconImageView)},
                    {"descriptionContainer", outlet(&Header::setDescriptionContainer)},
                    {"userMessageTextField", outlet(&Header::setUserMessageTextField)},
                    {"tryAgainButton", outlet(&Header::setTryAgainButton)},
                    {"sendChallengeController", outlet(&Header::setSendChallengeController)}};
  // There are two actions because the send and the try-again button each have their own touch
  // connection below.
  header.actions = {{"submitChallenge", action(&Header::submitChallenge)},
                    {"createStrongerChallenge", action(&Header::createStrongerChallenge)}};
  const ns::Value white = colour(1, 1, 1, 1);
  // The icon and both texts sit in one container with its own outlet, so the header can treat them
  // as a single piece. The text ends at 32 + 34 = 66, within the container's 70.
  InterfaceObjectLayout description =
      zd_layout::container("description", rect(0, 0, 320, 70),
                           {image("icon", "ZDImageView", rect(10, 10, 50, 50)),
                            label("title", rect(70, 10, 240, 20), 16, true, kAlignLeft, 1, white),
                            label("text", rect(70, 32, 240, 34), 12, false, kAlignLeft, 2, white)});
  // From top to bottom the pieces span 0 to 70, 74 to 118, 126 to 157 and 168 to 212, and the
  // height of 232 leaves 20 points under the try-again button. The positions are absolute, so a
  // taller piece means moving each one below it and raising the height.
  ui::InterfaceFiles::registerLayout(
      "SendChallengeHeader" + suffix,
      ui::InterfaceLayout{
          {headerView(
              232, {std::move(description),
                    withTableWidth(button("send", "ZDGreenButton", rect(10, 74, 300, 44), "Send Challenge")),
                    messageField(126),
                    withTableWidth(
                        button("tryAgain", "ZDGreyButton", rect(10, 168, 300, 44), "Record Another Shot"))})},
          {{kOwner, "view", "view"},
           {kOwner, "descriptionContainer", "description"},
           {kOwner, "challengeIconImageView", "icon"},
           {kOwner, "titleLabel", "title"},
           {kOwner, "descriptionLabel", "text"},
           {kOwner, "userMessageTextField", "message"},
           {kOwner, "sendChallengeButton", "send"},
           {kOwner, "tryAgainButton", "tryAgain"}},
          {{"send", ui::kControlEventTouchUpInside, kOwner, "submitChallenge"},
           {"tryAgain", ui::kControlEventTouchUpInside, kOwner, "createStrongerChallenge"}}});
}

// The result: the description block, the personal message label over the message field, and the
// action button.
void registerCompletedHeader(const std::string& suffix) {
  using Header = ZDCompletedChallengeHeaderController;
  // The link to the page has the same outlet name as in the send header, but here it is bound to
  // setSendChallengeControllerOutlet.
  ui::ClassDescription& header =
      registerHeaderClass<Header>("CompletedChallengeHeader", suffix, "sendChallengeController");
  header.outlets = {{"personalMessageLabel", outlet(&Header::setPersonalMessageLabel)},
                    {"userMessageTextField", outlet(&Header::setUserMessageTextField)},
                    {"actionButton", outlet(&Header::setActionButton)},
                    {"challengeDescriptionContainer", outlet(&Header::setChallengeDescriptionContainer)},
                    {"sendChallengeController", outlet(&Header::setSendChallengeControllerOutlet)}};
  header.actions = {{"onActionButtonPressed", action(&Header::onActionButtonPressed)}};
  // "frame" is the id detailFrame gives the block, and "message" the one messageField gives the
  // field, so these two targets must follow those functions.
  std::vector<ui::InterfaceOutlet> outlets{{kOwner, "view", "view"},
                                           {kOwner, "challengeDescriptionContainer", "frame"},
                                           {kOwner, "personalMessageLabel", "personal"},
                                           {kOwner, "userMessageTextField", "message"},
                                           {kOwner, "actionButton", "action"}};
  // Called while the list is still here to be extended; the layout below takes it over.
  InterfaceObjectLayout frame = detailFrame(outlets);
  // The caption spans y 174 to 192, just above the message field, which starts at 194.
  InterfaceObjectLayout personal =
      label("personal", rect(10, kFrameHeight + 4, 300, 18), 13, true, kAlignLeft, 1, colour(1, 1, 1, 1));
  // The label helper takes no text, so the fixed caption is added as one more property.
  personal.properties.push_back({"text", "Add a personal message:"});
  // The field ends at 194 + 31 = 225 and the button spans 234 to 278, so the height of 282 leaves
  // 4 points below it.
  ui::InterfaceFiles::registerLayout(
      "CompletedChallengeHeader" + suffix,
      ui::InterfaceLayout{{headerView(kFrameHeight + 112,
                                      {std::move(frame), std::move(personal), messageField(kFrameHeight + 24),
                                       withTableWidth(button("action", "ZDGreenButton",
                                                             rect(10, kFrameHeight + 64, 300, 44), "OK"))})},
                          std::move(outlets),
                          {{"action", ui::kControlEventTouchUpInside, kOwner, "onActionButtonPressed"}}});
}

// Picture and "From"/"To" name at the left; the type's title over the message; the status icon at
// the right; the sent mark in the top right corner.
void registerChallengeToUserCell(const std::string& suffix) {
  using Cell = ZDChallengeToUserCell;
  // No outlets are registered: the cell's pieces are marked with tags in the layout instead. The
  // tags come from the cell class's constants, so both sides share one definition.
  ui::ClassRegistry::registerClass<Cell>("ZDChallengeToUserCell", "UITableViewCell");
  // The three texts are stacked without gaps, 4 to 20, 20 to 40 and 40 to 68, in a row of 70. The
  // status icon is centred in the height, 19 + 16 = 35, and starts 10 points after the texts end
  // at x 260. It is given no picture here, unlike the sent mark, whose art is fixed. Both
  // connection lists are empty because tags do their work.
  ui::InterfaceFiles::registerLayout(
      "ChallengeToUserCell" + suffix,
      ui::InterfaceLayout{
          {cellRoot(
              "ZDChallengeToUserCell", "ChallengeToUser", 70,
              {tagged(image("picture", "ZDImageView", rect(8, 8, 44, 44)), Cell::kPictureTag),
               tagged(label("name", rect(60, 4, 200, 16), 11, false), Cell::kNameTag),
               tagged(label("title", rect(60, 20, 200, 20), 15, true), Cell::kTitleTag),
               tagged(label("message", rect(60, 40, 200, 28), 12, false, kAlignLeft, 2), Cell::kMessageTag),
               tagged(image("status", "UIImageView", rect(270, 19, 32, 32), std::nullopt, true),
                      Cell::kStatusIconTag),
               tagged(image("sent", "UIImageView", rect(240, 6, 16, 16),
                            std::string("ZDChallengeSentIcon.png"), true),
                      Cell::kSentIndicatorTag)})},
          {},
          {}});
}

// The type's icon at the left, its title over the challenge's description.
void registerChallengeSentCell(const std::string& suffix) {
  using Cell = ZDChallengeSentCell;
  // Like the received row, this class has no outlets and relies on tags.
  ui::ClassRegistry::registerClass<Cell>("ZDChallengeSentCell", "UITableViewCell");
  // The icon is centred, with 8 points above and below its 44 in a row of 60. The title ends at y
  // 28, where the description starts; its two lines end at 56.
  ui::InterfaceFiles::registerLayout(
      "ChallengeSentCell" + suffix,
      ui::InterfaceLayout{
          {cellRoot("ZDChallengeSentCell", "ChallengeSent", 60,
                    {tagged(image("icon", "ZDImageView", rect(8, 8, 44, 44)), Cell::kIconTag),
                     tagged(label("title", rect(60, 8, 250, 20), 15, true), Cell::kTitleTag),
                     tagged(label("description", rect(60, 28, 250, 28), 12, false, kAlignLeft, 2),
                            Cell::kDescriptionTag)})},
          {},
          {}});
}

// The recipient's picture at the left; name and tries over the result text; the result icon at the
// right.
void registerChallengeDetailCell(const std::string& suffix) {
  using Cell = ZDChallengeDetailCell;
  // Tags serve here as well, so a new piece in this row needs a constant in the cell class and a
  // tagged object below.
  ui::ClassRegistry::registerClass<Cell>("ZDChallengeDetailCell", "UITableViewCell");
  // A flexible left margin keeps a piece's distance from the right edge, while the result text
  // changes its width. At 320 points the icon starts at x 276 and the result ends at 266; at 300
  // the icon moves to 256 and the result shrinks from 206 to 186, ending at 246, so the 10 points
  // between them remain. The tries end at 266 too and stay in line with the result's right edge.
  ui::InterfaceFiles::registerLayout(
      "ChallengeDetailCell" + suffix,
      ui::InterfaceLayout{
          {cellRoot(
              "ZDChallengeDetailCell", "ChallengeDetail", 60,
              {tagged(image("picture", "ZDImageView", rect(8, 8, 44, 44)), Cell::kPictureTag),
               tagged(label("name", rect(60, 6, 140, 20), 15, true), Cell::kNameTag),
               // The tries, the result and its badge keep inside the row's panel however wide it is.
               tagged(resizing(label("attempts", rect(200, 6, 66, 20), 12, false, kAlignRight),
                               ui::kAutoresizingFlexibleLeftMargin),
                      Cell::kAttemptsTag),
               tagged(withTableWidth(label("result", rect(60, 28, 206, 28), 12, false, kAlignLeft, 2)),
                      Cell::kResultTag),
               tagged(resizing(image("resultIcon", "UIImageView", rect(276, 14, 32, 32), std::nullopt, true),
                               ui::kAutoresizingFlexibleLeftMargin),
                      Cell::kResultIconTag)})},
          {},
          {}});
}

// Icon and title; three columns of a header over a count: wins, losses (or the local player's wins)
// and ties; the winner icon, hidden until a side leads.
void registerStatsCell(const std::string& suffix) {
  using Cell = ZDChallengeDefinitionStatsCell;
  // Unlike the other rows, this cell gets its pieces through outlets, so its layout needs the
  // connections listed at its end and has no tags.
  ui::ClassRegistry::registerClass<Cell>("ZDChallengeDefinitionStatsCell", "UITableViewCell").outlets = {
      {"titleLabel", outlet(&Cell::setTitleLabel)},
      {"challengeIcon", outlet(&Cell::setChallengeIcon)},
      {"winsLabel", outlet(&Cell::setWinsLabel)},
      {"winsHeader", outlet(&Cell::setWinsHeader)},
      {"lossesOrComparisonLabel", outlet(&Cell::setLossesOrComparisonLabel)},
      {"lossesOrComparisonHeader", outlet(&Cell::setLossesOrComparisonHeader)},
      {"tiesLabel", outlet(&Cell::setTiesLabel)},
      {"tiesHeader", outlet(&Cell::setTiesHeader)},
      {"winnerIcon", outlet(&Cell::setWinnerIcon)}};
  // Makes one column heading. Only the id, the x and the text differ between columns; the shared
  // size keeps the headings in one line.
  const auto header = [](const char* id, double x, const char* text) {
    // The heading spans y 28 to 42 and the count below it starts at 42 with the same x and width,
    // so both centre on the same axis.
    InterfaceObjectLayout made = label(id, rect(x, 28, 50, 14), 10, false, kAlignCentre);
    // The text is added as a property, as for the caption in the result header, because the label
    // helper has no argument for it.
    made.properties.push_back({"text", text});
    return made;
  };
  // The columns start at x 120, 185 and 250, a step of 65, and are 50 wide, which leaves gaps of
  // 15 and ends the last one at 300. The second column has the neutral ids "secondHeader" and
  // "second" because it can show either losses or the local player's wins; "Losses" is only its
  // starting text. The winner icon has the height and y of the headings. In the connections "cell"
  // is the source, so the setters called are those of the cell and not of an owner.
  ui::InterfaceFiles::registerLayout(
      "ChallengeDefinitionStatsCell" + suffix,
      ui::InterfaceLayout{
          {cellRoot("ZDChallengeDefinitionStatsCell", "ChallengeDefinitionStats", 70,
                    {image("icon", "ZDImageView", rect(8, 13, 44, 44)),
                     label("title", rect(60, 6, 250, 20), 15, true), header("winsHeader", 120, "Wins"),
                     label("wins", rect(120, 42, 50, 22), 18, true, kAlignCentre),
                     header("secondHeader", 185, "Losses"),
                     label("second", rect(185, 42, 50, 22), 18, true, kAlignCentre),
                     header("tiesHeader", 250, "Ties"),
                     label("ties", rect(250, 42, 50, 22), 18, true, kAlignCentre),
                     image("winner", "UIImageView", rect(0, 28, 14, 14),
                           std::string("ZDChallengeWinnerIcon.png"), true)})},
          {{"cell", "challengeIcon", "icon"},
           {"cell", "titleLabel", "title"},
           {"cell", "winsHeader", "winsHeader"},
           {"cell", "winsLabel", "wins"},
           {"cell", "lossesOrComparisonHeader", "secondHeader"},
           {"cell", "lossesOrComparisonLabel", "second"},
           {"cell", "tiesHeader", "tiesHeader"},
           {"cell", "tiesLabel", "ties"},
           {"cell", "winnerIcon", "winner"}},
          {}});
}

}  // namespace

// The single entry point for these layouts. It has to run before a challenge page or row is
// loaded, because they are found by the names registered here. The suffix is appended to the name
// of each layout and does not change its content.
void ZDRegisterChallengePageLayouts(const std::string& assetFileSuffix) {
  // Takes no suffix, since it registers a class and no layout.
  registerFrameClass();
  registerDetailHeader(assetFileSuffix);
  registerSendHeader(assetFileSuffix);
  registerCompletedHeader(assetFileSuffix);
  registerChallengeToUserCell(assetFileSuffix);
  registerChallengeSentCell(assetFileSuffix);
  registerChallengeDetailCell(assetFileSuffix);
  registerStatsCell(assetFileSuffix);
  // The name comes from the list controller's own constant, the one createPlainTableSectionHeader
  // passes to the loader, so the two cannot drift apart.
  ZDRegisterSectionHeaderLayout(ZDChallengeListController::kSectionHeaderViewName + assetFileSuffix,
                                std::nullopt);
}
