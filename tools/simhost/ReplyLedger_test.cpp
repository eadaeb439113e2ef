/*
 * Checks the ledger's counts and violations for replies that are released properly, twice, or not
 * at all, and for constants that are released. The last test nests two ledgers to see which one
 * the static function reaches.
 */
#include "ReplyLedger.h"

#include <gtest/gtest.h>

namespace simhost {
namespace {

TEST(SimhostReplyLedgerTest, EachBuiltReplyIsReleasedOnceThroughTheReleaseFunction) {
  ReplyLedger ledger;
  const char* a = ledger.issue("a");
  // An empty text still gets an allocation of one byte for its terminator, so it has an address of
  // its own and counts as issued.
  const char* b = ledger.issue("");
  EXPECT_STREQ(a, "a");
  EXPECT_STREQ(b, "");
  EXPECT_TRUE(ReplyLedger::Release(a));
  EXPECT_TRUE(ReplyLedger::Release(nullptr));
  EXPECT_EQ(ledger.issued(), 2u);
  EXPECT_EQ(ledger.released(), 1u);
  EXPECT_EQ(ledger.outstanding(), 1u);
  EXPECT_TRUE(ledger.release(b));
  ledger.checkpoint();
  EXPECT_TRUE(ledger.takeViolations().empty());
}

TEST(SimhostReplyLedgerTest, ForeignAndRepeatedReleasesAreViolations) {
  ReplyLedger ledger;
  const char* constant = ledger.constant("Success");
  EXPECT_EQ(constant, ledger.constant("Success"));  // interned: one copy per text
  EXPECT_TRUE(ledger.release(constant));
  const char* text = ledger.issue("x");
  EXPECT_TRUE(ledger.release(text));
  EXPECT_TRUE(ledger.release(text));
  // One violation comes from releasing the constant, one from the second release of `text`.
  EXPECT_EQ(ledger.takeViolations().size(), 2u);
  EXPECT_EQ(ledger.released(), 1u);
  EXPECT_STREQ(constant, "Success");
}

TEST(SimhostReplyLedgerTest, UnreleasedRepliesAreReportedOncePerReply) {
  ReplyLedger ledger;
  ledger.issue("kept");
  ledger.checkpoint();
  // The address is already in reported_, so this checkpoint adds nothing.
  ledger.checkpoint();
  const std::vector<std::string> violations = ledger.takeViolations();
  ASSERT_EQ(violations.size(), 1u);
  EXPECT_NE(violations[0].find("\"kept\""), std::string::npos);
}

TEST(SimhostReplyLedgerTest, ReleaseReachesTheNewestLiveLedger) {
  ReplyLedger outer;
  const char* text = outer.issue("outer");
  {
    ReplyLedger inner;
    const char* other = inner.issue("inner");
    EXPECT_TRUE(ReplyLedger::Release(other));
    EXPECT_EQ(inner.released(), 1u);
  }
  // The end of the block destroyed `inner`, which made `outer` the active ledger again.
  EXPECT_TRUE(ReplyLedger::Release(text));
  EXPECT_EQ(outer.released(), 1u);
}

}  // namespace
}  // namespace simhost
