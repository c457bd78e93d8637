/*
 * Checks the command-line helpers against tables of cases. CommandLineParams splits a raw line
 * into parameters, and SilentSwitch, DestinationSwitch and LogSwitch read switches from such a
 * list. Every switch search skips the first element, which is the program's own path, so a lone
 * "/S", "-DC:\\Self" or "/LOG=self.log" finds nothing. Each failure message names the line, or the
 * last parameter, that failed.
 */
#include "setup/CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Params = std::vector<std::wstring>;

// Quotes only group and are then dropped, even in mid-parameter: -D"C:\Two Words"\x becomes one
// parameter. An empty pair of quotes adds nothing, tab, CR and LF split like spaces, and an empty
// line gives no parameters at all.
TEST(CommandLineTest, SplitsAtBlanksKeepsQuotedBlanksAndDropsTheQuotes) {
  struct {
    const wchar_t *Line;
    Params Expected;
  } cases[] = {
      {L"setup.exe", {L"setup.exe"}},
      {L"\"C:\\My Files\\setup.exe\"  /S  -Dc:\\A", {L"C:\\My Files\\setup.exe", L"/S", L"-Dc:\\A"}},
      {L"setup.exe \"-DC:\\Program Files\\Lorvane\"", {L"setup.exe", L"-DC:\\Program Files\\Lorvane"}},
      {L"setup.exe -D\"C:\\Two Words\"\\x", {L"setup.exe", L"-DC:\\Two Words\\x"}},
      {L"setup.exe \"\"/s", {L"setup.exe", L"/s"}},
      {L"setup.exe\t-x\r\n", {L"setup.exe", L"-x"}},
      {L"", {}},
  };
  // The wide line is narrowed one character at a time for the failure message, which reads
  // correctly only because every case is ASCII.
  for (const auto &c : cases) EXPECT_EQ(CommandLineParams(c.Line), c.Expected) << std::string(c.Line, c.Line + wcslen(c.Line));
}

// Only the first two characters decide, in either case, so "/S:anything" is silent. "--S" and a
// lone "-" are not, and neither is "S" without a sign.
TEST(CommandLineTest, TheSilentSwitchIsAnyParameterBeginningWithDashOrSlashAndS) {
  struct {
    Params Args;
    bool Silent;
  } cases[] = {
      {{L"setup.exe", L"/s"}, true},     {{L"setup.exe", L"-S"}, true},
      {{L"setup.exe", L"-silent"}, true}, {{L"setup.exe", L"/S:anything"}, true},
      {{L"setup.exe", L"S"}, false},     {{L"setup.exe", L"-x"}, false},
      {{L"setup.exe", L"--S"}, false},   {{L"setup.exe", L"-"}, false},
      {{L"/S"}, false},  // the program's own path is not a parameter
  };
  for (const auto &c : cases) EXPECT_EQ(SilentSwitch(c.Args), c.Silent) << std::string(c.Args.back().begin(), c.Args.back().end());
}

// The value is the rest after the two-character switch, so "-D" gives an empty string, which
// differs from nullopt (no switch at all). A bare path such as "D:\" is not a switch.
TEST(CommandLineTest, TheFirstDestinationSwitchWinsAndMayBeEmpty) {
  struct {
    Params Args;
    std::optional<std::wstring> Destination;
  } cases[] = {
      {{L"setup.exe", L"-Dc:\\A", L"/dC:\\B"}, L"c:\\A"},
      {{L"setup.exe", L"/S", L"/dC:\\B"}, L"C:\\B"},
      {{L"setup.exe", L"-D"}, L""},
      {{L"setup.exe", L"-x", L"D:\\"}, std::nullopt},
      {{L"-DC:\\Self"}, std::nullopt},
  };
  for (const auto &c : cases) EXPECT_EQ(DestinationSwitch(c.Args), c.Destination);
}

// The log switch in either letter case and after either sign; the first
// wins. Without "=" right after the name, or without the sign, it is
// another parameter, and the silent and destination switches do not take it.
TEST(CommandLineTest, TheFirstLogSwitchWinsInEitherLetterCase) {
  // The expected path is nullopt when no parameter qualifies, and an empty string for "/LOG=" with
  // nothing after it.
  struct {
    Params Args;
    std::optional<std::wstring> Log;
  } cases[] = {
      {{L"setup.exe", L"/LOG=C:\\setup.log"}, L"C:\\setup.log"},
      {{L"setup.exe", L"-log=C:\\Two Words\\a.log"}, L"C:\\Two Words\\a.log"},
      {{L"setup.exe", L"/S", L"-Log=first.log", L"/LOG=second.log"}, L"first.log"},
      {{L"setup.exe", L"/LOG="}, L""},
      {{L"setup.exe", L"/LOG"}, std::nullopt},
      {{L"setup.exe", L"/LOGFILE=x.log"}, std::nullopt},
      {{L"setup.exe", L"LOG=x.log"}, std::nullopt},
      {{L"setup.exe", L"/DLOG=x.log"}, std::nullopt},
      {{L"/LOG=self.log"}, std::nullopt},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(LogSwitch(c.Args), c.Log) << std::string(c.Args.back().begin(), c.Args.back().end());
    // The last parameter is tried alone for the silent switch, so a leading "/S" parameter in a
    // case never hides a wrong result.
    EXPECT_FALSE(SilentSwitch({L"setup.exe", c.Args.back()}));
  }
  EXPECT_EQ(DestinationSwitch({L"setup.exe", L"/LOG=C:\\setup.log"}), std::nullopt);
}

}  // namespace
