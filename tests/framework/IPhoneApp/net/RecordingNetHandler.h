// A network handler that writes every event it hears into a journal, for the net suites.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "framework/IPhoneApp/net/NetHandler.h"

namespace net_test {

// Each event becomes one line of text, and note() puts the prefix before it and appends it to the
// journal. Several recorders can share a journal, so a test can compare the order of calls across
// handlers as well as their arguments. The journal is borrowed and must outlive the events sent to
// the recorder.
class RecordingNetHandler : public NetHandler {
 public:
  // A name gets a colon, so "a" records "a:MatchReady"; with an empty name the line is plain
  // "MatchReady".
  explicit RecordingNetHandler(std::vector<std::string>* journal, std::string name = "")
      : journal_(journal), prefix_(name.empty() ? "" : name + ":") {}

  // The ids follow in list order, a space before each; an empty list leaves the bare event name.
  void AcceptedInvite(const VyrVector<VyrString>& playerIDs) override {
    std::string text = "AcceptedInvite";
    for (const VyrString& id : playerIDs) text += " " + std::string(id.c_str());
    note(text);
  }
  void MatchRequestSucceeded() override { note("MatchRequestSucceeded"); }
  void MatchRequestFailed(const VyrString& error) override {
    note("MatchRequestFailed " + std::string(error.c_str()));
  }
  void MatchDisconnected() override { note("MatchDisconnected"); }
  void PlayerConnected(const VyrString& id) override { note("PlayerConnected " + std::string(id.c_str())); }
  void PlayerDisconnected(const VyrString& id, const VyrString& reason) override {
    note("PlayerDisconnected " + std::string(id.c_str()) + " [" + std::string(reason.c_str()) + "]");
  }
  void MatchReady() override { note("MatchReady"); }
  // Type comes before size: type 1001 with size 10672 gives "ReceivedData 1001/10672 from " and
  // then the id. The id is appended outside the fixed buffer, so a long one is not cut off.
  void ReceivedData(const NetPacketBase* packet, const VyrString& id) override {
    char text[64];
    std::snprintf(text, sizeof text, "ReceivedData %u/%u from ", packet->type, packet->size);
    note(text + std::string(id.c_str()));
  }
  void ReceivedPlayerInfo() override { note("ReceivedPlayerInfo"); }
  void DismissZuraDuzav() override { note("DismissZuraDuzav"); }

 private:
  void note(const std::string& text) { journal_->push_back(prefix_ + text); }
  std::vector<std::string>* journal_;
  std::string prefix_;
};

}  // namespace net_test
