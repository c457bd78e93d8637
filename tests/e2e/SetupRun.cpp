/*
 * Runs the setup as its own process and judges everything it leaves behind. TSetupRun starts the
 * process and finds its wizard window and buttons by caption. A TInstallCheck must be built before
 * the run, because it notes which folders and logs already exist; its Expect methods then derive
 * the expected files, registry values, stamp, logs, links and launch from the payload, the choices
 * and that earlier state. The SetupRunTest fixtures remove every trace before and after each case.
 * SmallDriveRun also fills drive S: so that the program file cannot fit.
 */
#include "SetupRun.h"

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <cstring>

#include "PayloadEntries.h"
#include "automation/Automation.h"
#include "payload/InstUtils.h"
#include "resconst/ResConst.h"
#include "support/ProcessWindows.h"
#include "support/StoredRecords.h"

namespace {

// ExpectRecords checks this key's values, and ExpectNothingInstalled checks that its parent key is
// absent.
const char SettingsKey[] = "Software\\Lorvane Word Processor\\Install";
const char UninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Lorvane Word Processor";

// Returns an empty path when the shell cannot resolve the folder. A successful result has no
// trailing backslash.
std::wstring SpecialFolder(int csidl) {
  wchar_t path[MAX_PATH] = L"";
  if (FAILED(::SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
  return path;
}

// The lines a file held before the run; none when it was missing.
std::vector<std::string> LinesBefore(const std::string &bytes) {
  // A missing file reads back as the MissingFile value rather than as text, so it must be mapped
  // to no lines instead of being split.
  return bytes == MissingFile ? std::vector<std::string>{} : Lines(bytes);
}

// The last-write time as the setup sets it: local time, packed.
uint32_t PackedWriteTime(const std::wstring &path) {
  // The UTC write time is converted to local time before packing, which matches PackedTime's local
  // value for payload entries. The result is 0 when the attributes can't be read.
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  FILETIME local;
  WORD date = 0, time = 0;
  ::FileTimeToLocalFileTime(&data.ftLastWriteTime, &local);
  ::FileTimeToDosDateTime(&local, &date, &time);
  return static_cast<uint32_t>(date) << 16 | time;
}

std::string Joined(const std::vector<std::string> &lines) {
  std::string text;
  // Every line gets CR LF, the last one included, so {"a","b"} becomes "a\r\nb\r\n", which is the
  // form the logs are compared in.
  for (const std::string &line : lines) text += line + "\r\n";
  return text;
}

bool SameLine(const std::string &a, const std::string &b) {
  // Lines are decoded from UTF-8 and compared without regard to case, so two spellings of the same
  // path count as one line.
  return ::lstrcmpiW(UTF8Decode(a).c_str(), UTF8Decode(b).c_str()) == 0;
}

// An already present line keeps its first position, so a rerun over the same folders adds no
// duplicate entries to the expected log.
void AddUnique(std::vector<std::string> &lines, const std::string &line) {
  for (const std::string &present : lines)
    if (SameLine(present, line)) return;
  lines.push_back(line);
}

// The raw type and bytes are compared, so a value stored with another type fails even if its text
// matches.
void ExpectString(HKEY root, const char *key, const wchar_t *name, const std::wstring &expected) {
  const TRawValue value = QueryRaw(root, key, name);
  EXPECT_EQ(value.Type, static_cast<DWORD>(REG_SZ)) << UTF8Encode(name);
  EXPECT_EQ(value.Bytes, WideBytes(expected)) << UTF8Encode(name);
}

void ExpectDword(HKEY root, const char *key, const wchar_t *name, DWORD expected) {
  const TRawValue value = QueryRaw(root, key, name);
  EXPECT_EQ(value.Type, static_cast<DWORD>(REG_DWORD)) << UTF8Encode(name);
  EXPECT_EQ(value.Bytes, DwordBytes(expected)) << UTF8Encode(name);
}

// A memcpy read avoids unaligned access. Callers first assert the buffer size, so offset plus 8
// stays inside it.
double DoubleAt(const std::string &bytes, size_t offset) {
  double value = 0;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

// Produces "*" followed by two uppercase hex digits per byte, in file order: bytes 00 FF give
// "*00FF", and an 8-byte stamp gives 17 characters.
std::string StampLine(const std::string &stamp) {
  static const char digits[] = "0123456789ABCDEF";
  std::string line = "*";
  for (unsigned char byte : stamp) {
    line += digits[byte >> 4];
    line += digits[byte & 15];
  }
  return line;
}

struct TLink {
  bool Found = false;
  std::wstring Target, Folder, Description;
};

// Needs COM initialised, which SetUpTestSuite does. Found becomes true only once the file loads.
// Each buffer is cleared before the next getter, so a failing getter leaves an empty field rather
// than the previous text.
TLink ReadLink(const std::wstring &path) {
  TLink link;
  IShellLinkW *shellLink = nullptr;
  if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void **>(&shellLink))))
    return link;
  IPersistFile *file = nullptr;
  if (SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&file)))) {
    if (SUCCEEDED(file->Load(path.c_str(), STGM_READ))) {
      wchar_t text[MAX_PATH * 2] = L"";
      link.Found = true;
      shellLink->GetPath(text, MAX_PATH * 2, nullptr, SLGP_RAWPATH);
      link.Target = text;
      text[0] = 0;
      shellLink->GetWorkingDirectory(text, MAX_PATH * 2);
      link.Folder = text;
      text[0] = 0;
      shellLink->GetDescription(text, MAX_PATH * 2);
      link.Description = text;
    }
    file->Release();
  }
  shellLink->Release();
  return link;
}

