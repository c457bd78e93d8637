// The registry records: the settings key and the uninstall entry.
#include "setup/Records.h"

#include "payload/InstUtils.h"
#include "payload/Registry.h"
#include "resconst/ResConst.h"
#include "setup/RunLog.h"

namespace {

void ReadFlag(TRegistry &reg, const char *name, bool &flag) {
  if (reg.ValueExists(name)) flag = reg.ReadBool(name);
}

}  // namespace

TStoredSettings ReadSettings() {
  TStoredSettings stored;
  TRegistry reg;
  // Opening creates the key, which would make the next run see an
  // installation that never happened.
  if (!reg.KeyExists(SettingsKeyPath)) return stored;
  stored.Found = true;
  reg.OpenKey(SettingsKeyPath);
  if (reg.ValueExists(MainDirValue)) reg.ReadString(MainDirValue, stored.MainDir);
  ReadFlag(reg, InstallToAllValue, stored.InstallToAll);
  ReadFlag(reg, DesktopShortcutValue, stored.DesktopShortcut);
  ReadFlag(reg, LaunchValue, stored.Launch);
  if (reg.ValueExists(UILangValue)) {
    WideString code;
    reg.ReadString(UILangValue, code);
    stored.UILang = UTF8Encode(code);
  }
  return stored;
}

void SaveSettingsRecords(const TSettingsRecord &record, bool portable) {
  TRegistry reg;
  reg.OpenKey(SettingsKeyPath);
  reg.WriteStringW(MainDirValue, record.MainDir);
  reg.WriteBool(InstallToAllValue, record.InstallToAll);
  reg.WriteBool(DesktopShortcutValue, record.DesktopShortcut);
  reg.WriteBool(LaunchValue, record.Launch);
  reg.WriteString(UILangValue, Languages[record.Language].Code);
  RunLog({reg.CurrentKey() != 0 ? "Written: " : "Not written: ", "HKEY_CURRENT_USER\\", SettingsKeyPath});
  if (portable) return;

  // The platform lists installed programs from the machine's key, also for
  // an installation for the current user only.
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  reg.OpenKey(UninstallKeyPath);
  const WideString program = AppendFileName(record.MainDir, ProgramFileName);
  reg.WriteStringW("DisplayIcon", program);
  reg.WriteStringW("DisplayName", UTF8Decode(SProductName[record.Language]));
  reg.WriteString("DisplayVersion", "5.0.0.4");
  reg.WriteInteger("EstimatedSize", 3072);  // kilobytes
  reg.WriteString("Publisher", "The Lorvane Word Processor Team");
  // The application removes itself when started with -ui.
  reg.WriteStringW(UninstallStringValue, L"\"" + program + L"\" " + Wide(UninstallSwitch).Text);
  RunLog({reg.CurrentKey() != 0 ? "Written: " : "Not written: ", "HKEY_LOCAL_MACHINE\\", UninstallKeyPath});
}
