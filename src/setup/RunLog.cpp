// The run log: one file, written line by line as the run goes, so that what
// happened before a crash is on disk.
#include "setup/RunLog.h"

#include <windows.h>

#include "payload/InstUtils.h"
#include "setup/MainForm.h"

namespace {

// The log speaks English whatever the wizard's language.
constexpr uint8_t EnglishIndex = 1;

HANDLE LogFile = INVALID_HANDLE_VALUE;
AnsiString ExitReason;

// The value in decimal, with leading zeros up to width digits.
AnsiString Decimal(uint32_t value, int width = 1) {
  AnsiString digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + value % 10));
    value /= 10;
  } while (value != 0 || static_cast<int>(digits.size()) < width);
  return digits;
}

AnsiString LocalTimeText() {
  SYSTEMTIME now;
  ::GetLocalTime(&now);
  return Decimal(now.wYear, 4) + "-" + Decimal(now.wMonth, 2) + "-" + Decimal(now.wDay, 2) + " " +
         Decimal(now.wHour, 2) + ":" + Decimal(now.wMinute, 2) + ":" + Decimal(now.wSecond, 2);
}

// The system's text for an error, on one line; empty when it has none.
AnsiString ErrorText(uint32_t error) {
  wchar_t *text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
      reinterpret_cast<wchar_t *>(&text), 0, nullptr);
  WideString message(text != nullptr ? text : L"", length);
  ::LocalFree(text);
  for (wchar_t &c : message)
    if (c == L'\r' || c == L'\n') c = L' ';
  message.erase(message.find_last_not_of(L' ') + 1);
  return UTF8Encode(message);
}

}  // namespace

void OpenRunLog(const WideString &path) {
  if (path.empty()) return;
  LogFile = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                          nullptr);
  RunLog("Started: " + LocalTimeText());
  RunLog("Command line: " + UTF8Encode(::GetCommandLineW()));
  RunLog(Silent ? "Mode: silent" : "Mode: interactive");
}

void RunLog(const AnsiString &line) {
  if (LogFile == INVALID_HANDLE_VALUE) return;
  const AnsiString text = line + "\r\n";
  DWORD written = 0;
  ::WriteFile(LogFile, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

void RunLogRefusal(const TLocalisedText &message) { RunLog(AnsiString("Refused: ") + message[EnglishIndex]); }

void RunLogWrite(bool written, const WideString &path) {
  RunLog((written ? "Written: " : "Not written: ") + UTF8Encode(path));
}

void RunLogEntry(TEntryOutcome outcome, const WideString &target, uint32_t error) {
  static const char *const words[] = {"Kept: ", "Written: ", "Failed: ", "Skipped: "};
  AnsiString line = words[outcome] + UTF8Encode(target);
  if (outcome == eoFailed) line += ": error " + Decimal(error) + ": " + ErrorText(error);
  RunLog(line);
}

void SetExitCode(TExitCode code, const AnsiString &reason) {
  ExitCode = code;
  ExitReason = reason;
}

void CloseRunLog(int32_t exitCode) {
  AnsiString reason = ExitReason;
  if (exitCode == ExitSuccess) reason = InstallStarted ? "installed" : "nothing installed";
  RunLog("Exit code: " + Decimal(static_cast<uint32_t>(exitCode)) + (reason.empty() ? "" : " (" + reason + ")"));
  if (LogFile == INVALID_HANDLE_VALUE) return;
  ::CloseHandle(LogFile);
  LogFile = INVALID_HANDLE_VALUE;
}