// The running processes of the stand-in application, whatever folder they
// were started from.
struct TAppSearch {
  DWORD ProcessId;
  HWND Found = nullptr;
};

// Skips windows of other processes and windows without the property by returning TRUE. The first
// match is stored, and returning FALSE stops the enumeration.
BOOL CALLBACK FindAppWindow(HWND window, LPARAM param) {
  auto *search = reinterpret_cast<TAppSearch *>(param);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner != search->ProcessId || ::GetPropW(window, L"1.x Quenmoor") == nullptr) return TRUE;
  search->Found = window;
  return FALSE;
}

std::vector<std::wstring> AllLinkFolders() {
  // Covers every combination of scope and location, so the checks also catch a link placed in the
  // wrong one.
  return {LinkFolder(true, false), LinkFolder(true, true), LinkFolder(false, false), LinkFolder(false, true)};
}

}  // namespace

// A trailing CR LF adds no empty last line, but an empty inner line is kept: "a\r\n\r\nb" gives
// {"a","","b"}. A lone LF stays inside its line.
std::vector<std::string> Lines(const std::string &text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The system text ends in CR LF, so line breaks become spaces and trailing spaces are cut. If no
// text is found, find_last_not_of gives npos, npos + 1 wraps to 0, and the result is empty.
std::string SystemErrorText(DWORD error) {
  wchar_t text[512] = L"";
  ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                   static_cast<DWORD>(std::size(text)), nullptr);
  std::wstring line = text;
  std::replace(line.begin(), line.end(), L'\r', L' ');
  std::replace(line.begin(), line.end(), L'\n', L' ');
  line.erase(line.find_last_not_of(L' ') + 1);
  return UTF8Encode(line);
}

// Each line is searched for after the previous match, so the order matters: log {a,x,b} holds
// {a,b} but not {b,a}. Only the first missing line is reported.
void ExpectLogHolds(const std::vector<std::string> &log, const std::vector<std::string> &lines) {
  auto at = log.begin();
  for (const std::string &line : lines) {
    at = std::find(at, log.end(), line);
    if (at == log.end()) {
      ADD_FAILURE() << "the run log lacks, at its place, the line: " << line;
      return;
    }
    ++at;
  }
}

std::wstring SetupExe() { return WindowsPath(LV_SETUP_EXE); }
std::wstring StandInApp() { return WindowsPath(LV_STANDIN_APP); }
std::wstring PlantedLibrary() { return WindowsPath(LV_PLANTED_LIBRARY); }
std::wstring BareNameLoader() { return WindowsPath(LV_BARE_NAME_LOADER); }

