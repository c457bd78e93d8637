// Paths, file and folder operations, shortcuts and the folder picker.
#include "payload/InstUtils.h"

#include <windows.h>
#include <shlobj.h>

#include "payload/ComPtr.h"
#include "records/RecordNames.h"

bool Silent = false;

namespace {

// Upper-cases with the user's default locale. Empty input comes back as it is, with no call into
// the locale.
WideString UpperCase(const WideString &s) {
  if (s.empty()) return s;
  int n = static_cast<int>(s.size());
  // The first call passes no buffer and only asks for the length of the mapped text; the second
  // call fills a string of exactly that length.
  int size = LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_UPPERCASE, s.data(), n, nullptr, 0);
  WideString upper(static_cast<size_t>(size), L'\0');
  LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_UPPERCASE, s.data(), n, upper.data(), size);
  return upper;
}

// The entry a directory search finds for the path, if any.
bool FindEntry(const WideString &path, WIN32_FIND_DATAW &data) {
  HANDLE search = FindFirstFileW(path.c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return false;
  // Only the first entry is wanted, so the search handle is closed at once; a path with wildcards
  // yields whichever entry the search finds first.
  FindClose(search);
  return true;
}

// An item list the shell handed out, freed with the shell's allocator.
class TShellItemList {
public:
  explicit TShellItemList(PIDLIST_ABSOLUTE item) : FItem(item) {}
  // The shell's allocator is fetched anew for each list. A null list, as after Cancel, has nothing
  // to free.
  ~TShellItemList() {
    if (FItem == nullptr) return;
    TComPtr<IMalloc> shellMalloc;
    if (SUCCEEDED(::SHGetMalloc(shellMalloc.Put()))) shellMalloc->Free(FItem);
  }
  // Not copyable, so each list is freed exactly once.
  TShellItemList(const TShellItemList &) = delete;
  TShellItemList &operator=(const TShellItemList &) = delete;
  PIDLIST_ABSOLUTE Get() const { return FItem; }

private:
  PIDLIST_ABSOLUTE FItem;
};

int CALLBACK PreselectFolder(HWND dialog, UINT msg, LPARAM, LPARAM folder) {
  // A wParam of TRUE tells the dialog that folder points to a path string; this is the lParam set
  // in BrowseForFolder. Every message returns 0.
  if (msg == BFFM_INITIALIZED) SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, folder);
  return 0;
}

}  // namespace

// Path and string helpers

void IncludeTrailingBackslash(WideString &path) {
  if (path.empty()) return;
  // "C:/x/" becomes "C:/x\" and "C:\x" becomes "C:\x\".
  if (path.back() == L'/')
    path.back() = L'\\';
  else if (path.back() != L'\\')
    path += L'\\';
}

WideString ExcludeTrailingBackslash(const WideString &path) {
  // Only one backslash goes: "C:\" becomes "C:".
  if (!path.empty() && path.back() == L'\\') return path.substr(0, path.size() - 1);
  return path;
}

WideString AppendFileName(const WideString &folder, const AnsiString &name) {
  WideString path = folder;
  IncludeTrailingBackslash(path);
  // name holds UTF-8 bytes; an empty folder leaves a relative result.
  return path + UTF8Decode(name);
}

WideString ExtractFilePath(const WideString &path) {
  // "C:\a\b.txt" gives "C:\a\", "C:b" gives "C:", and "b" gives an empty string.
  size_t last = path.find_last_of(L"\\:");
  return last == WideString::npos ? WideString() : path.substr(0, last + 1);
}

bool SameText(const WideString &a, const WideString &b) { return UpperCase(a) == UpperCase(b); }

bool StartsText(const WideString &s, const WideString &prefix) {
  // substr stops at the end of s, so a prefix longer than s leaves texts of different lengths and
  // no match.
  return SameText(s.substr(0, prefix.size()), prefix);
}

// File-system queries

WideString GetCurrentDir() {
  WideString dir;
  // Called with no buffer, this returns the size including the terminator; once the buffer is
  // large enough, it returns the length without it. For "C:\x" the first call gives 5 and the
  // second 4, so the loop ends and the resize drops the terminator slot. A failing call returns 0
  // and leaves the string empty.
  DWORD size = GetCurrentDirectoryW(0, nullptr);
  // Loops again only if the directory grew between the calls.
  while (size > dir.size()) {
    dir.resize(size);
    size = GetCurrentDirectoryW(size, dir.data());
  }
  dir.resize(size);
  IncludeTrailingBackslash(dir);
  return dir;
}

