/*
 * Turns the command line into start options and maps a language code to its English name; switches
 * are matched case-insensitively from left to right, so a repeated switch keeps its last value.
 */
#include "StartOptions.h"

#include <cwchar>

#include "records/RecordNames.h"

TStartOptions ParseStartOptions(int argc, wchar_t **argv) {
  TStartOptions options;
  for (int i = 1; i < argc; ++i) {
    // A switch that needs a value is ignored when it comes last. Any argument starting /S, /s, -S
    // or -s, such as "-silent", sets Silent.
    if (_wcsicmp(argv[i], Wide(LanguageSwitch)) == 0 && i + 1 < argc)
      options.Language = argv[++i];
    else if (_wcsicmp(argv[i], L"-uifrom") == 0 && i + 1 < argc)
      options.RemoveFrom = argv[++i];
    else if (_wcsicmp(argv[i], L"-uiwait") == 0 && i + 1 < argc)
      options.WaitFor = static_cast<uintptr_t>(std::wcstoull(argv[++i], nullptr, 10));
    else if (_wcsicmp(argv[i], L"-uiafter") == 0 && i + 1 < argc)
      options.WaitForProcessId = std::wcstoul(argv[++i], nullptr, 10);
    else if (_wcsicmp(argv[i], Wide(UninstallSwitch)) == 0)
      options.Uninstall = true;
    else if ((argv[i][0] == L'/' || argv[i][0] == L'-') && (argv[i][1] == L'S' || argv[i][1] == L's'))
      options.Silent = true;
  }
  return options;
}

std::wstring LanguageName(const std::wstring &code) {
  static const struct {
    const wchar_t *code, *name;
  } names[] = {
      {L"de", L"German"},   {L"en", L"English"},  {L"es", L"Spanish"},            {L"fr", L"French"},
      {L"pl", L"Polish"},   {L"ja", L"Japanese"}, {L"zh", L"Simplified Chinese"}, {L"zht", L"Traditional Chinese"},
  };
  for (const auto &n : names) {
    if (code == n.code) return n.name;
  }
  // Matching is case-sensitive, so "DE" or any unknown code gives an empty name.
  return L"";
}
