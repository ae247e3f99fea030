// FBStreamDialog: the feed page's post.
#include "social/foundation/fbclient/FBStreamDialog.h"

#include "social/foundation/fbclient/FBHosts.h"

// Posts the story's four texts to the web host's feed page, together with the session's keys and
// the fbconnect: results for success and cancel; without a session it loads nothing.
void FBStreamDialog::load() {
  if (!session()) return;
  // A session without a key sends an empty session_key field.
  ns::Dictionary body{{"api_key", session()->apiKey()},
                      {"session_key", session()->sessionKey().value_or("")},
                      {"preview", "1"},
                      {"callback", "fbconnect:success"},
                      {"cancel", "fbconnect:cancel"},
                      {"attachment", attachment_},
                      {"action_links", actionLinks_},
                      {"target_id", targetId_},
                      {"user_message_prompt", userMessagePrompt_}};
  loadURL(FBHosts::webURL() + kFeedPage, "POST", {{"display", "touch"}}, body);
}
