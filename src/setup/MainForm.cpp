// The wizard form's construction: the description, the page table, the
// logo, the language and the stored settings, the destination.
#include "setup/MainForm.h"

#include <windows.h>

#include "payload/InstUtils.h"
#include "resconst/ResConst.h"
#include "resconst/UserLocale.h"
#include "runtime/Streams.h"
#include "setup/CommandLine.h"
#include "setup/Destination.h"
#include "setup/Records.h"
#include "setup/RunLog.h"

// The destination folder. The constructor fills it from the stored settings, then from a default
// or the command-line switch. The Ready page overwrites it with the edit box's text.
WideString TargetDir;
// The page now shown. SetPage changes it only after the page's entry step has accepted. BNClk
// steps from it by one, or by two over a skipped licence page.
uint8_t CurrentPage = 0;

// Pairs each control field and each handler with its name as a string.
LV_PUBLISH(TMainForm) {
  static const TFieldInfo fields[] = {
      Field<&TMainForm::TopPan>("TopPan"),         Field<&TMainForm::TopLbl>("TopLbl"),
      Field<&TMainForm::LogoImg>("LogoImg"),       Field<&TMainForm::WPan>("WPan"),
      Field<&TMainForm::WelLbl>("WelLbl"),         Field<&TMainForm::LngLbl>("LngLbl"),
      Field<&TMainForm::LngBx>("LngBx"),           Field<&TMainForm::LPan>("LPan"),
      Field<&TMainForm::LicMemo>("LicMemo"),       Field<&TMainForm::LicBx>("LicBx"),
      Field<&TMainForm::DPan>("DPan"),             Field<&TMainForm::DstEdt>("DstEdt"),
      Field<&TMainForm::BwsBtn>("BwsBtn"),         Field<&TMainForm::PortBx>("PortBx"),
      Field<&TMainForm::PortIBtn>("PortIBtn"),     Field<&TMainForm::SPan>("SPan"),
      Field<&TMainForm::StartLbl>("StartLbl"),     Field<&TMainForm::Inst2AllBx>("Inst2AllBx"),
      Field<&TMainForm::DskBx>("DskBx"),           Field<&TMainForm::IPan>("IPan"),
      Field<&TMainForm::FPan>("FPan"),             Field<&TMainForm::FinLbl>("FinLbl"),
      Field<&TMainForm::FinBx>("FinBx"),           Field<&TMainForm::BBtn>("BBtn"),
      Field<&TMainForm::NBtn>("NBtn"),             Field<&TMainForm::CBtn>("CBtn"),
  };
  static const TMethodInfo methods[] = {
      Method<&TMainForm::BNClk>("BNClk"),       Method<&TMainForm::CClk>("CClk"),
      Method<&TMainForm::LngChg>("LngChg"),     Method<&TMainForm::BwsClk>("BwsClk"),
      Method<&TMainForm::PortIClk>("PortIClk"), Method<&TMainForm::FormCloseQuery>("FormCloseQuery"),
  };
  return {.Fields = fields, .Methods = methods};
}

// The order matters. The description must be read before FillPageTable and the other steps touch
// WPan, LngBx or the other controls.
TMainForm::TMainForm(TComponent *AOwner) : TForm(AOwner) {
  ReadDescription();
  // The banner stays white when themed: no parent background behind it.
  TopPan->ControlStyle = (TopPan->ControlStyle & ~ctlParentBackground) | ctlOpaque;
  FillPageTable();
  TopLbl->Font()->SetColor(0x800000);
  TopLbl->Font()->SetStyle(fsBold);
  // A silent run shows nothing, so it makes none of the wizard's windows:
  // no logo, no language list (its items live in its window).
  if (!Silent) {
    LoadLogo();
    FillLanguageBox();
  }
  // This runs after FillLanguageBox, so the stored language can be selected in the filled box. It
  // can also set TargetDir before the existence check below.
  ReadStoredSettings();

  // The sources rank as switch, then stored, then default. A stored folder that no longer exists
  // falls back to the default. A switch wins even over an existing stored folder, and its folder
  // is not checked for existence here.
  const char *source = "stored";
  if (TargetDir.empty() || !DirectoryExists(TargetDir)) {
    TargetDir = DefaultDestination();
    source = "default";
  }
  if (auto dir = DestinationSwitch(CommandLineParams(::GetCommandLineW()))) {
    TargetDir = *dir;
    source = "switch";
  }
  DstEdt->SetCaption(UTF8Encode(TargetDir));
  CheckDestination();
  RunLog({"Destination: ", DstEdt->Caption(), " (", source, ")"});

  // A silent run enters no page here. Body clicks NBtn instead, which steps from CurrentPage 0.
  if (!Silent) SetPage(pgWelcome);
}

void TMainForm::FillPageTable() {
  // IPan serves two slots, the installing page and the close step. It is therefore resized twice
  // to the same bounds below.
  TPanel *const panels[PageCount] = {WPan, LPan, DPan, SPan, IPan, FPan, IPan};
  std::copy(std::begin(panels), std::end(panels), Pages);
  const RECT r = WPan->BoundsRect();
  // Every page except the welcome page takes the welcome panel's position and size, so all the
  // pages overlap exactly.
  for (int page = PageCount - 1; page > pgWelcome; --page)
    Pages[page]->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void TMainForm::LoadLogo() {
  // FLogo keeps ownership of the image for the form's lifetime. LogoImg is handed only the raw
  // pointer.
  FLogo = std::make_unique<TPNGImage>();
  TResourceStream stream(nullptr, "LOGO", "PNG");
  FLogo->LoadFromStream(stream);
  LogoImg->SetPicture(FLogo.get());
}

void TMainForm::FillLanguageBox() {
  // Items follow LanguageOrder, not the index order. Each item carries its language as its object,
  // so it can be found by language rather than by position.
  for (uint8_t language : LanguageOrder)
    LngBx->Items()->AddObject(Languages[language].Name, LanguageObject(language));
}

// Local defaults, then what an earlier installation stored; the language
// from the user's locale unless a stored code matches exactly.
void TMainForm::ReadStoredSettings() {
  const TStoredSettings stored = ReadSettings();
  FPrevInstall = stored.Found;
  // When no folder was stored, TargetDir stays as it was. If it is empty, the constructor then
  // picks the default.
  if (!stored.MainDir.empty()) TargetDir = stored.MainDir;
  CurLanguage = ChooseStartLanguage(StartupLCID(), stored.UILang);
  DskBx->SetChecked(stored.DesktopShortcut);
  Inst2AllBx->SetChecked(stored.InstallToAll);
  FinBx->SetChecked(stored.Launch);

  // If no item matches, or the box was never filled (as in a silent run), the selection stays
  // untouched.
  for (int32_t i = 0; i < LngBx->Items()->Count(); ++i)
    if (ObjectLanguage(LngBx->Items()->Objects(i)) == CurLanguage) LngBx->SetItemIndex(i);
  // Applies and logs CurLanguage even when no item was selected.
  LngChg(nullptr);
}
