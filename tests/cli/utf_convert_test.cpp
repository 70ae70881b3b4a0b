// utf_convert_test.cpp - the UTF-8 <-> UTF-16 conversions of the command line.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "utf8_codec.h"
#include "utf_convert.h"

namespace {

// AppendUtf16 appends to whatever `out` holds, so starting empty makes the result exactly the
// conversion.
std::u16string ToUtf16(std::string_view utf8) {
  std::u16string out;
  PelmorCli::AppendUtf16(utf8, out);
  return out;
}

// Same as ToUtf16 in the other direction: empty output, then AppendUtf8.
std::string ToUtf8(std::u16string_view utf16) {
  std::string out;
  PelmorCli::AppendUtf8(utf16, out);
  return out;
}

struct DecodeCase {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

// One U+FFFD per maximal ill-formed subsequence, and the byte that ended it
// is read again as the start of what follows.
const DecodeCase kDecodeCases[] = {
    {"ascii and nul", std::string("1+\0" "2", 4), std::u16string(u"1+\0" u"2", 4)},
    {"two bytes", "\xC3\xA9", u"\u00E9"},
    {"three bytes", "\xE2\x82\xAC", u"\u20AC"},
    {"four bytes", "\xF0\x9F\x98\x80", u"\U0001F600"},
    {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    {"last before surrogates", "\xED\x9F\xBF", u"\uD7FF"},
    {"first after surrogates", "\xEE\x80\x80", u"\uE000"},
    {"stray continuation", "1\x80" "2", u"1\uFFFD2"},
    {"two stray continuations", "\x80\xBF", u"\uFFFD\uFFFD"},
    {"lead bytes never valid", "\xC0\xC1\xF5\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"overlong two bytes", "\xC0\xAF", u"\uFFFD\uFFFD"},
    {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
    {"overlong four bytes", "\xF0\x80\x80\xAF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"truncated three bytes then ascii", "\xE2\x82" "5", u"\uFFFD" u"5"},
    {"truncated four bytes then ascii", "\xF0\x9F\x98" "5", u"\uFFFD" u"5"},
    {"truncated at the end", "7\xF0\x9F", u"7\uFFFD"},
    {"truncated then a valid sequence", "\xE2\xC3\xA9", u"\uFFFD\u00E9"},
    {"empty", "", u""},
};

// Each row is converted on its own into an empty string, so one row's bytes cannot affect the next
// row.
TEST(Utf8ToUtf16, Table) {
  for (const auto& c : kDecodeCases) {
    EXPECT_EQ(ToUtf16(c.utf8), c.utf16) << c.name;
  }
}

TEST(Utf8ToUtf16, AppendsToWhatIsThere) {
  std::u16string out = u"ab";
  // "ab" stays in front, "c" follows it, and the trailing lone byte 0xFF adds exactly one U+FFFD.
  PelmorCli::AppendUtf16("c\xFF", out);
  EXPECT_EQ(out, u"abc\uFFFD");
}

TEST(Utf8ToUtf16, EveryByteValueAloneGivesOneUnit) {
  for (int b = 0; b < 256; ++b) {
    // A byte of 0x80 or above can never stand alone as UTF-8, whether as a continuation, a
    // never-valid lead or a lead cut short. Each such byte must give exactly one U+FFFD, never
    // zero and never two.
    const std::u16string out = ToUtf16(std::string(1, static_cast<char>(b)));
    ASSERT_EQ(out.size(), 1u) << b;
    EXPECT_EQ(out[0], b < 0x80 ? char16_t(b) : char16_t(0xFFFD)) << b;
  }
}

struct EncodeCase {
  const char* name;
  std::u16string utf16;
  std::string utf8;
};

// A surrogate without a partner becomes U+FFFD's three-byte form. In "two highs then a low", only
// the first high is unpaired; the second pairs with the low to give four bytes.
const EncodeCase kEncodeCases[] = {
    {"ascii and nul", std::u16string(u"-5\0", 3), std::string("-5\0", 3)},
    {"two and three bytes", u"\u00E9\u20AC", "\xC3\xA9\xE2\x82\xAC"},
    {"pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
    {"lone high surrogate", u"1\xD800" u"2", "1\xEF\xBF\xBD" "2"},
    {"lone low surrogate", u"\xDC00", "\xEF\xBF\xBD"},
    {"high surrogate at the end", u"9\xDBFF", "9\xEF\xBF\xBD"},
    {"pair reversed", u"\xDC00\xD800", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"two highs then a low", u"\xD800\xD800\xDC00", "\xEF\xBF\xBD\xF0\x90\x80\x80"},
};

TEST(Utf16ToUtf8, Table) {
  for (const auto& c : kEncodeCases) {
    EXPECT_EQ(ToUtf8(c.utf16), c.utf8) << c.name;
  }
}

TEST(Utf16ToUtf8, EveryUnitRoundTripsOrBecomesReplacement) {
  // Walks all 65,536 single units. A surrogate alone must come back as U+FFFD after the trip to
  // UTF-8 and back, and every other unit as itself.
  for (uint32_t u = 0; u <= 0xFFFF; ++u) {
    const std::u16string one(1, static_cast<char16_t>(u));
    const bool surrogate = u >= 0xD800 && u <= 0xDFFF;
    EXPECT_EQ(ToUtf16(ToUtf8(one)), surrogate ? u"\uFFFD" : one) << u;
  }
}

TEST(Utf16ToUtf8, EverySupplementaryCodePointRoundTrips) {
  // Since 0xFFFFF is 1023 × 1025, the step of 0x3FF visits 1,026 code points. The first is 0x10000
  // and the last is exactly 0x10FFFF.
  for (uint32_t cp = 0x10000; cp <= 0x10FFFF; cp += 0x3FF) {
    std::u16string pair;
    // The high unit carries the top ten bits of cp - 0x10000 and the low unit the bottom ten. For
    // example, 0x10000 gives D800 DC00 and 0x10FFFF gives DBFF DFFF.
    pair.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
    pair.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    const std::string utf8 = ToUtf8(pair);
    // Every supplementary code point must take exactly four UTF-8 bytes; a shorter or longer
    // result stops this test at once.
    ASSERT_EQ(utf8.size(), 4u) << cp;
    EXPECT_EQ(ToUtf16(utf8), pair) << cp;
  }
}

// The conversions copy a leading run of ASCII without decoding it. Texts
// made of ASCII runs of every length around other sequences, appended to a
// non-empty string, must convert exactly as one sequence at a time does.
struct Piece {
  std::string utf8;
  std::u16string utf16;  // what the piece decodes to, alone
};

const Piece kPieces[] = {
    {"7", u"7"},
    {"+", u"+"},
    {std::string("\0", 1), std::u16string(u"\0", 1)},
    {"\x7F", u"\x7F"},
    {"\xC3\xA9", u"\u00E9"},
    {"\xE2\x82\xAC", u"\u20AC"},
    {"\xF0\x9F\x98\x80", u"\U0001F600"},
    {"\x80", u"\uFFFD"},
    {"\xFF", u"\uFFFD"},
};

TEST(AsciiRuns, ConvertAsOneSequenceAtATime) {
  // The fixed seed makes the 3,000 texts the same on every run, so a failing n can be reproduced.
  std::mt19937 random(22);
  for (int n = 0; n < 3000; ++n) {
    std::string utf8;
    std::u16string utf16;
    // From 0 to 11 pieces, so the empty text and texts made only of ASCII runs both occur.
    const int pieces = static_cast<int>(random() % 12);
    for (int k = 0; k < pieces; ++k) {
      // Mostly ASCII, as typed text is.
      const Piece& piece = kPieces[random() % 3 ? random() % 4 : random() % std::size(kPieces)];
      utf8 += piece.utf8;
      utf16 += piece.utf16;
    }
    // The "ab" prefix makes a conversion that overwrote the output, instead of appending to it,
    // fail the comparison.
    std::u16string decoded = u"ab";
    PelmorCli::AppendUtf16(utf8, decoded);
    ASSERT_EQ(decoded, u"ab" + utf16) << n;

    // Back: what the sequence-at-a-time encoder gives for the decoded text.
    std::string encoded = "ab", expected = "ab";
    // The reference is built one code point at a time. The loop relies on NextCodePoint moving i
    // past the code point it reads, and Append writes that code point's UTF-8 after "ab".
    for (size_t i = 0; i < utf16.size();) Utf8Codec::Append(Utf8Codec::NextCodePoint(utf16, i), expected);
    PelmorCli::AppendUtf8(utf16, encoded);
    ASSERT_EQ(encoded, expected) << n;
  }
}

}  // namespace
