// The destination folder rules and the data folders.
#include "setup/Destination.h"

#include <windows.h>
#include <shlobj.h>

#include "payload/InstUtils.h"
#include "records/RecordNames.h"

namespace {

bool HasDrivePart(const WideString &path) {
  // Either a drive letter ("C:...") or a UNC start ("\\...").
  return (path.size() >= 2 && path[1] == L':') || path.compare(0, 2, L"\\\\") == 0;
}

bool HasNamePart(const WideString &path) {
  const size_t separator = path.find_last_of(L"\\:");
  // "C:\x" and "x" have a name part; "C:\", "C:" and "" have none.
  return separator == WideString::npos ? !path.empty() : separator + 1 < path.size();
}

}  // namespace

WideString ProgramFilesFolder() { return GetSpecialFolder(CSIDL_PROGRAM_FILES); }

WideString DefaultDestination() { return AppendFileName(ProgramFilesFolder(), "Lorvane"); }

WideString NormalizeDestination(const WideString &text, const WideString &programFiles) {
  const size_t first = text.find_first_not_of(L' ');
  WideString path;
  // Only spaces are trimmed; text that is all blanks leaves path empty.
  if (first != WideString::npos) path = text.substr(first, text.find_last_not_of(L' ') - first + 1);
  path = ExcludeTrailingBackslash(path);
  // A relative or empty path is replaced by the Program Files folder.
  if (!HasDrivePart(path)) path = programFiles;
  // "D:\" is cut to "D:", which has no name part, so it becomes "D:\" plus the fixed folder name;
  // Program Files itself gets the same name added.
  if (!HasNamePart(path) || SameText(path, programFiles)) path = AppendFileName(path, "Lorvane");
  return path;
}

bool HoldsPortableMarker(const WideString &folder) { return FileExists(AppendFileName(folder, PortableMarkerName)); }

bool PortableRefused(const WideString &destination, const WideString &programFiles) {
  // A case-insensitive prefix test, so any path inside Program Files is refused.
  return StartsText(destination, programFiles);
}

WideString DataFolder(TDataFolderKind kind, bool portable, const WideString &targetDir) {
  WideString folder;
  if (portable)
    folder = targetDir;
  else if (kind == dfHidden)
    folder = SharedDataFolder() + Wide(HiddenFolderName).Text;
  else if (kind == dfPublic)
    folder = SharedDataFolder() + Wide(PublicFolderName).Text;
  else
    folder = SharedDataFolder();
  IncludeTrailingBackslash(folder);
  // An empty folder, as with an empty portable target, is not created.
  if (!folder.empty()) ForceDirectories(folder);
  return folder;
}
