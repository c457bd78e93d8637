// The installation itself: the file list, the writing of the files, the
// finish actions with the shortcuts, and the close step.
#include <windows.h>
#include <shlobj.h>

#include <optional>

#include "payload/AttachFiles.h"
#include "payload/InstUtils.h"
#include "records/RecordNames.h"
#include "resconst/ResConst.h"
#include "setup/ExitCodes.h"
#include "setup/MainForm.h"
#include "setup/Records.h"
#include "setup/RunLog.h"

bool InstallStarted = false;

namespace {

BOOL CALLBACK FindInstance(HWND window, LPARAM found) {
  // Windows without the property are passed over.
  if (::GetPropW(window, Wide(InstanceProperty)) == nullptr) return TRUE;
  *FromParam<bool *>(found) = true;
  // FALSE stops the enumeration at the first window carrying the property.
  return FALSE;
}

}  // namespace

bool InstanceRunning() {
  bool found = false;
  ::EnumWindows(FindInstance, ToParam(&found));
  return found;
}

WideString TMainForm::InTargetDir(const AnsiString &Name) const { return AppendFileName(TargetDir, Name); }

void TMainForm::BuildFileList() {
  // A portable install keeps any differing files it finds; other installs overwrite them.
  ForceOverwrite = !IsPortable();
  AttachedFiles->SelectFiles(ProgramFileName, TargetDir, omReplaceIfDifferent);
  AttachedFiles->SelectFiles("License.txt", TargetDir, omReplaceIfDifferent);
  const WideString publicDir = GetDataFolder(dfPublic);
  {
    // The shared files are listed in "Update.log", not in "Install.log".
    TLogSuspension suspended;
    // Existing shared files are kept, so user edits survive an update.
    AttachedFiles->SelectFiles("Templates\\", publicDir, omKeepExisting);
    AttachedFiles->SelectFiles("Clip Library\\", publicDir, omKeepExisting);
  }
  // A portable install writes no install stamp and no install time.
  if (IsPortable()) return;
  FInstallTime = Now();
  WriteInstallStamp(GetDataFolder(dfHidden), FInstallTime);
}

void TMainForm::RunInstallation() {
  delete InstallLog;
  // Every run starts with a fresh log list; deleting a null pointer does nothing.
  InstallLog = new TStringList;
  if (!IsPortable()) {
    // Only a non-portable install reads and later saves the log next to the program.
    InstallLogFile = InTargetDir(InstallLogName);
    LoadInstallLog();
  }
  InstallStarted = true;
  // Set before any writing, so every entry's outcome reaches the run log.
  AttachedFiles->OnEntry = RunLogEntry;
  BuildFileList();
  for (TFileToInstall *item : AttachedFiles->ToInstall) {
    std::optional<TLogSuspension> suspended;
    // Entries not marked Logged are written with the log suspended. The suspension ends with each
    // pass, and also on the early return.
    if (!item->Logged) suspended.emplace();
    if (AttachedFiles->WriteEntry(*item->Entry, item->Target)) continue;
    // Nothing written is taken back; the records are still saved at exit.
    if (ExitCode == ExitSuccess) SetExitCode(ExitNotWritten, "a payload file could not be written");
    // Closing must be allowed before the modal result can end the wizard.
    FCloseAllowed = true;
    SetModalResult(mrCancel);
    return;
  }
  SetPage(pgFinished);
}

void TMainForm::FinishInstallation() {
  WriteCommonData(GetDataFolder(dfCommon), Now());
  if (!IsPortable()) {
    CreateShortcuts();
    return;
  }
  const WideString marker = InTargetDir(PortableMarkerName);
  // Written only when absent, and empty; its presence alone marks the folder as portable.
  if (!FileExists(marker)) RunLogWrite(WriteStringToFile(marker, ""), marker);
}

// The programs menu's link and the desktop's, in the chosen scope; the
// other scope's link of that name goes.
void TMainForm::CreateShortcuts() {
  struct TShortcutFolders {
    int AllUsers, CurrentUser;
  } const shortcuts[] = {{CSIDL_COMMON_PROGRAMS, CSIDL_PROGRAMS},
                         {CSIDL_COMMON_DESKTOPDIRECTORY, CSIDL_DESKTOPDIRECTORY}};
  const AnsiString linkName = AnsiString(LocalisedText(SProductName)) + ".lnk";
  for (const TShortcutFolders &folders : shortcuts) {
    const bool forAll = Inst2AllBx->Checked();
    WideString chosen = GetSpecialFolder(forAll ? folders.AllUsers : folders.CurrentUser);
    const WideString other = GetSpecialFolder(forAll ? folders.CurrentUser : folders.AllUsers);
    // The other scope's link is deleted even for a desktop link the user did not choose, so a link
    // left from an earlier install in that scope is removed.
    if (!other.empty()) ::DeleteFileW(AppendFileName(other, linkName).c_str());
    if (&folders == &shortcuts[1] && !DskBx->Checked()) continue;
    // If the chosen scope's folder is unknown, the link goes to the other scope's folder.
    if (chosen.empty()) chosen = other;
    const WideString link = AppendFileName(chosen, linkName);
    RunLogWrite(
        CreateShortcut(link, InTargetDir(ProgramFileName), TargetDir, UTF8Decode(LocalisedText(SDescription))), link);
  }
}

void TMainForm::CloseStep() {
  if (!IsPortable()) WriteUpdateLog();
  if (!Silent && FinBx->Checked()) {
    // Starts the program in the language the wizard used.
    const AnsiString parameters = AnsiString(LanguageSwitch) + ' ' + Languages[CurLanguage].Code;
    const WideString program = InTargetDir(ProgramFileName);
    OpenAsDesktopUser(program, UTF8Decode(parameters), SW_SHOW);
    RunLog({"Launched: ", UTF8Encode(program), " ", parameters});
  } else {
    RunLog({Silent ? "Not launched: a silent run" : "Not launched: not chosen"});
  }
  FCloseAllowed = true;
  SetModalResult(mrOk);
}
