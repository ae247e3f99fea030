// Throughput of the SAX parser against libexpat (namespace mode, as the SAX parser runs by default) on
// a generated 20 MB document shaped like the online service's replies. Handlers only count events.
// The SAX parser pulls the document through its input callback in the blocks it asks for; libexpat
// gets it either in one call or in 512-byte pieces. A second pair parses one element carrying n attributes,
// where the cost of telling repeated names apart must stay linear.
#include <benchmark/benchmark.h>
#include <expat.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "social/foundation/saxparser/saxparser.h"

namespace {

// Deterministic reply: pages of high scores with nested users, attributes, references, non-ASCII
// names and an occasional CDATA section, indented like a pretty-printed reply.
const std::string& ReplyDocument() {
  // Built once, on the first call. The benchmarks fetch it before their timed loops, so generating
  // the text is not measured and every parser reads the same bytes.
  static const std::string document = [] {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<resources total=\"many\" page=\"1\">\n";
    // The names are pasted into the XML as they stand, so the ampersand in the fourth is already
    // written as a reference. The escaped bytes are UTF-8, matching the declared encoding.
    const char* names[] = {"Ann", "Zo\xC3\xAB", "\xE5\xA4\xAA\xE9\x83\x8E", "Bj\xC3\xB6rn &amp; co", "Mia"};
    // The size is tested only between records, so the last record is always complete and the
    // document ends slightly above 20 MiB.
    for (unsigned i = 0; out.size() < 20u * 1024 * 1024; ++i) {
      out += "  <high_score rank=\"" + std::to_string(i) + "\" leaderboard_id=\"3\">\n";
      out += "    <id>" + std::to_string(100000 + i) + "</id>\n";
      // Spreads the scores without a random generator: i = 200 gives 1583800 % 1000000 = 583800.
      out += "    <score>" + std::to_string((i * 7919u) % 1000000u) + "</score>\n";
      out += "    <display_text>" + std::to_string((i * 7919u) % 1000000u) + " points &#8212; level " +
             std::to_string(i % 40) + "</display_text>\n";
      out += "    <created_at>2011-04-02T10:11:12Z</created_at>\n";
      out += "    <user>\n      <id>" + std::to_string(i % 5000) + "</id>\n";
      out += "      <name>" + std::string(names[i % 5]) + "</name>\n";
      out += "      <profile_picture_url>http://img.example.com/u/" + std::to_string(i % 5000) +
             ".png?size=large&amp;v=2</profile_picture_url>\n";
      // The online flag is true for i = 0, 3, 6 and so on. The empty gamer_score element yields a
      // start and an end with no text between them.
      out += "      <online>" + std::string(i % 3 ? "false" : "true") + "</online>\n      <gamer_score/>\n";
      out += "    </user>\n";
      // Records 0, 50, 100 and so on carry a CDATA section, whose tag-like text and bare ampersand
      // must come through as characters, not as markup.
      if (i % 50 == 0)
        out += "    <blob><![CDATA[<raw data=\"" + std::to_string(i) + "\"/> & more]]></blob>\n";
      out += "  </high_score>\n";
    }
    out += "</resources>\n";
    return out;
  }();
  return document;
}

// Totals of one parse. A parser may hand over one run of text in several calls, so texts depends
// on how it splits the input; textBytes does not, and is the figure reported.
struct Counts {
  long long starts = 0;
  long long ends = 0;
  long long texts = 0;
  long long textBytes = 0;
};

struct MemoryInput {
  const std::string* bytes;
  size_t offset;
};

// Input callback: copies at most wanted bytes and advances the offset. The call that delivers the
// last bytes also reports the end, so no extra empty read is needed. With 1000 bytes left and 4096
// wanted, it delivers 1000 and returns 1.
int ReadMemory(uint8_t* buffer, int wanted, int* delivered, void* data) {
  auto* input = static_cast<MemoryInput*>(data);
  const size_t count = std::min(input->bytes->size() - input->offset, static_cast<size_t>(wanted));
  std::memcpy(buffer, input->bytes->data() + input->offset, count);
  input->offset += count;
  *delivered = static_cast<int>(count);
  return input->offset < input->bytes->size() ? saxparser::kInputMore : 1;
}

void SetCounters(benchmark::State& state, const Counts& counts, size_t bytes) {
  // Bytes cover all iterations, while the two counters below describe a single parse, because the
  // callers reset their counts at the start of each iteration.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
  state.counters["elements"] = static_cast<double>(counts.starts);
  state.counters["text_bytes"] = static_cast<double>(counts.textBytes);
}

void BM_SaxParser(benchmark::State& state) {
  const std::string& document = ReplyDocument();
  // One parser serves all iterations here, so its creation is outside the timing; RunExpat creates
  // and frees its parser inside the loop.
  saxparser::tagXMLPARSER* parser = saxparser::XMLParser_Create(nullptr);
  Counts counts;
  // The parser keeps this address, so counts must outlive it and is reset in place for each
  // iteration. The handlers capture nothing and reach the totals only through this pointer.
  parser->userData = &counts;
  parser->onStartElement = [](void* c, const char*, const char*, const char*, saxparser::tagXMLVECTOR*) {
    ++static_cast<Counts*>(c)->starts;
    return 0;
  };
  parser->onEndElement = [](void* c, const char*, const char*, const char*) {
    ++static_cast<Counts*>(c)->ends;
    return 0;
  };
  const saxparser::XMLTextHandler onText = [](void* c, const char*, int length) {
    ++static_cast<Counts*>(c)->texts;
    static_cast<Counts*>(c)->textBytes += length;
    return 0;
  };
  parser->onCharacters = onText;
  // Indentation is counted as text too, because Expat passes such whitespace to its ordinary
  // character data handler. Without this the text_bytes figures would not be comparable.
  parser->onIgnorableWhitespace = onText;
  for (auto _ : state) {
    counts = Counts();
    MemoryInput input{&document, 0};
    if (saxparser::XMLParser_Parse(parser, ReadMemory, &input, nullptr) != 1)
      state.SkipWithError("parse failed");
  }
  SetCounters(state, counts, document.size());
  saxparser::XMLParser_Free(parser);
}

void ExpatStart(void* c, const XML_Char*, const XML_Char**) { ++static_cast<Counts*>(c)->starts; }
void ExpatEnd(void* c, const XML_Char*) { ++static_cast<Counts*>(c)->ends; }
void ExpatText(void* c, const XML_Char*, int length) {
  ++static_cast<Counts*>(c)->texts;
  static_cast<Counts*>(c)->textBytes += length;
}

// piece: bytes per XML_Parse call, 0 for the whole document at once.
void RunExpat(benchmark::State& state, size_t piece) {
  const std::string& document = ReplyDocument();
  Counts counts;
  for (auto _ : state) {
    counts = Counts();
    // An Expat parser handles one document, so each iteration needs a new one. The character given
    // here separates the namespace URI from the local name in reported names.
    XML_Parser parser = XML_ParserCreateNS(nullptr, '\x01');
    XML_SetUserData(parser, &counts);
    XML_SetElementHandler(parser, ExpatStart, ExpatEnd);
    XML_SetCharacterDataHandler(parser, ExpatText);
    bool ok = true;
    if (piece == 0) {
      ok = XML_Parse(parser, document.data(), static_cast<int>(document.size()), XML_TRUE) == XML_STATUS_OK;
    } else {
      // The final flag is set only for the piece that reaches the end: 1300 bytes in pieces of 512
      // go in as 512, 512 and 276, the last one final. An error stops the feeding.
      for (size_t at = 0; ok && at < document.size(); at += piece) {
        const size_t count = std::min(piece, document.size() - at);
        ok = XML_Parse(parser, document.data() + at, static_cast<int>(count),
                       at + count == document.size()) == XML_STATUS_OK;
      }
    }
    XML_ParserFree(parser);
    if (!ok) state.SkipWithError("expat parse failed");
  }
  SetCounters(state, counts, document.size());
}

void BM_ExpatWholeDocument(benchmark::State& state) { RunExpat(state, 0); }
void BM_ExpatIn512BytePieces(benchmark::State& state) { RunExpat(state, 512); }

// One empty element with n distinct attributes.
const std::string& ManyAttributesDocument(int count) {
  // Keeps only the latest document. A call with another count rewrites the same string, so a
  // reference obtained earlier then shows the new text. A count of 2 gives <e a0='0' a1='1'/>.
  static std::string document;
  static int built = -1;
  if (built != count) {
    document = "<e";
    for (int i = 0; i < count; ++i) document += " a" + std::to_string(i) + "='" + std::to_string(i) + "'";
    document += "/>";
    built = count;
  }
  return document;
}

// A parser per document on both sides, as the client makes one per reply.
void BM_SaxParserAttributes(benchmark::State& state) {
  const std::string& document = ManyAttributesDocument(static_cast<int>(state.range(0)));
  // Summed over all iterations and divided by their number at the end, so the counter shows
  // attributes per document.
  long long attributes = 0;
  for (auto _ : state) {
    saxparser::tagXMLPARSER* parser = saxparser::XMLParser_Create(nullptr);
    parser->userData = &attributes;
    parser->onStartElement = [](void* c, const char*, const char*, const char*, saxparser::tagXMLVECTOR* list) {
      *static_cast<long long*>(c) += list->length;
      return 0;
    };
    MemoryInput input{&document, 0};
    // The result is kept so that the parser is freed on failure as well.
    const bool ok = saxparser::XMLParser_Parse(parser, ReadMemory, &input, nullptr) == 1;
    saxparser::XMLParser_Free(parser);
    if (!ok) state.SkipWithError("parse failed");
  }
  state.counters["attributes"] = static_cast<double>(attributes / state.iterations());
}

void BM_ExpatAttributes(benchmark::State& state) {
  const std::string& document = ManyAttributesDocument(static_cast<int>(state.range(0)));
  long long attributes = 0;
  for (auto _ : state) {
    XML_Parser parser = XML_ParserCreateNS(nullptr, '\x01');
    XML_SetUserData(parser, &attributes);
    XML_SetStartElementHandler(parser, [](void* c, const XML_Char*, const XML_Char** list) {
      // Expat's list alternates names and values and ends with a null pointer, so each step of two
      // is one attribute.
      for (; *list != nullptr; list += 2) ++*static_cast<long long*>(c);
    });
    const bool ok =
        XML_Parse(parser, document.data(), static_cast<int>(document.size()), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    if (!ok) state.SkipWithError("expat parse failed");
  }
  state.counters["attributes"] = static_cast<double>(attributes / state.iterations());
}

BENCHMARK(BM_SaxParser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpatWholeDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpatIn512BytePieces)->Unit(benchmark::kMillisecond);
// From 1000 upwards each argument is ten times the one before, so linear cost shows as roughly
// tenfold time.
BENCHMARK(BM_SaxParserAttributes)->Arg(10)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExpatAttributes)->Arg(10)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
