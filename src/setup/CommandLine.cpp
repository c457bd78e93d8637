/*
 * Splits a raw command line into parameters and picks switches out of them. CommandLineParams
 * yields the vector. SilentSwitch and NamedSwitch then scan it from its end down to index 1, so
 * parameter 0, the program's path, is never read as a switch. NamedSwitch overwrites its find at
 * each match, so the match kept is the one nearest the front.
 */
#include "setup/CommandLine.h"

#include <windows.h>

std::vector<WideString> CommandLineParams(const wchar_t *commandLine) {
  std::vector<WideString> params;
  const wchar_t *p = commandLine;
  for (;;) {
    for (;;) {
      while (*p != 0 && *p <= L' ') ++p;
      if (p[0] == L'"' && p[1] == L'"')
        p += 2;
      else
        break;
    }
    if (*p == 0) break;
    WideString param;
    bool quoted = false;
    // Quotes only toggle whether blanks end the parameter, so "C:\My Dir"\x yields C:\My Dir\x.
    while (*p != 0 && (quoted || *p > L' ')) {
      if (*p == L'"')
        quoted = !quoted;
      else
        param += *p;
      ++p;
    }
    params.push_back(param);
  }
  return params;
}

bool SilentSwitch(const std::vector<WideString> &params) {
  // i-- > 1 visits size-1 down to 1 and never index 0; with one or no parameter the body never
  // runs.
  for (size_t i = params.size(); i-- > 1;) {
    const WideString &p = params[i];
    if (p.size() >= 2 && (p[0] == L'-' || p[0] == L'/') && (p[1] == L'S' || p[1] == L's')) return true;
  }
  return false;
}

namespace {

// The rest of the first parameter that begins with "-" or "/" and then the
// name (upper case), each letter upper-cased by the user locale; none
// without one.
std::optional<WideString> NamedSwitch(const std::vector<WideString> &params, const wchar_t *name) {
  const size_t length = static_cast<size_t>(::lstrlenW(name));
  std::optional<WideString> found;
  for (size_t i = params.size(); i-- > 1;) {
    const WideString &p = params[i];
    if (p.size() < 1 + length || (p[0] != L'-' && p[0] != L'/')) continue;
    size_t matched = 0;
    for (; matched < length; ++matched) {
      wchar_t letter = p[1 + matched];
      ::LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_UPPERCASE, &p[1 + matched], 1, &letter, 1);
      if (letter != name[matched]) break;
    }
    // For "/log=C:\a.txt" and "LOG=" this keeps "C:\a.txt"; a bare "/LOG=" keeps an empty value.
    if (matched == length) found = p.substr(1 + length);
  }
  return found;
}

}  // namespace

std::optional<WideString> DestinationSwitch(const std::vector<WideString> &params) {
  return NamedSwitch(params, L"D");
}

std::optional<WideString> LogSwitch(const std::vector<WideString> &params) { return NamedSwitch(params, L"LOG="); }
