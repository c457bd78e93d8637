// The run log an administrator asks for with /LOG=<file>: what the run did
// and why it ended, one UTF-8 line each. It only watches: a log that cannot
// be opened or written is dropped without a word, and the run goes on as it
// would without one. Without the switch nothing is written.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "payload/AttachFiles.h"
#include "resconst/ResConst.h"
#include "runtime/SysUtils.h"
#include "setup/ExitCodes.h"

// Opens (creates or empties) the log and writes its head: the start time,
// the command line and the mode. An empty path opens nothing.
void OpenRunLog(const WideString &path);
// One line made of these parts (UTF-8), ended by CR LF; nothing while no log
// is open.
void RunLog(std::initializer_list<std::string_view> parts);
// "Refused: " and the message in English, the log's language.
void RunLogRefusal(const TLocalisedText &message);
// "Written: <path>" or "Not written: <path>", for a record or a link.
void RunLogWrite(bool written, const WideString &path);
// What became of a payload file: "Kept: ", "Written: ", "Skipped: " and the
// path, or "Failed: <path>: error <n>: <the system's text for it>". The
// catalogue's OnEntry.
void RunLogEntry(TEntryOutcome outcome, const WideString &target, uint32_t error);
// Sets the process's exit code and keeps the reason for the log's last line.
void SetExitCode(TExitCode code, const char *reason);
// The last line, the exit code with its reason, then the log is closed.
void CloseRunLog(int32_t exitCode);
