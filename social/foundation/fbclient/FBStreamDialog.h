// FBStreamDialog: publishes a story to a feed through the feed page, posted with the story's
// attachment, action links, target and prompt (empty by default). Main thread only.
#pragma once

#include <string>

#include "social/foundation/fbclient/FBDialog.h"

class FBStreamDialog : public FBDialog {
 public:
  static constexpr const char* kFeedPage = "connect/prompt_feed.php";

  explicit FBStreamDialog(FBSession* session = nullptr) : FBDialog(session) {}

  const std::string& attachment() const { return attachment_; }
  void setAttachment(std::string text) { attachment_ = std::move(text); }
  const std::string& actionLinks() const { return actionLinks_; }
  void setActionLinks(std::string text) { actionLinks_ = std::move(text); }
  const std::string& targetId() const { return targetId_; }
  void setTargetId(std::string text) { targetId_ = std::move(text); }
  const std::string& userMessagePrompt() const { return userMessagePrompt_; }
  void setUserMessagePrompt(std::string text) { userMessagePrompt_ = std::move(text); }

 protected:
  ~FBStreamDialog() override = default;

  void load() override;

 private:
  std::string attachment_;
  std::string actionLinks_;
  std::string targetId_;
  std::string userMessagePrompt_;
};