bool DirectoryExists(const WideString &folder) {
  WideString saved = GetCurrentDir();
  WideString dir = folder;
  IncludeTrailingBackslash(dir);
  // A failed change leaves the old directory current, so the comparison then holds only when
  // folder already was that directory.
  SetCurrentDirectoryW(dir.c_str());
  bool exists = SameText(GetCurrentDir(), dir);
  SetCurrentDirectoryW(saved.c_str());
  return exists;
}

bool FileExists(const WideString &path) {
  WIN32_FIND_DATAW data;
  // A folder found by the search counts as no file.
  return FindEntry(path, data) && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

TDateTime GetFileDateTime(const WideString &path) {
  WIN32_FIND_DATAW data;
  if (!FindEntry(path, data)) return Now();
  FILETIME local;
  FileTimeToLocalFileTime(&data.ftLastWriteTime, &local);
  // A time DOS cannot hold (before 1980) leaves 0, which reads as day 0.
  WORD date = 0, time = 0;
  FileTimeToDosDateTime(&local, &date, &time);
  // The date goes in the high word and the time in the low word.
  return FileDateToDateTime(static_cast<uint32_t>(date) << 16 | time);
}

WideString GetSpecialFolder(int csidl) {
  wchar_t path[MAX_PATH];
  // S_FALSE, returned for a known folder that does not exist, also counts as failure here.
  if (SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return WideString();
  return path;
}

WideString SharedDataFolder() {
  WideString base = GetSpecialFolder(CSIDL_COMMON_APPDATA);
  if (base.empty()) base = GetSpecialFolder(CSIDL_PERSONAL);
  // The added backslash makes the result end in one; with an empty base the whole result is
  // relative.
  return AppendFileName(base, AnsiString(SharedFolderName) + "\\");
}

// File-system actions

void ForceDirectories(const WideString &folder) {
  if (DirectoryExists(folder)) return;
  // For "C:\a\b\" with neither folder present: the parent is "C:\a\", then "C:\", which exists.
  // "C:\a\" is created and logged, then "C:\a\b\".
  WideString parent = ExtractFilePath(ExcludeTrailingBackslash(folder));
  // A bare drive or an empty path is its own parent, which ends the descent.
  if (parent.size() < folder.size()) ForceDirectories(parent);
  CreateDirectoryW(folder.c_str(), nullptr);
  Log(MadeDirLine + UTF8Encode(folder));
}

bool WriteStringToFile(const WideString &fileName, const AnsiString &data) {
  HANDLE file = CreateFileW(fileName.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // && skips the length test when WriteFile fails; otherwise a short count also counts as a
  // failure.
  const bool whole = WriteFile(file, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) &&
                     written == data.size();
  CloseHandle(file);
  // A part of a record would be read as the whole of it.
  if (!whole) DeleteFileW(fileName.c_str());
  return whole;
}

bool SetFileDateTime(void *handle, uint32_t packed) {
  FILETIME local, utc;
  // Stops at the first step that fails. Only the last-write time is set; the nulls leave the
  // creation and access times as they are.
  return DosDateTimeToFileTime(HIWORD(packed), LOWORD(packed), &local) && LocalFileTimeToFileTime(&local, &utc) &&
         SetFileTime(handle, nullptr, nullptr, &utc);
}

bool CreateShortcut(const WideString &linkFile, const WideString &target, const WideString &workDir,
                    const WideString &description) {
  TComPtr<IShellLinkW> link;
  if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.PutVoid())))
    return false;
  link->SetPath(target.c_str());
  link->SetWorkingDirectory(workDir.c_str());
  link->SetDescription(description.c_str());
  TComPtr<IPersistFile> file;
  // If the query fails, file stays null, and the test at the save turns that into false.
  link->QueryInterface(IID_IPersistFile, file.PutVoid());
  // The link's folder must exist before Save can create the file in it.
  ForceDirectories(ExtractFilePath(linkFile));
  const bool saved = file && SUCCEEDED(file->Save(linkFile.c_str(), TRUE));
  // Logged whether or not the save succeeded.
  Log(FileCopyLine + UTF8Encode(linkFile));
  return saved;
}

bool BrowseForFolder(WideString &folder, void *owner) {
  // Its text must outlive the dialog, because only a pointer to it is handed over through lParam.
  WideString preselect = ExcludeTrailingBackslash(folder);
  BROWSEINFOW info{};
  info.hwndOwner = static_cast<HWND>(owner);
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  info.lpfn = PreselectFolder;
  info.lParam = reinterpret_cast<LPARAM>(preselect.c_str());
  // The item list is freed on every return below.
  TShellItemList item(::SHBrowseForFolderW(&info));
  if (!item.Get()) return false;
  wchar_t path[MAX_PATH];
  // A choice without a file-system path counts as Cancel.
  if (!::SHGetPathFromIDListW(item.Get(), path)) return false;
  folder = path;
  return true;
}
