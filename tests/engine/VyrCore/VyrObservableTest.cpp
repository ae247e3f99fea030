// VyrObservable: every observer is notified once, also when one detaches itself while notified.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/VyrCore/events/VyrObservable.h"

namespace {

// The id tells one Notify call from another in the recorded text.
struct Launch {
  int id;
};

// Writes "name id" into a list shared by the observers of a case, so the order across observers
// shows. The list is held by reference and must outlive the observer.
class RecordingObserver : public VyrObserver<Launch> {
 public:
  RecordingObserver(std::string name, std::vector<std::string>& calls, bool detach_when_notified)
      : name_(std::move(name)), calls_(calls), detach_when_notified_(detach_when_notified) {}

  void OnNotify(VyrObservable<Launch>* source, const Launch& value) override {
    calls_.push_back(name_ + " " + std::to_string(value.id));
    // Changes the source's observers while its Notify is still running.
    if (detach_when_notified_) source->Detach(this);
  }

 private:
  std::string name_;
  std::vector<std::string>& calls_;
  bool detach_when_notified_;
};

using Calls = std::vector<std::string>;

TEST(VyrObservable, NotifiesEveryObserverOnceInOrder) {
  Calls calls;
  RecordingObserver first("first", calls, false), second("second", calls, false);
  VyrObservable<Launch> observable(4, -1);
  // Notifying with nobody attached must do nothing.
  observable.Notify(Launch{0});
  EXPECT_TRUE(calls.empty());

  observable.Attach(&first);
  observable.Attach(&second);
  observable.Notify(Launch{1});
  EXPECT_EQ(calls, (Calls{"first 1", "second 1"}));

  observable.Detach(&first);
  calls.clear();
  observable.Notify(Launch{2});
  EXPECT_EQ(calls, (Calls{"second 2"}));
}

// When the first observer leaves during the call, the next may move into its place, and a walk
// that simply stepped on would skip it. The last one leaves too, which tries the end of the walk.
TEST(VyrObservable, AnObserverThatDetachesItselfDoesNotHideTheNextOne) {
  Calls calls;
  RecordingObserver leaving("leaving", calls, true), staying("staying", calls, false),
      last_leaving("last", calls, true);
  VyrObservable<Launch> observable(0, -1);
  observable.Attach(&leaving);
  observable.Attach(&staying);
  observable.Attach(&last_leaving);
  observable.Notify(Launch{7});
  EXPECT_EQ(calls, (Calls{"leaving 7", "staying 7", "last 7"}));

  // The second round shows that both detachments lasted and were not merely tolerated during the
  // first.
  calls.clear();
  observable.Notify(Launch{8});
  EXPECT_EQ(calls, (Calls{"staying 8"}));
}

}  // namespace