// Ends with a backslash, so callers append names directly.
std::wstring SharedData() { return SpecialFolder(CSIDL_COMMON_APPDATA) + L"\\Lorvane\\"; }

std::wstring LinkFolder(bool forAll, bool desktop) {
  if (desktop) return SpecialFolder(forAll ? CSIDL_COMMON_DESKTOPDIRECTORY : CSIDL_DESKTOPDIRECTORY);
  return SpecialFolder(forAll ? CSIDL_COMMON_PROGRAMS : CSIDL_PROGRAMS);
}

std::wstring LinkName(uint8_t language) { return Text(SProductName[language]) + L".lnk"; }

std::wstring Text(const char *utf8) { return UTF8Decode(utf8); }

// The constructor snapshots the state before the run: the expected logs are built on the earlier
// log contents and on which folders were absent, and FStart is the lower bound for the stamp's
// time.
TInstallCheck::TInstallCheck(TChoices choices) : Choices(std::move(choices)), FStart(Now()) {
  const std::wstring shared = SharedData();
  FExisted.Shared = PathExists(shared);
  FExisted.Public = PathExists(shared + L"Public\\");
  FExisted.Hidden = PathExists(shared + L"Hidden\\");
  FExisted.Target = PathExists(Choices.Target + L"\\");
  FExisted.ProgramsLinks = PathExists(LinkFolder(Choices.ForAll, false) + L"\\");
  FExisted.DesktopLinks = PathExists(LinkFolder(Choices.ForAll, true) + L"\\");
  FInstallLogBefore = ReadWholeFile(Choices.Target + L"\\Install.log");
  FUpdateLogBefore = ReadWholeFile(shared + L"Update.log");
}

std::vector<TInstallCheck::TPlacedFile> TInstallCheck::PlacedFiles() const {
  std::vector<TPlacedFile> placed;
  // A portable run puts the shared files straight into the program folder.
  const std::wstring shared = Choices.Portable ? Choices.Target + L"\\" : SharedData() + L"Public\\";
  bool program = false, licence = false;
  for (const TPayloadEntry &entry : ReadPayloadEntries(SetupExe())) {
    const std::wstring name = UTF8Decode(entry.Name);
    std::wstring path;
    // Only the first entry with each of the two program-folder names is taken. Other top-level
    // entries are not placed and are skipped.
    if (!program && ::lstrcmpiW(name.c_str(), L"lvx.exe") == 0) {
      program = true;
      path = Choices.Target + L"\\lvx.exe";
    } else if (!licence && ::lstrcmpiW(name.c_str(), L"License.txt") == 0) {
      licence = true;
      path = Choices.Target + L"\\License.txt";
    } else if (name.starts_with(L"Templates\\") || name.starts_with(L"Clip Library\\")) {
      path = shared + name;
    } else {
      continue;
    }
    placed.push_back({path, entry.Bytes, PackedTime(entry)});
  }
  // Both program-folder files must be in the payload; without them the expectations are
  // incomplete.
  EXPECT_TRUE(program && licence);
  return placed;
}

bool TInstallCheck::Unwritten(const std::wstring &path) const {
  return std::any_of(Choices.Unwritten.begin(), Choices.Unwritten.end(),
                     [&](const std::wstring &file) { return ::lstrcmpiW(file.c_str(), path.c_str()) == 0; });
}

