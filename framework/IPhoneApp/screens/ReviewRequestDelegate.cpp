// Storing the rate-the-app answer.
#include "framework/IPhoneApp/screens/ReviewRequestDelegate.h"

#include "engine/VyrCore/common/VyrLog.h"
#include "platform/ns/data/Bundle.h"
#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/time/Date.h"
#include "platform/plat/system/ExternalBrowser.h"

// Turns the button chosen in the rating question into stored settings. answerQuestion makes a
// delegate that holds a reference to itself, which keeps it alive while the question is open. The
// dismissal callback stores the outcome, saves it and gives up that reference.
void ReviewRequestDelegate::answerQuestion(ui::AlertView& question, std::optional<std::string> storeURL) {
  ReviewRequestDelegate* delegate = new ReviewRequestDelegate(std::move(storeURL));
  delegate->selfWhileAsking_ = ns::Ref<ReviewRequestDelegate>::adopt(delegate);
  question.setDelegate(delegate);
}

void ReviewRequestDelegate::alertViewDidDismissWithButtonIndex(ui::AlertView& alert, int buttonIndex) {
  ns::UserDefaults& defaults = ns::UserDefaults::standardUserDefaults();
  if (buttonIndex == 1) {
    const ns::Value version = ns::Bundle::mainBundle().objectForInfoDictionaryKey("CFBundleVersion");
    // Recorded before the store link is tried, so the version counts as reviewed even if nothing
    // opens.
    defaults.setObject(ns::Value(version.stringValue()), "ReviewRequestReviewedForVersion");
    if (!storeURL_ || !plat::ExternalBrowser::open(*storeURL_))
      VyrLog::Debug("ReviewRequest: no store link opened");
  } else if (buttonIndex == 2) {
    defaults.setBool(true, "ReviewRequestDontAsk");
  } else if (buttonIndex == 0) {
    // Kept as an absolute time, now plus the delay, so a later check needs just one comparison.
    defaults.setDouble(ns::Date::now().timeIntervalSinceReferenceDate() + kAskAgainAfter,
                       "ReviewRequestNextTimeToAsk");
  }
  // Runs for any button index, including one that matches no branch above.
  defaults.setInteger(0, "ReviewRequestSessionCountSinceLastAsked");
  defaults.synchronize();
  alert.setDelegate(nullptr);
  // Released at the end of the scope, after the alert has let go of this delegate and the members
  // are no longer used.
  ns::Ref<ReviewRequestDelegate> self = std::move(selfWhileAsking_);
}
