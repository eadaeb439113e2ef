/*
 * Pins the text form of the trace: first the helpers that shorten a payload, name a target and
 * quote a text, then whole lines that one Trace writes to a string stream. The last test sends the
 * four kinds of crossing through in turn and compares the complete output, so a change in spacing,
 * order or wording shows up there.
 */
#include "Trace.h"

#include <gtest/gtest.h>

#include <sstream>

namespace simhost {
namespace {

TEST(SimhostTraceTest, ShortPayloadIsOneTrimmedLine) {
  // Width 0 switches the cut off, so the ten letters come back whole, while width 4 keeps four of
  // them and adds "...".
  static const struct {
    const char* payload;
    std::size_t width;
    const char* shown;
  } cases[] = {
      {"", 100, "(empty)"},
      {"  \n\t ", 100, "(empty)"},
      {"<?xml version=\"1.0\"?><data/>", 100, "<data/>"},
      {"<a>\n  <b>x  y</b>\n</a>\n", 100, "<a> <b>x y</b> </a>"},
      {"abcdefghij", 4, "abcd..."},
      {"abcdefghij", 0, "abcdefghij"},
      {"plain text", 100, "plain text"},
  };
  for (const auto& c : cases) EXPECT_EQ(Trace::ShortPayload(c.payload, c.width), c.shown) << c.payload;
}

TEST(SimhostTraceTest, LabelsAndQuotes) {
  Message m;
  m.targetType = "Applet";
  m.targetID = "Tessaly_UI";
  m.targetVersion = "1.0";
  EXPECT_EQ(Trace::TargetLabel(m), "Applet:Tessaly_UI/1.0");
  // Clearing the id and version must take their ":" and "/" out of the label too.
  m.targetType = "Core";
  m.targetID.clear();
  m.targetVersion.clear();
  EXPECT_EQ(Trace::TargetLabel(m), "Core");
  m.targetType.clear();
  EXPECT_EQ(Trace::TargetLabel(m), "(no type)");
  EXPECT_EQ(Trace::Quoted("a\"b\nc", 100), "\"a\\\"b\\nc\"");
  EXPECT_EQ(Trace::Quoted("", 100), "\"\"");
}

TEST(SimhostTraceTest, EachCrossingIsOneLineWithDirectionTargetNameAndPayload) {
  std::ostringstream out;
  Trace trace(out);
  Message in;
  in.targetType = "Applet";
  in.targetID = "Tessaly_BL";
  in.targetVersion = "1.0";
  in.sourceID = "Tessaly_UI";
  in.sourceVersion = "1.0";
  in.message = "Init";
  in.xmlData = "<data>\n<x/>\n</data>";
  trace.incoming(in);
  trace.reply("Init", "Success", false);
  Message sent;
  sent.targetType = "CmdCtr";
  sent.targetID = "KEST";
  sent.message = "sync.in.request.job.getstatus";
  sent.isAsync = true;
  trace.outgoing(sent);
  // An empty answer prints as a pair of quotes, unlike an empty payload, which prints as
  // "(empty)".
  trace.answer("sync.in.request.job.getstatus", "", true, "CmdCtr->KEST");
  Message secret;
  secret.targetType = "Applet";
  secret.targetID = "Q7Container_BL";
  secret.message = "OpenQAUJumpURL";
  secret.xmlData = "<JumpUrlData><proxyPassword>pw</proxyPassword></JumpUrlData>";
  // With logging off the line shows "(not logged)" in place of the payload, which keeps the
  // password out of the output.
  secret.enableLog = false;
  trace.outgoing(secret);
  EXPECT_EQ(out.str(),
            "h->a  in      Applet:Tessaly_BL/1.0  Init  from Tessaly_UI/1.0  <data> <x/> </data>\n"
            "a->h  reply   Init  \"Success\"  (constant)\n"
            "a->h  out     CmdCtr:KEST  sync.in.request.job.getstatus  async  (empty)\n"
            "h->a  answer  sync.in.request.job.getstatus  \"\"  (constant, by CmdCtr->KEST)\n"
            "a->h  out     Applet:Q7Container_BL  OpenQAUJumpURL  sync  (not logged)\n");
}

}  // namespace
}  // namespace simhost