// Builds the log from the earlier log's lines, then adds a line for each folder that was absent,
// in the order shared, Public, Hidden, program folder. It then adds the two program files unless
// they were left unwritten, and, when finished, the link folders and links.
std::string TInstallCheck::ExpectedInstallLog(bool finished) const {
  std::vector<std::string> lines = LinesBefore(FInstallLogBefore);
  const std::wstring shared = SharedData();
  const struct {
    std::wstring Folder;
    bool Existed;
  } made[] = {{shared, FExisted.Shared},
              {shared + L"Public\\", FExisted.Public},
              {shared + L"Hidden\\", FExisted.Hidden},
              {Choices.Target + L"\\", FExisted.Target}};
  for (const auto &folder : made)
    if (!folder.Existed) AddUnique(lines, "Made Dir: " + UTF8Encode(folder.Folder));
  for (const wchar_t *name : {L"\\lvx.exe", L"\\License.txt"})
    if (!Unwritten(Choices.Target + name)) AddUnique(lines, "File Copy: " + UTF8Encode(Choices.Target + name));
  // A run stopped at a file never reaches the link step.
  if (!finished) return Joined(lines);
  for (bool desktop : {false, true}) {
    // The programs-menu link is always expected; the desktop link only when it was chosen.
    if (desktop && !Choices.Desktop) continue;
    const std::wstring folder = LinkFolder(Choices.ForAll, desktop);
    const bool existed = desktop ? FExisted.DesktopLinks : FExisted.ProgramsLinks;
    // The shell folder has no trailing backslash, so one is added to match the other "Made Dir"
    // lines.
    if (!existed) AddUnique(lines, "Made Dir: " + UTF8Encode(folder) + "\\");
    AddUnique(lines, "File Copy: " + UTF8Encode(folder + L"\\" + LinkName(Choices.Language)));
  }
  return Joined(lines);
}

// New shared paths carry "\t!" and are sorted case-insensitively in string-sort order. Earlier
// lines survive unless blank or rewritten, and consecutive stamps collapse. For example, earlier
// {"*AA","P1\t!","*BB"} with P1 rewritten leaves {"*AA"}; that trailing stamp is dropped, and the
// new stamp and paths follow.
std::string TInstallCheck::ExpectedUpdateLog(const std::string &stampLine) const {
  std::vector<std::wstring> shared;
  for (const TPlacedFile &file : PlacedFiles())
    if (StartsText(file.Path, SharedData() + L"Public\\")) shared.push_back(file.Path + L"\t!");
  std::sort(shared.begin(), shared.end(), [](const std::wstring &a, const std::wstring &b) {
    return ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE | SORT_STRINGSORT, a.c_str(), -1, b.c_str(), -1) ==
           CSTR_LESS_THAN;
  });
  // An earlier list keeps the paths this run did not write again, and the
  // stamps of groups that still hold one.
  std::vector<std::string> lines;
  for (const std::string &line : LinesBefore(FUpdateLogBefore)) {
    const bool rewritten = std::any_of(shared.begin(), shared.end(),
                                       [&](const std::wstring &path) { return SameLine(UTF8Encode(path), line); });
    if (line.empty() || rewritten) continue;
    // A stamp directly after another stamp is skipped, because the group between them lost all its
    // paths.
    if (line[0] == '*' && !lines.empty() && lines.back()[0] == '*') continue;
    lines.push_back(line);
  }
  // A stamp with no paths left after it is dropped before the new stamp is added.
  if (!lines.empty() && lines.back()[0] == '*') lines.pop_back();
  lines.push_back(stampLine);
  for (const std::wstring &path : shared) lines.push_back(UTF8Encode(path));
  return Joined(lines);
}

// Files listed in Unwritten are left to the case itself. Every other file must match the payload's
// bytes and its packed time.
void TInstallCheck::ExpectFiles() const {
  for (const TPlacedFile &file : PlacedFiles()) {
    if (Unwritten(file.Path)) continue;
    SCOPED_TRACE(UTF8Encode(file.Path));
    EXPECT_TRUE(ReadWholeFile(file.Path) == file.Bytes) << "the file's bytes differ from the payload's";
    EXPECT_EQ(PackedWriteTime(file.Path), file.Time);
  }
}

