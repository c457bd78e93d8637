// The names of what an installation leaves, shared by the setup, which
// writes them, and the application, which reads them back for its removal:
// registry keys and values, files, folders and the lines of "Install.log",
// and the two names by which the programs meet while they run (the mark on
// the application's windows and its switches). All ASCII: the setup takes
// them as UTF-8 byte strings, the application, which speaks UTF-16 only,
// through Wide(). This folder stands apart from src/ so that the
// application needs nothing else of the setup's code.
#pragma once

#include <cstddef>

// Below HKEY_CURRENT_USER, whoever the installation is for; the second is
// the key of the settings, made inside the first.
inline constexpr char ProductKeyPath[] = "Software\\Lorvane Word Processor";
inline constexpr char SettingsKeyPath[] = "Software\\Lorvane Word Processor\\Install";
// Below HKEY_LOCAL_MACHINE.
inline constexpr char UninstallKeyPath[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Lorvane Word Processor";

// The values of the settings key.
inline constexpr char MainDirValue[] = "MAINDIR";
inline constexpr char InstallToAllValue[] = "INSTALLTOALL";
inline constexpr char DesktopShortcutValue[] = "DSKSHORTCUT";
inline constexpr char LaunchValue[] = "LAUNCH";
inline constexpr char UILangValue[] = "UILANG";
// The uninstall entry's command, which the removal checks names itself.
inline constexpr char UninstallStringValue[] = "UninstallString";

// In the program folder.
inline constexpr char ProgramFileName[] = "lvx.exe";
inline constexpr char InstallLogName[] = "Install.log";
inline constexpr char PortableMarkerName[] = "Lorvane.ini";
// The lines of "Install.log", each followed by a path.
inline constexpr char MadeDirLine[] = "Made Dir: ";
inline constexpr char FileCopyLine[] = "File Copy: ";

// The shared data folder, in the machine's common application data (or the
// user's documents), with its two folders and its files.
inline constexpr char SharedFolderName[] = "Lorvane";
inline constexpr char HiddenFolderName[] = "Hidden";
inline constexpr char PublicFolderName[] = "Public";
inline constexpr char UpdateLogName[] = "Update.log";
inline constexpr char CommonDataName[] = "lvx_common.dat";
// In the hidden folder.
inline constexpr char InstallStampName[] = "install_stamp";

// The window property that marks a running application's windows.
inline constexpr char InstanceProperty[] = "1.x Quenmoor";
// The application's switches: the language it starts in (followed by a
// language code), and the removal of its installation.
inline constexpr char LanguageSwitch[] = "-uilp";
inline constexpr char UninstallSwitch[] = "-ui";

// A name in UTF-16, made when compiling.
template <std::size_t N>
struct TWideName {
  wchar_t Text[N];
  constexpr operator const wchar_t *() const { return Text; }
};
template <std::size_t N>
constexpr TWideName<N> Wide(const char (&name)[N]) {
  TWideName<N> wide{};
  for (std::size_t i = 0; i < N; ++i) wide.Text[i] = static_cast<wchar_t>(name[i]);
  return wide;
}
