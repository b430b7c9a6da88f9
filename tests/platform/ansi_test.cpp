#include "platform/ansi.h"

#include <gtest/gtest.h>
#include <wx/string.h>

#include <set>
#include <string>

namespace platform {
namespace {

std::string AllBytes() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes;
}

TEST(AnsiTest, EveryByteSurvivesEachRoundTrip) {
  const std::string bytes = AllBytes();
  const std::wstring wide = AnsiToWide(bytes);
  ASSERT_EQ(wide.size(), 256u);
  // Distinct characters: no two bytes may collapse onto one.
  EXPECT_EQ(std::set<wchar_t>(wide.begin(), wide.end()).size(), 256u);
  EXPECT_EQ(WideToAnsi(wide), bytes);
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(bytes)), bytes);
  EXPECT_EQ(FromWx(ToWx(bytes)), bytes);
}

TEST(AnsiTest, NamedCharacters) {
  struct Case {
    unsigned char byte;
    wchar_t wide;
    const char* utf8;
  };
  const Case cases[] = {
      {0x41, L'A', "A"},
      {0x80, L'\u20AC', "\xE2\x82\xAC"},  // euro sign
      {0x81, L'\u0081', "\xC2\x81"},      // undefined in 1252, kept as C1
      {0x8A, L'\u0160', "\xC5\xA0"},
      {0x99, L'\u2122', "\xE2\x84\xA2"},
      {0x9D, L'\u009D', "\xC2\x9D"},
      {0x9F, L'\u0178', "\xC5\xB8"},
      {0xA0, L'\u00A0', "\xC2\xA0"},
      {0xE4, L'\u00E4', "\xC3\xA4"},  // ä
      {0xF6, L'\u00F6', "\xC3\xB6"},  // ö
      {0xFF, L'\u00FF', "\xC3\xBF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int{c.byte});
    const std::string ansi(1, static_cast<char>(c.byte));
    EXPECT_EQ(AnsiToWide(ansi), std::wstring(1, c.wide));
    EXPECT_EQ(WideToAnsi(std::wstring(1, c.wide)), ansi);
    EXPECT_EQ(AnsiToUtf8(ansi), c.utf8);
    EXPECT_EQ(Utf8ToAnsi(c.utf8), ansi);
    EXPECT_TRUE(ToWx(ansi) == wxString(std::wstring(1, c.wide)));
  }
}

TEST(AnsiTest, CharactersWithoutAByteBecomeQuestionMarks) {
  // U+0080 is not 0x80 (that byte is the euro sign); U+4E2D and U+1F600 have
  // no byte at all.
  EXPECT_EQ(WideToAnsi(L"a\u0080b\u4E2Dc\U0001F600"), "a?b?c?");
  EXPECT_EQ(FromWx(wxString(L"\u4E2D\u00E4")), "?\xE4");
}

// Only what 1252 cannot spell is encoded, each character as its UTF-8 bytes;
// the rest, "?" and "%" among it, goes as it is.
TEST(AnsiTest, AnAddressKeepsWhat1252CannotSpellPercentEncoded) {
  const struct {
    const wchar_t* typed;
    const char* ansi;
  } cases[] = {
      {L"http://127.0.0.1/\u65e5\u672c", "http://127.0.0.1/%E6%97%A5%E6%9C%AC"},
      {L"s\u00f6k \u20ac?q=%41", "s\xf6k \x80?q=%41"},
      {L"\u039a\u03b1", "%CE%9A%CE%B1"},
      {L"\U0001F600.", "%F0%9F%98%80."},
      {L"\u0080\u0081", "%C2%80\x81"},  // U+0081 is byte 0x81, U+0080 has no byte
      {L"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ansi);
    EXPECT_EQ(WideToAnsiAddress(c.typed), c.ansi);
    EXPECT_EQ(FromWxAddress(wxString(c.typed)), c.ansi);
  }
}

TEST(AnsiTest, MalformedUtf8BecomesOneQuestionMarkPerByte) {
  const struct {
    const char* utf8;
    const char* ansi;
  } cases[] = {
      {"ok\xFFok", "ok?ok"},
      {"\x80", "?"},                 // stray continuation byte
      {"x\xC3", "x?"},               // truncated at the end
      {"\xC3x", "?x"},               // lead byte without its continuation
      {"\xC0\xAF", "??"},            // overlong '/'
      {"\xE0\x80\xAF", "???"},       // overlong '/', three bytes
      {"\xED\xA0\x80", "???"},       // UTF-16 surrogate
      {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
      {"\xF0\x9F\x98\x80", "?"},     // valid, merely without a byte
      {"\xE2\x82\xAC\xE2\x82", "\x80??"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ansi);
    EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi);
  }
}

TEST(AnsiTest, AnsiLowerFoldsCapitalsOnly) {
  // 0xD7 (multiplication sign) sits among the capitals; 0xDF (sharp s) has none.
  const struct {
    unsigned char upper;
    unsigned char lower;
  } cases[] = {
      {'A', 'a'},   {'Z', 'z'},   {'@', '@'},   {'[', '['},   {'a', 'a'},
      {'1', '1'},   {0xC0, 0xE0}, {0xC4, 0xE4}, {0xDE, 0xFE}, {0x8A, 0x9A},
      {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}, {0x9A, 0x9A}, {0xE4, 0xE4},
      {0xFF, 0xFF}, {0x80, 0x80}, {0xBF, 0xBF}, {0xD7, 0xD7}, {0xDF, 0xDF},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AnsiLower(c.upper), c.lower) << "byte " << int{c.upper};
  }

  // Beyond the samples: 26 + 30 + 4 capitals change, nothing else does, and a
  // lowered byte stays lowered.
  int changed = 0;
  for (int i = 0; i < 256; ++i) {
    const auto c = static_cast<unsigned char>(i);
    if (AnsiLower(c) != c) ++changed;
    EXPECT_EQ(AnsiLower(AnsiLower(c)), AnsiLower(c)) << "byte " << i;
  }
  EXPECT_EQ(changed, 60);
}

TEST(AnsiTest, Utf8AndWideKeepEveryCharacterAndMarkWhatIsNotText) {
  const struct {
    const char* utf8;
    const wchar_t* wide;
    const char* back;  // UTF-8 of the wide text
  } cases[] = {
      {"", L"", ""},
      {"A\xC3\xA4\xE2\x82\xAC", L"A\u00e4\u20ac", "A\xC3\xA4\xE2\x82\xAC"},
      {"\xE6\x97\xA5\xCE\xB1\xF0\x9F\x98\x80", L"\u65e5\u03b1\U0001F600",
       "\xE6\x97\xA5\xCE\xB1\xF0\x9F\x98\x80"},
      {"a\xFFz", L"a\ufffdz", "a\xEF\xBF\xBDz"},
      {"\xE2\x82", L"\ufffd\ufffd", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // truncated
      {"\xED\xA0\x80", L"\ufffd\ufffd\ufffd", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.back);
    EXPECT_EQ(Utf8ToWide(c.utf8), c.wide);
    EXPECT_EQ(WideToUtf8(c.wide), c.back);
  }
  EXPECT_EQ(WideToUtf8(std::wstring{wchar_t(0xD800), wchar_t(0x110000)}),
            "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(AnsiTest, AnsiLowerWideLowersWhat1252SpellsOnly) {
  const struct {
    wchar_t upper;
    wchar_t lower;
  } cases[] = {
      {L'A', L'a'},           {L'\u00c9', L'\u00e9'}, {L'\u0160', L'\u0161'},
      {L'\u0178', L'\u00ff'}, {L'\u00d7', L'\u00d7'}, {L'?', L'?'},
      {L'\u0391', L'\u0391'}, {L'\u212a', L'\u212a'}, {L'\u0130', L'\u0130'},
      {L'\u65e5', L'\u65e5'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AnsiLowerWide(c.upper), c.lower) << "U+" << std::hex << int(c.upper);
  }
}

}  // namespace
}  // namespace platform