// A portable run writes neither key. Otherwise each value must have the exact type and bytes; the
// bools are written as DWORD 0 or 1.
void TInstallCheck::ExpectRecords() const {
  if (Choices.Portable) {
    EXPECT_FALSE(RawKeyExists(HKEY_CURRENT_USER, SettingsKey));
    EXPECT_FALSE(RawKeyExists(HKEY_LOCAL_MACHINE, UninstallKey));
    return;
  }
  ExpectString(HKEY_CURRENT_USER, SettingsKey, L"MAINDIR", Choices.Target);
  ExpectDword(HKEY_CURRENT_USER, SettingsKey, L"INSTALLTOALL", Choices.ForAll);
  ExpectDword(HKEY_CURRENT_USER, SettingsKey, L"DSKSHORTCUT", Choices.Desktop);
  ExpectDword(HKEY_CURRENT_USER, SettingsKey, L"LAUNCH", Choices.Launch);
  ExpectString(HKEY_CURRENT_USER, SettingsKey, L"UILANG", Text(Languages[Choices.Language].Code));

  const std::wstring program = Choices.Target + L"\\lvx.exe";
  ExpectString(HKEY_LOCAL_MACHINE, UninstallKey, L"DisplayIcon", program);
  ExpectString(HKEY_LOCAL_MACHINE, UninstallKey, L"DisplayName", Text(SProductName[Choices.Language]));
  ExpectString(HKEY_LOCAL_MACHINE, UninstallKey, L"DisplayVersion", L"5.0.0.4");
  ExpectDword(HKEY_LOCAL_MACHINE, UninstallKey, L"EstimatedSize", 3072);
  ExpectString(HKEY_LOCAL_MACHINE, UninstallKey, L"Publisher", L"The Lorvane Word Processor Team");
  ExpectString(HKEY_LOCAL_MACHINE, UninstallKey, L"UninstallString", L"\"" + program + L"\" -ui");
}

// Times are TDateTime days, with two seconds of slack on each side of the run. A failed size
// assertion returns early and leaves stampLine empty. For a portable run there is no stamp, so
// FStart minus two seconds bounds the common data's time.
void TInstallCheck::ExpectStampAndCommonData(std::string &stampLine) const {
  const TDateTime end = Now();
  const double second = 1.0 / 86400;
  double stampTime = FStart - 2 * second;
  if (!Choices.Portable) {
    const std::string stamp = ReadWholeFile(SharedData() + L"Hidden\\install_stamp");
    ASSERT_EQ(stamp.size(), 8u);
    stampTime = DoubleAt(stamp, 0);
    EXPECT_GE(stampTime, FStart - 2 * second);
    EXPECT_LE(stampTime, end + 2 * second);
    stampLine = StampLine(stamp);
  } else {
    EXPECT_FALSE(PathExists(Choices.Target + L"\\install_stamp"));
  }
  const std::string common =
      ReadWholeFile((Choices.Portable ? Choices.Target + L"\\" : SharedData()) + L"lvx_common.dat");
  ASSERT_EQ(common.size(), 25u);
  // The layout is 8 fixed bytes, then a double at offset 8 that must fall between the stamp and
  // the end of the run, then 9 fixed bytes at offset 16, 25 bytes in all.
  EXPECT_EQ(common.substr(0, 8), std::string("\1\0\0\0\10\0\0\0", 8));
  EXPECT_GE(DoubleAt(common, 8), stampTime);
  EXPECT_LE(DoubleAt(common, 8), end + 2 * second);
  EXPECT_EQ(common.substr(16), std::string("\2\0\0\0\1\0\0\0" "1", 9));
}

void TInstallCheck::ExpectLinks() const {
  const std::wstring name = LinkName(Choices.Language);
  for (bool forAll : {true, false}) {
    for (bool desktop : {false, true}) {
      const std::wstring path = LinkFolder(forAll, desktop) + L"\\" + name;
      SCOPED_TRACE(UTF8Encode(path));
      // For ForAll = true and Desktop = false, only the all-users programs link is wanted; the
      // other three locations must be empty.
      const bool wanted = !Choices.Portable && forAll == Choices.ForAll && (!desktop || Choices.Desktop);
      EXPECT_EQ(PathExists(path), wanted);
      if (!wanted) continue;
      const TLink link = ReadLink(path);
      EXPECT_TRUE(link.Found);
      EXPECT_EQ(link.Target, Choices.Target + L"\\lvx.exe");
      EXPECT_EQ(link.Folder, Choices.Target);
      EXPECT_EQ(link.Description, Text(SDescription[Choices.Language]));
    }
  }
}

