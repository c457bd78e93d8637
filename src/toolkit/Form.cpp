// TForm: made from its description and scaled to the screen's text height,
// shown centred, run modally, closed through its close query.
#include "streaming/Reader.h"
#include "toolkit/DeviceContexts.h"
#include "toolkit/Forms.h"

// Publishes the client size and the close-query handler.
LV_PUBLISH(TForm) {
  static const TPropInfo properties[] = {
      Property<&TForm::ClientHeight, &TForm::SetClientHeight>("ClientHeight"),
      Property<&TForm::ClientWidth, &TForm::SetClientWidth>("ClientWidth"),
      Property<&TForm::OnCloseQuery>("OnCloseQuery"),
  };
  return {.Properties = properties};
}

// The owner argument is ignored and the form has no parent control. It starts hidden, with its own
// colour and font.
TForm::TForm(TComponent *) : TWinControl(nullptr), FCanvas(std::make_unique<TControlCanvas>()) {
  ControlStyle = ctlContainer | ctlMouseCapture | ctlClicks | ctlDblClicks;
  SetVisible(false);
  SetParentColor(false);
  SetParentFont(false);
  SetColor(clBtnFace);
  FCanvas->SetControl(this);
}

void TForm::ReadDescription() {
  // While fsCreating is set, SetVisible only records the wish. The flag is cleared on failure too
  // before rethrowing, so later SetVisible calls act again.
  FFormState |= fsCreating;
  try {
    InitInheritedComponent(this, ClassOf<TForm>());
  } catch (...) {
    FFormState &= ~fsCreating;
    throw;
  }
  FFormState &= ~fsCreating;
  // The form is shown only now, if the description asked for that.
  if ((FFormState & fsVisible) != 0) SetVisible(true);
}

void TForm::SetVisible(bool value) {
  if ((FFormState & fsCreating) != 0) {
    if (value)
      FFormState |= fsVisible;
    else
      FFormState &= ~fsVisible;
    return;
  }
  inherited::SetVisible(value);
}

void TForm::SetParent(TWinControl *AParent) {
  if (AParent == Parent()) return;
  // A form with a parent is a child window, one without a top-level one.
  DestroyHandle();
  inherited::SetParent(AParent);
  UpdateControlState();
}

void TForm::SetClientWidth(int32_t value) {
  // While reading the description, the size is only kept and marked for scaling. ReadState applies
  // it once the text height is known.
  if ((ControlState & ctsReadingState) != 0) {
    FClientWidth = value;
    ScalingFlags |= sfWidth;
  } else {
    inherited::SetClientWidth(value);
  }
}

void TForm::SetClientHeight(int32_t value) {
  if ((ControlState & ctsReadingState) != 0) {
    FClientHeight = value;
    ScalingFlags |= sfHeight;
  } else {
    inherited::SetClientHeight(value);
  }
}

void TForm::ReadState(TReader &Reader) {
  FClientWidth = 0;
  FClientHeight = 0;
  // The description's sizes are taken as designed for text 13 pixels high. A zero client size
  // means none was given.
  FTextHeight = 13;
  inherited::ReadState(Reader);
  if ((ScalingFlags & sfFont) != 0 && ScreenPixelsPerInch() != 96)
    Font()->SetHeight(MulDiv(Font()->Height(), ScreenPixelsPerInch(), 96));
  FCanvas->SetFont(Font());
  // Measured on the screen, where the font has the same height: the form's
  // window need not exist for it.
  SIZE zero{};
  {
    const TScreenFontDC screen(Font()->Handle());
    ::GetTextExtentPoint32W(screen.DC(), L"0", 1, &zero);
  }
  const int32_t newHeight = zero.cy;
  const int32_t oldHeight = FTextHeight;
  const bool scaled = newHeight != oldHeight;
  // For example, a measured "0" 16 pixels high against 13 scales every control by 16/13. A client
  // width of 400 becomes MulDiv(400, 16, 13) = 492.
  if (scaled) {
    for (int32_t i = 0; i < ControlCount(); ++i) Controls(i)->ChangeScale(newHeight, oldHeight);
    if ((ScalingFlags & sfWidth) != 0) FClientWidth = MulDiv(FClientWidth, newHeight, oldHeight);
    if ((ScalingFlags & sfHeight) != 0) FClientHeight = MulDiv(FClientHeight, newHeight, oldHeight);
  }
  if (FClientWidth > 0) inherited::SetClientWidth(FClientWidth);
  if (FClientHeight > 0) inherited::SetClientHeight(FClientHeight);
  // The flags are cleared so that later size changes go straight to the window.
  ScalingFlags = 0;
  if (!scaled)
    for (int32_t i = 0; i < ControlCount(); ++i) Controls(i)->ChangeScale(1, 1);
}

RECT TForm::GetClientRect() {
  if (HandleAllocated()) return inherited::GetClientRect();
  // With no window yet, the client area is derived from the frame that the style the window would
  // get implies.
  TCreateParams params;
  CreateParams(params);
  // The system gives a window that is neither a pop-up nor a child a
  // caption and the raised edge whatever the style says.
  if ((params.Style & (WS_POPUP | WS_CHILD)) == 0) {
    params.Style |= WS_CAPTION;
    params.ExStyle |= WS_EX_WINDOWEDGE;
  }
  RECT frame{};
  ::AdjustWindowRectEx(&frame, params.Style, FALSE, params.ExStyle);
  return {0, 0, Width() - (frame.right - frame.left), Height() - (frame.bottom - frame.top)};
}

