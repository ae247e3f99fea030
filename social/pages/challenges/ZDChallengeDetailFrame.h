// ZDChallengeDetailFrame: the description block of one challenge, under the detail and result
// headers: the type's icon, title and description, the result text and icon, and the challenger's
// picture and name beside a speech bubble holding the challenger's message. Its subviews come from
// the header's interface file. Main thread.
#pragma once

#include <string>

#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/View.h"
#include "social/dashboard/images/ZDImageView.h"

class ZDChallengeToUser;

class ZDChallengeDetailFrame final : public ui::View {
 public:
  static constexpr const char* kDefaultIcon = "ZDDefaultChallengeIcon.png";
  static constexpr int kBubbleLeftCap = 8;
  static constexpr int kBubbleTopCap = 16;

  ZDChallengeDetailFrame() = default;

  // Stretchable bubble, arrow turned half round, and empty texts until a challenge is set.
  void awakeFromNib() override;
  void setChallengeToUser(const ZDChallengeToUser& challenge);

  void setTitleLabel(ns::Ref<ui::Label> label) { mTitleLabel = std::move(label); }
  void setDescriptionLabel(ns::Ref<ui::Label> label) { mDescriptionLabel = std::move(label); }
  void setResultLabel(ns::Ref<ui::Label> label) { mResultLabel = std::move(label); }
  void setResultIcon(ns::Ref<ui::ImageView> icon) { mResultIcon = std::move(icon); }
  void setChallengeIconPictureView(ns::Ref<ZDImageView> view) { mChallengeIconPictureView = std::move(view); }
  void setChallengerProfilePictureView(ns::Ref<ZDImageView> view) {
    mChallengerProfilePictureView = std::move(view);
  }
  void setChallengerNameLabel(ns::Ref<ui::Label> label) { mChallengerNameLabel = std::move(label); }
  void setChallengerUserMessageLabel(ns::Ref<ui::Label> label) {
    mChallengerUserMessageLabel = std::move(label);
  }
  void setSpeechBubble(ns::Ref<ui::ImageView> bubble) { mSpeechBubble = std::move(bubble); }
  void setSpeechBubbleArrow(ns::Ref<ui::ImageView> arrow) { mSpeechBubbleArrow = std::move(arrow); }

  ui::Label* titleLabel() const { return mTitleLabel.get(); }
  ui::Label* descriptionLabel() const { return mDescriptionLabel.get(); }
  ui::Label* resultLabel() const { return mResultLabel.get(); }
  ui::ImageView* resultIcon() const { return mResultIcon.get(); }
  ZDImageView* challengerProfilePictureView() const { return mChallengerProfilePictureView.get(); }
  ui::Label* challengerNameLabel() const { return mChallengerNameLabel.get(); }
  ui::Label* challengerUserMessageLabel() const { return mChallengerUserMessageLabel.get(); }
  ui::ImageView* speechBubble() const { return mSpeechBubble.get(); }
  ui::ImageView* speechBubbleArrow() const { return mSpeechBubbleArrow.get(); }
  bool hasChallengeToUserBeenSet() const { return mHasChallengeToUserBeenSet; }

 private:
  ~ZDChallengeDetailFrame() override = default;

  // The message in its bubble; neither shows without one.
  void showUserMessage(const std::string& message);

  ns::Ref<ui::Label> mTitleLabel;
  ns::Ref<ui::Label> mDescriptionLabel;
  ns::Ref<ui::Label> mResultLabel;
  ns::Ref<ui::ImageView> mResultIcon;
  ns::Ref<ZDImageView> mChallengeIconPictureView;
  ns::Ref<ZDImageView> mChallengerProfilePictureView;
  ns::Ref<ui::Label> mChallengerNameLabel;
  ns::Ref<ui::Label> mChallengerUserMessageLabel;
  ns::Ref<ui::ImageView> mSpeechBubble;
  ns::Ref<ui::ImageView> mSpeechBubbleArrow;
  bool mHasChallengeToUserBeenSet = false;
};