void TInstallCheck::ExpectLaunch(bool launched) const {
  const std::wstring program = Choices.Target + L"\\lvx.exe";
  if (!launched) {
    // The launch would have started the process before the setup ended.
    for (DWORD process : StandInProcesses()) EXPECT_NE(ImagePath(process), program) << "the application was launched";
    return;
  }
  // Starts with process ID 0 and no window found.
  TAppSearch search{0};
  // A process started from the program folder counts only once it shows a window with the
  // property, so a process without its window yet keeps the wait going.
  const bool shown = WaitUntil([&] {
    for (DWORD process : StandInProcesses()) {
      if (ImagePath(process) != program) continue;
      search.ProcessId = process;
      ::EnumWindows(FindAppWindow, reinterpret_cast<LPARAM>(&search));
      if (search.Found != nullptr) return true;
    }
    return false;
  });
  ASSERT_TRUE(shown) << "the installed application did not start";
  // The application names the language it was started in, in English.
  static const wchar_t *const names[LanguageCount] = {L"German",   L"English",            L"Spanish",
                                                      L"French",   L"Polish",             L"Japanese",
                                                      L"Simplified Chinese", L"Traditional Chinese"};
  // The names table is indexed by the same language number as Languages, one entry for each of
  // LanguageCount.
  const std::wstring code = Text(Languages[Choices.Language].Code);
  EXPECT_NE(WaitForCaption(search.Found, L"Interface language: " + code + L" (" + names[Choices.Language] + L")"),
            nullptr)
      << "the application did not start in the wizard's language: "
      << UTF8Encode(WindowText(::GetWindow(search.Found, GW_CHILD)));
  // Closed as a person closes it, and gone before the next run.
  HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, search.ProcessId);
  ::PostMessageW(search.Found, WM_CLOSE, 0, 0);
  // The handle was opened before WM_CLOSE was posted, so the exit can still be awaited even if the
  // process ends at once.
  EXPECT_EQ(::WaitForSingleObject(process, AutomationWaitMs), WAIT_OBJECT_0);
  ::CloseHandle(process);
}

// The stamp is checked before the update log, because the stamp line it returns forms part of the
// expected update log.
void TInstallCheck::ExpectInstalled(bool finished) {
  ExpectFiles();
  ExpectRecords();
  std::string stampLine;
  ExpectStampAndCommonData(stampLine);
  const std::wstring installLog = Choices.Target + L"\\Install.log";
  if (Choices.Portable)
    EXPECT_EQ(ReadWholeFile(installLog), FInstallLogBefore);
  else
    EXPECT_EQ(ReadWholeFile(installLog), ExpectedInstallLog());
  const std::string updateLog = ReadWholeFile(SharedData() + L"Update.log");
  // The update log must be unchanged when the run is portable, was not finished, or could not save
  // the log.
  if (Choices.Portable || !finished || Unwritten(SharedData() + L"Update.log"))
    EXPECT_EQ(updateLog, FUpdateLogBefore);
  else
    EXPECT_EQ(updateLog, ExpectedUpdateLog(stampLine));
  ExpectLinks();
  // A launch is expected only after a finished interactive run with Launch chosen.
  ExpectLaunch(finished && Choices.Interactive && Choices.Launch);
}