void TForm::CreateParams(TCreateParams &Params) {
  inherited::CreateParams(Params);
  if (Parent() == nullptr && ParentWindow() == nullptr) {
    // A top-level form is owned by the application's window and loses the minimise and maximise
    // boxes.
    Params.WndParent = Application != nullptr ? Application->Handle() : nullptr;
    Params.Style &= ~(WS_CHILD | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  }
  // This assigns the class style rather than adding to it, so CS_DBLCLKS is its only flag.
  Params.WindowClass.style = CS_DBLCLKS;
  Params.Style |= WS_SYSMENU;
}

void TForm::CreateWnd() {
  inherited::CreateWnd();
  if (FHandle != nullptr && Application != nullptr)
    ::SendMessageW(FHandle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(Application->Icon()));
}

int32_t TForm::ShowModal() {
  const HWND activeWindow = ::GetActiveWindow();
  const int32_t focusCount = FocusCount;
  SetVisible(true);
  ::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
  ::SendMessageW(Handle(), TKM_ACTIVATE, 0, 0);
  // The loop pumps messages until something sets FModalResult. Close gives mrCancel. A close query
  // that refuses puts the result back to 0 and the loop goes on. A terminated application ends the
  // loop without asking.
  FModalResult = 0;
  do {
    if (!Application->ProcessMessage()) ::WaitMessage();
    if (Application->Terminated())
      FModalResult = mrCancel;
    else if (FModalResult != 0 && !CloseQuery())
      FModalResult = 0;
  } while (FModalResult == 0);
  ::SendMessageW(Handle(), TKM_DEACTIVATE, 0, 0);
  // The earlier window is reactivated only if this form was still the active one. FocusCount is
  // then restored to its value before the call.
  const HWND reactivate = ::GetActiveWindow() == Handle() ? activeWindow : nullptr;
  SetVisible(false);
  if (reactivate != nullptr) ::SetActiveWindow(reactivate);
  FocusCount = focusCount;
  return FModalResult;
}

// Only sets the result. The form really closes in ShowModal's loop, once CloseQuery agrees.
void TForm::Close() { FModalResult = mrCancel; }

bool TForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TForm::Dispatch(TMsgRecord &Message) {
  switch (Message.Msg) {
    case WM_CLOSE:
      // Closing by the title bar goes through the same close query, and the window is not
      // destroyed here.
      Close();
      break;
    case WM_QUERYENDSESSION:
      // The session end is allowed only if the close query agrees.
      Message.Result = CloseQuery();
      break;
    case WM_ACTIVATE:
      WMActivate(Message);
      break;
    case WM_SETFOCUS:
      WMSetFocus(Message);
      break;
    case WM_COMMAND:
      // Only notifications of controls; the form has no menu.
      if (Message.LParam != 0) inherited::Dispatch(Message);
      break;
    case WM_DESTROY:
      ::SendMessageW(FHandle, WM_SETICON, ICON_BIG, 0);
      inherited::Dispatch(Message);
      break;
    case TKM_DIALOGKEY:
      TKMDialogKey(Message);
      break;
    case TKM_SHOWINGCHANGED:
      TKMShowingChanged(Message);
      break;
    case TKM_APPSYSCOMMAND:
      Message.Result = 0;
      break;
    default:
      inherited::Dispatch(Message);
  }
}

void TForm::WMActivate(TMsgRecord &Message) {
  FActive = LoWord(Message.WParam) != WA_INACTIVE;
  if (!FActive) return;
  // The first active control is the first one found in tab order.
  if (FActiveControl == nullptr) FActiveControl = FindNextControl(nullptr, true, true, false);
  SetWindowFocus();
}

void TForm::WMSetFocus(TMsgRecord &Message) {
  if (FActiveControl != nullptr && FActiveControl != this && FActiveControl->HandleAllocated()) {
    ::SetFocus(FActiveControl->Handle());
    return;
  }
  inherited::Dispatch(Message);
}

void TForm::TKMDialogKey(TMsgRecord &Message) {
  const TShiftState shift = KeyDataToShiftState(Message.LParam);
  if (Message.WParam == VK_TAB && (shift & (ssAlt | ssCtrl)) == 0) {
    // Tab without Alt or Ctrl moves the focus. With Shift it moves backwards.
    SelectNext(FActiveControl, (shift & ssShift) == 0, true);
    Message.Result = 1;
    return;
  }
  inherited::Dispatch(Message);
}

void TForm::TKMShowingChanged(TMsgRecord &Message) {
  if (!Showing()) {
    // Hiding the form hides its window.
    inherited::Dispatch(Message);
    return;
  }
  FFormState |= fsShowing;
  // Centred on the primary screen. For example, a screen 1920 wide and a form 500 wide give a left
  // edge of 710.
  SetBounds((::GetSystemMetrics(SM_CXSCREEN) - Width()) / 2, (::GetSystemMetrics(SM_CYSCREEN) - Height()) / 2, Width(),
            Height());
  ::ShowWindow(FHandle, SW_SHOWNORMAL);
  FFormState &= ~fsShowing;
}
