// A payload read through the document class against the same work done with
// pugixml directly (the expression compiled once, the best case).
#include <benchmark/benchmark.h>

#include <pugixml.hpp>
#include <string>

#include "utils/xml/XMLParser2.h"

namespace {

const std::string kPayload =
    "<request><requestid>8F14E45F-CEEA-467F-A0E6-1B2C3D4E5F60</requestid>"
    "<cloudid>00000000-0000-0000-0000-000000000000</cloudid>"
    "<status><major>syncing</major><minor>idle</minor></status></request>";

void BarePugixml(benchmark::State& state) {
  // Compiling the expression before the loop keeps that cost out of the timing, so each iteration
  // pays only for the parse, the evaluation and the copy of the text.
  const pugi::xpath_query query("//request/requestid");
  for (auto _ : state) {
    pugi::xml_document doc;
    doc.load_string(kPayload.c_str());
    std::string value = doc.select_node(query).node().child_value();
    benchmark::DoNotOptimize(value);
  }
}

// The expression goes in as text on every iteration, so any work the class does to prepare it is
// timed here, unlike in BarePugixml.
void Document(benchmark::State& state) {
  for (auto _ : state) {
    YarrowUtils::XMLParser2 doc;
    doc.initWithXMLString(kPayload);
    std::string value;
    doc.stringValueForXQuery("//request/requestid", value);
    benchmark::DoNotOptimize(value);
  }
}

void BuildAndSerialise(benchmark::State& state) {
  for (auto _ : state) {
    YarrowUtils::XMLParser2 doc;
    doc.initWithXMLString("<cloud/>");
    // The root is an untyped handle: getRootNode fills it from the parsed document, and both
    // addChildToNode calls pass it back to name the parent.
    void* root = nullptr;
    doc.getRootNode(root);
    doc.addChildToNode("id", "00000000-0000-0000-0000-000000000000", root);
    doc.addChildToNode("name", "Orvane Files", root);
    std::string text;
    doc.getXMLString(text);
    benchmark::DoNotOptimize(text);
  }
}

BENCHMARK(BarePugixml);
BENCHMARK(Document);
BENCHMARK(BuildAndSerialise);

}  // namespace

BENCHMARK_MAIN();
