/*
 * Prepares the process-wide pieces the wizard needs once, through a gtest global environment, and
 * gives each test a fresh form. MakeWizard resets the global run state before building the form,
 * so no test inherits another's target, page, language, log or attached-file lists. TearDown
 * destroys the form, delivers the messages that leaves behind, then removes stored settings.
 */
#include "WizardFixture.h"

#include <ole2.h>

#include "payload/AttachFiles.h"
#include "payload/InstUtils.h"
#include "resconst/ResConst.h"
#include "toolkit/ExtCtrls.h"
#include "toolkit/Forms.h"
#include "toolkit/StdCtrls.h"

namespace {

class TWizardEnvironment : public testing::Environment {
public:
  void SetUp() override {
    ::OleInitialize(nullptr);
    RegisterStdControls();
    RegisterExtControls();
    CreateApplication();
    // Made once for the whole process. MakeWizard only clears its two lists between tests.
    AttachedFiles = new TAttachedFiles;
  }
  void TearDown() override {
    FreeApplication();
    ::OleUninitialize();
  }
};

// Registered during static initialisation, so gtest runs SetUp before the first test and TearDown
// after the last.
const testing::Environment *const environment = testing::AddGlobalTestEnvironment(new TWizardEnvironment);

}  // namespace

TMainForm *WizardTest::MakeWizard(bool silent) {
  TargetDir.clear();
  CurrentPage = 0;
  CurLanguage = 1;
  Silent = silent;
  ExitCode = 0;
  InstallStarted = false;
  // Deleted and nulled here, so a log from an earlier test never leaks into the next one's checks.
  delete InstallLog;
  InstallLog = nullptr;
  InstallLogFile.clear();
  AttachedFiles->ToInstall.Clear();
  AttachedFiles->PublicFiles.Clear();
  Form.reset(new TMainForm(nullptr));
  return Form.get();
}

void WizardTest::ShowWizard() {
  Form->SetVisible(true);
  Pump();
}

void WizardTest::Pump() {
  // Handles messages until the queue is empty, then has pending paints done at once so window text
  // and state are current.
  while (Application->ProcessMessage()) {
  }
  ::RedrawWindow(nullptr, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void WizardTest::ChooseLanguage(uint8_t language) {
  const HWND box = Form->LngBx->Handle();
  ::PostMessageW(box, WM_KEYDOWN, VK_HOME, 0);
  for (int k = 0; k < LanguageCount && LanguageOrder[k] != language; ++k) ::PostMessageW(box, WM_KEYDOWN, VK_DOWN, 0);
  Pump();
}

std::wstring WizardTest::WindowText(TWinControl *control) {
  // Text longer than 1023 characters is cut off.
  wchar_t text[1024] = L"";
  ::GetWindowTextW(control->Handle(), text, 1024);
  return text;
}

void WizardTest::TearDown() {
  // The form goes before Pump so its destruction messages are handled within this test.
  Form.reset();
  Pump();
  RemoveStoredSettings();
}