// Sets Unwritten so that the expected install log leaves out the file copies that never happened.
// Choices is changed here, so this method is not const.
void TInstallCheck::ExpectStoppedAt(const std::wstring &name) {
  // The program file is written first, then the licence.
  const std::wstring program = Choices.Target + L"\\lvx.exe", licence = Choices.Target + L"\\License.txt";
  const bool atProgram = ::lstrcmpiW(name.c_str(), L"lvx.exe") == 0;
  // Stopping at the program file leaves both files unwritten; stopping at the licence leaves only
  // the licence.
  Choices.Unwritten = atProgram ? std::vector<std::wstring>{program, licence} : std::vector<std::wstring>{licence};
  for (const TPlacedFile &file : PlacedFiles()) {
    if (file.Path != program) continue;
    SCOPED_TRACE(UTF8Encode(program));
    if (atProgram) {
      // A write that fell short leaves no part of the file.
      EXPECT_FALSE(PathExists(program));
      continue;
    }
    EXPECT_TRUE(ReadWholeFile(program) == file.Bytes);
    EXPECT_EQ(PackedWriteTime(program), file.Time);
  }
  ExpectRecords();
  EXPECT_EQ(ReadWholeFile(Choices.Target + L"\\Install.log"), ExpectedInstallLog(false));
  // The stamp is written even when the run stops at a file, so only its size is checked.
  EXPECT_EQ(ReadWholeFile(SharedData() + L"Hidden\\install_stamp").size(), 8u);
  EXPECT_FALSE(PathExists(SharedData() + L"lvx_common.dat"));
  EXPECT_FALSE(PathExists(SharedData() + L"Update.log"));
  for (const std::wstring &folder : AllLinkFolders())
    EXPECT_FALSE(PathExists(folder + L"\\" + LinkName(Choices.Language))) << UTF8Encode(folder);
  ExpectLaunch(false);
}

// With nothing placed, the program folder must not exist at all. Otherwise its listing must equal
// placed exactly, in the order FindFirstFile returns the names.
void TInstallCheck::ExpectNothingInstalled(const std::wstring &target, const std::vector<std::wstring> &placed) {
  if (placed.empty()) {
    EXPECT_FALSE(PathExists(target)) << UTF8Encode(target);
  } else {
    std::vector<std::wstring> held;
    WIN32_FIND_DATAW data;
    HANDLE search = ::FindFirstFileW((target + L"\\*").c_str(), &data);
    for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = ::FindNextFileW(search, &data))
      if (std::wstring(data.cFileName) != L"." && std::wstring(data.cFileName) != L"..") held.push_back(data.cFileName);
    if (search != INVALID_HANDLE_VALUE) ::FindClose(search);
    EXPECT_EQ(held, placed) << UTF8Encode(target);
  }
  EXPECT_FALSE(PathExists(SharedData())) << "shared data written";
  EXPECT_FALSE(RawKeyExists(HKEY_CURRENT_USER, "Software\\Lorvane Word Processor"));
  EXPECT_FALSE(RawKeyExists(HKEY_LOCAL_MACHINE, UninstallKey));
  for (const std::wstring &folder : AllLinkFolders())
    for (uint8_t language = 0; language < LanguageCount; ++language)
      EXPECT_FALSE(PathExists(folder + L"\\" + LinkName(language))) << UTF8Encode(folder);
}

// A start failure is recorded but does not end the case.
TSetupRun::TSetupRun(const std::wstring &args, const std::wstring &program) : FRun(program, args) {
  EXPECT_TRUE(FRun.Started()) << "error " << FRun.StartError() << " starting " << UTF8Encode(program);
}

// Waits once for the top-level window of class TMainForm and caches it for later calls.
HWND TSetupRun::Wizard() {
  if (FWizard == nullptr) FWizard = WaitForTopWindow(ProcessId(), L"TMainForm");
  return FWizard;
}

bool TSetupRun::OnPage(int page, uint8_t language) {
  return WaitForCaption(Wizard(), Text(SPageTitles[language][page])) != nullptr;
}

HWND TSetupRun::Control(const char *const captions[], uint8_t language) {
  return FindByCaption(Wizard(), ReadableCaption(Text(captions[language])));
}

bool TSetupRun::Press(const char *const captions[], uint8_t language) { return Click(Control(captions, language)); }

// COM is initialised once per suite for the shell-link reads.
void SetupRunTest::SetUpTestSuite() { ::CoInitialize(nullptr); }

// Cleaning both before and after each case means a case that failed midway does not affect the
// next one.
void SetupRunTest::SetUp() { RemoveEveryTrace(); }

