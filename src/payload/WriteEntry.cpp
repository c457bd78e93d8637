// Writing one payload entry to its target, with the user's choice on failure.
#include <windows.h>

#include "payload/AttachFiles.h"
#include "payload/InstUtils.h"
#include "dialogs/Dialogs.h"
#include "records/RecordNames.h"
#include "resconst/ResConst.h"

namespace {

// One attempt: the file with the entry's contents and time, logged; the
// system's error number when it fails, else ERROR_SUCCESS. An existing file
// is truncated by the create. A write that falls short (a full disk takes
// what fits and may still report success) is a failed attempt, and leaves no
// part of the file behind: a later run keeping existing files would keep it
// for good.
DWORD WriteOnce(const TAttachedFile &entry, const WideString &target) {
  HANDLE file =
      CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError();
  DWORD written = 0;
  DWORD error = WriteFile(file, entry.Data, entry.Size, &written, nullptr) ? ERROR_SUCCESS : GetLastError();
  // A short write reported as done: the disk took what it had room for.
  if (error == ERROR_SUCCESS && written != entry.Size) error = ERROR_DISK_FULL;
  if (error == ERROR_SUCCESS) SetFileDateTime(file, DateTimeToFileDate(entry.Time));
  CloseHandle(file);
  if (error != ERROR_SUCCESS) {
    DeleteFileW(target.c_str());
    return error;
  }
  Log(FileCopyLine + UTF8Encode(target));
  return ERROR_SUCCESS;
}

}  // namespace

bool TAttachedFiles::WriteEntry(const TAttachedFile &entry, const WideString &target) {
  for (;;) {
    ForceDirectories(ExtractFilePath(target));
    const DWORD error = WriteOnce(entry, target);
    if (OnEntry != nullptr) OnEntry(error == ERROR_SUCCESS ? eoWritten : eoFailed, target, error);
    if (error == ERROR_SUCCESS) return true;
    if (Silent) return false;
    const AnsiString message = Format(LocalisedText(SCannotCreateFile), {UTF8Encode(target)});
    switch (MessageDlg(message, mtError, mbAbort | mbRetry | mbIgnore)) {
      case IDABORT: return false;
      case IDIGNORE:
        if (OnEntry != nullptr) OnEntry(eoSkipped, target, 0);
        return true;
      default: break;  // Retry, from the folders on
    }
  }
}
