#include "utils/json/XmlToJson.h"

#include <gtest/gtest.h>

#include <string>

namespace YarrowUtils {
namespace {

TEST(XmlToJsonTest, MapsElementsAttributesAndTexts) {
  static const struct {
    const char* xml;
    const char* json;
  } cases[] = {
      {"", "{}"},
      {" \n\t ", "{}"},
      {"<a/>", R"({"a":null})"},
      {"<a>x</a>", R"({"a":"x"})"},
      {"<a>  x y  </a>", R"({"a":"  x y  "})"},
      {"<a>&lt;&amp;&#65;&#x42;&quot;</a>", R"({"a":"<&AB\""})"},
      // One attribute and only text: "#text" first; with CDATA the attribute first.
      {"<a k='v'>x</a>", R"({"a":{"#text":"x","@k":"v"}})"},
      {"<a k='v'><![CDATA[x]]></a>", R"({"a":{"@k":"v","#text":"x"}})"},
      {"<a k='1' l=\"2\"/>", R"({"a":{"@k":"1","@l":"2"}})"},
      {"<a><![CDATA[<x>]]></a>", R"({"a":{"#text":"<x>"}})"},
      // Repeated children: the array member moves to the end.
      {"<a><i>1</i><j>2</j><i>3</i></a>", R"({"a":{"j":"2","i":["1","3"]}})"},
      {"<a><i>1</i><i>2</i><i/></a>", R"({"a":{"i":["1","2",null]}})"},
      // The member that was last takes the place the repeated name left.
      {"<a><i/><j/><k/><i/></a>", R"({"a":{"k":null,"j":null,"i":[null,null]}})"},
      // Attributes first, then the children's members.
      {"<a k='v'><b>1</b><b>2</b></a>", R"({"a":{"@k":"v","b":["1","2"]}})"},
      {"<a>t<b/>u</a>", R"({"a":{"b":null,"#text":["t","u"]}})"},
      {"<a><b><c>deep</c></b></a>", R"({"a":{"b":{"c":"deep"}}})"},
      // Two top-level elements of one name stay two members.
      {"<a>1</a><a>2</a>", R"({"a":"1","a":"2"})"},
      // Declarations, comments, processing instructions and DOCTYPE give no nodes.
      {"\xEF\xBB\xBF<?xml version='1.0'?><!DOCTYPE a [<!ELEMENT a ANY>]><!-- c --><a><?pi x?>x</a>",
       R"({"a":"x"})"},
      // Closing tags are not compared with their opening tags.
      {"<a><b>x</c></a>", R"({"a":{"b":"x"}})"},
      // Escapes of the compact writer: controls, tab, quote, backslash; slash and UTF-8 unchanged.
      {"<a>&#1;\t\"\\/\xC3\xA4</a>", R"({"a":"\u0001\t\"\\/)"
                                     "\xC3\xA4"
                                     R"("})"},
      {"<a>&#31;&#10;</a>", R"({"a":"\u001F\n"})"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(c.json, xml2json(c.xml, &error)) << c.xml << " error: " << error;
  }
}

TEST(XmlToJsonTest, LeavesTheCallersTextUnchanged) {
  const std::string xml = "<a x='&amp;'>&lt;</a>";
  std::string copy = xml;
  EXPECT_EQ(R"({"a":{"#text":"<","@x":"&"}})", xml2json(copy.c_str()));
  EXPECT_EQ(xml, copy);
}

TEST(XmlToJsonTest, ReportsMalformedTextsAsFailure) {
  static const struct {
    const char* xml;
    const char* error;
  } cases[] = {
      {"text", "expected <"},
      {"<a>", "unexpected end of data"},
      {"<a", "expected >"},
      {"<a b=1/>", "expected ' or \""},
      {"<a/>tail", "expected <"},
      {"<a>&#x110000;</a>", "invalid numeric character entity"},
      {"<a>&#65</a>", "expected ;"},
      {"<!-- open", "unexpected end of data"},
      {"</a>", "expected element name"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ("", xml2json(c.xml, &error)) << c.xml;
    EXPECT_EQ(c.error, error) << c.xml;
  }
  std::string error;
  EXPECT_EQ("", xml2json(nullptr, &error));
  EXPECT_FALSE(error.empty());
}

TEST(XmlToJsonTest, BoundsNestingWithoutExhaustingTheStack) {
  const auto nested = [](unsigned depth) {
    std::string xml;
    for (unsigned i = 0; i < depth; ++i) xml += "<e>";
    for (unsigned i = 0; i < depth; ++i) xml += "</e>";
    return xml;
  };
  EXPECT_NE("", xml2json(nested(kMaxXmlToJsonNesting).c_str()));
  std::string error;
  EXPECT_EQ("", xml2json(nested(kMaxXmlToJsonNesting + 1).c_str(), &error));
  EXPECT_EQ("elements nested too deeply", error);

  // Hostile depths, also hidden behind attributes, self-closed siblings,
  // comments and CDATA that the check must skip exactly as the parser does.
  std::string hostile;
  for (int i = 0; i < 5000; ++i) hostile += "<e a='/>'><x/><!-- --><![CDATA[]]>";
  EXPECT_EQ("", xml2json(hostile.c_str(), &error));
  EXPECT_EQ("elements nested too deeply", error);
  // Names may hold '<' for this parser: a run of '<' opens one element, and
  // the text reaches the parser.
  EXPECT_EQ("", xml2json(std::string(300000, '<').append("e>").c_str(), &error));
  EXPECT_EQ("unexpected end of data", error);
}

}  // namespace
}  // namespace YarrowUtils