void SetupRunTest::TearDown() { RemoveEveryTrace(); }

// Leaves half the program file's size free. For example, with 10,000,000 bytes free and a
// 400,000-byte program, 9,800,000 bytes are written in 64 KiB blocks, the last one partial. Only
// the low 32 bits of the program's size are used.
void SmallDriveRun::SetUp() {
  SetupRunTest::SetUp();
  ULARGE_INTEGER free{};
  ASSERT_TRUE(::GetDiskFreeSpaceExW(L"S:\\", &free, nullptr, nullptr)) << "no small drive S: in this prefix";
  WIN32_FILE_ATTRIBUTE_DATA program{};
  ASSERT_TRUE(::GetFileAttributesExW(StandInApp().c_str(), GetFileExInfoStandard, &program));
  // Half the program file's size is left free.
  const uint64_t filler = free.QuadPart - program.nFileSizeLow / 2;
  ASSERT_GT(free.QuadPart, program.nFileSizeLow);
  HANDLE file = ::CreateFileW(Filler.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const std::string block(64 * 1024, 'x');
  for (uint64_t left = filler; left > 0;) {
    const DWORD count = static_cast<DWORD>(std::min<uint64_t>(left, block.size()));
    DWORD written = 0;
    ::WriteFile(file, block.data(), count, &written, nullptr);
    left -= count;
  }
  ::CloseHandle(file);
}

void SmallDriveRun::TearDown() {
  // The destination is removed before the filler, then the shared cleanup runs.
  TempFolder::RemoveTree(Destination + L"\\");
  FreeDrive();
  SetupRunTest::TearDown();
}

void SmallDriveRun::FreeDrive() { ::DeleteFileW(Filler.c_str()); }

// Ends any running instance of the application, then removes the stored settings, the uninstall
// key, the shared data, and the link for every language in all four link folders.
void SetupRunTest::RemoveEveryTrace() {
  for (DWORD process : StandInProcesses()) {
    HANDLE handle = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, process);
    ::TerminateProcess(handle, 0);
    ::WaitForSingleObject(handle, 5000);
    ::CloseHandle(handle);
  }
  RemoveStoredSettings();
  ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, UninstallKey);
  TempFolder::RemoveTree(SharedData());
  for (const std::wstring &folder : AllLinkFolders())
    for (uint8_t language = 0; language < LanguageCount; ++language)
      ::DeleteFileW((folder + L"\\" + LinkName(language)).c_str());
}

// The language of the resource, into *found (the replacement must take its
// place, not stand beside it).
static BOOL CALLBACK FirstLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR found) {
  *reinterpret_cast<WORD *>(found) = language;
  // Returning FALSE stops after the first language, so the replacement uses that same language.
  return FALSE;
}

// Copies the setup, finds the payload resource's language, inverts the middle byte (byte 500 of
// 1000), and writes the payload back under that same language. Because the second argument to
// BeginUpdateResourceW is FALSE, the other resources are kept.
std::wstring DamagedCopy(const std::wstring &folder) {
  const std::wstring damaged = folder + L"damaged-setup.exe";
  EXPECT_TRUE(::CopyFileW(SetupExe().c_str(), damaged.c_str(), FALSE));
  WORD language = 0;
  HMODULE module = ::LoadLibraryExW(damaged.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ::EnumResourceLanguagesW(module, L"FILES", L"FILES", FirstLanguage, reinterpret_cast<LONG_PTR>(&language));
  ::FreeLibrary(module);
  std::string payload = PayloadStream(damaged);
  EXPECT_FALSE(payload.empty());
  // Inverting every bit always changes the byte, whatever its value.
  payload[payload.size() / 2] = static_cast<char>(~payload[payload.size() / 2]);
  HANDLE update = ::BeginUpdateResourceW(damaged.c_str(), FALSE);
  EXPECT_TRUE(::UpdateResourceW(update, L"FILES", L"FILES", language, payload.data(),
                                static_cast<DWORD>(payload.size())));
  EXPECT_TRUE(::EndUpdateResourceW(update, FALSE));
  return damaged;
}
