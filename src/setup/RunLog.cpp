// The run log: one file, written line by line as the run goes, so that what
// happened before a crash is on disk. Numbers are formatted by the system
// (wsprintfA), which keeps the C library's formatter out of the program.
#include "setup/RunLog.h"

#include <windows.h>

#include "payload/InstUtils.h"
#include "setup/MainForm.h"

namespace {

// The log speaks English whatever the wizard's language.
constexpr uint8_t EnglishIndex = 1;

HANDLE LogFile = INVALID_HANDLE_VALUE;
const char *ExitReason = nullptr;

// The system's text for an error, on one line; empty when it has none.
AnsiString ErrorText(uint32_t error) {
  wchar_t *text = nullptr;
  DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
      reinterpret_cast<wchar_t *>(&text), 0, nullptr);
  for (DWORD k = 0; k < length; ++k)
    if (text[k] == L'\r' || text[k] == L'\n') text[k] = L' ';
  while (length > 0 && text[length - 1] == L' ') --length;
  const AnsiString line = UTF8Encode(WideString(text != nullptr ? text : L"", length));
  ::LocalFree(text);
  return line;
}

}  // namespace

void OpenRunLog(const WideString &path) {
  if (path.empty()) return;
  LogFile = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                          nullptr);
  SYSTEMTIME now;
  ::GetLocalTime(&now);
  char started[32];
  ::wsprintfA(started, "%04u-%02u-%02u %02u:%02u:%02u", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
              now.wSecond);
  RunLog({"Started: ", started});
  RunLog({"Command line: ", UTF8Encode(::GetCommandLineW())});
  RunLog({Silent ? "Mode: silent" : "Mode: interactive"});
}

void RunLog(std::initializer_list<std::string_view> parts) {
  if (LogFile == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  for (std::string_view part : parts)
    ::WriteFile(LogFile, part.data(), static_cast<DWORD>(part.size()), &written, nullptr);
  ::WriteFile(LogFile, "\r\n", 2, &written, nullptr);
}

void RunLogRefusal(const TLocalisedText &message) { RunLog({"Refused: ", message[EnglishIndex]}); }

void RunLogWrite(bool written, const WideString &path) {
  RunLog({written ? "Written: " : "Not written: ", UTF8Encode(path)});
}

void RunLogEntry(TEntryOutcome outcome, const WideString &target, uint32_t error) {
  static const char *const words[] = {"Kept: ", "Written: ", "Failed: ", "Skipped: "};
  char number[32] = "";
  if (outcome == eoFailed) ::wsprintfA(number, ": error %lu: ", static_cast<unsigned long>(error));
  RunLog({words[outcome], UTF8Encode(target), number, outcome == eoFailed ? ErrorText(error) : AnsiString()});
}

void SetExitCode(TExitCode code, const char *reason) {
  ExitCode = code;
  ExitReason = reason;
}

void CloseRunLog(int32_t exitCode) {
  const char *reason = ExitReason;
  if (exitCode == ExitSuccess) reason = InstallStarted ? "installed" : "nothing installed";
  char number[16];
  ::wsprintfA(number, "%lu", static_cast<unsigned long>(static_cast<uint32_t>(exitCode)));
  if (reason != nullptr)
    RunLog({"Exit code: ", number, " (", reason, ")"});
  else
    RunLog({"Exit code: ", number});
  if (LogFile == INVALID_HANDLE_VALUE) return;
  ::CloseHandle(LogFile);
  LogFile = INVALID_HANDLE_VALUE;
}
