// Helpers shared by the XML scanner and parse-tree suites: a listener that writes each event as a
// line of text, and a stream that hands out its bytes a few at a time so that tokens straddle the
// scanner's reads.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/VyrCore/streams/VyrStream.h"
#include "engine/VyrCore/streams/VyrStreamMemory.h"
#include "engine/VyrCore/xml/VyrParseListener.h"
#include "engine/VyrCore/xml/VyrXMLParser.h"

namespace xml_test {

using Events = std::vector<std::string>;

// Events as "start NAME[a=1,b=]", "end NAME" and "data TEXT".
class RecordingListener : public VyrParseListener {
 public:
  void HandleElementStart(const VyrString& name, const Attributes& attributes) override {
    std::string line = "start " + std::string(name) + "[";
    for (std::size_t i = 0; i < attributes.size(); ++i) {
      if (i > 0) line += ",";
      line += std::string(attributes[i].first) + "=" + std::string(attributes[i].second);
    }
    events.push_back(line + "]");
  }
  void HandleElementEnd(const VyrString& name) override { events.push_back("end " + std::string(name)); }
  void HandleData(const VyrString& text) override { events.push_back("data " + std::string(text)); }

  Events events;
};

// A read-only stream over a text that delivers at most `chunk` bytes per read and remembers the
// largest count it was asked for.
class TrickleStream : public VyrStream {
 public:
  TrickleStream(std::string text, unsigned long chunk) : text_(std::move(text)), chunk_(chunk) {}

  bool Seek(long, long) override { return false; }
  long Tell() override { return static_cast<long>(position_); }
  unsigned long Size() override { return text_.size(); }
  unsigned long Read(char* dest, unsigned long count) override {
    largest_request = std::max(largest_request, count);
    ++reads;
    const unsigned long copied = std::min({count, chunk_, text_.size() - position_});
    std::memcpy(dest, text_.data() + position_, copied);
    position_ += copied;
    return copied;
  }
  unsigned long Write(const char*, unsigned long) override { return 0; }
  bool IsReadReady() override { return position_ < text_.size(); }
  bool IsWriteReady() override { return false; }

  unsigned long largest_request = 0;
  int reads = 0;

 private:
  std::string text_;
  unsigned long chunk_;
  unsigned long position_ = 0;
};

// The document written into a memory stream, cursor at the start.
inline VyrStreamMemory MemoryStreamOf(const std::string& document) {
  VyrStreamMemory stream(-1);
  stream.Write(document.data(), document.size());
  stream.Reset();
  return stream;
}

// The events of `document` read through a memory stream in whole blocks.
inline Events ParseEvents(const std::string& document) {
  VyrStreamMemory stream = MemoryStreamOf(document);
  RecordingListener listener;
  VyrXMLParser::Parse(&stream, &listener, -1);
  return listener.events;
}

// The events of `document` read `chunk` bytes at a time.
inline Events ParseEventsInChunks(const std::string& document, unsigned long chunk) {
  TrickleStream stream(document, chunk);
  RecordingListener listener;
  VyrXMLParser::Parse(&stream, &listener, -1);
  return listener.events;
}

}  // namespace xml_test
