// The drop-down list over the native "COMBOBOX" class, and its items.
#include "toolkit/Forms.h"
#include "toolkit/StdCtrls.h"

// The item list publishes no properties.
LV_PUBLISH(TComboBoxStrings) { return {}; }

int32_t TComboBoxStrings::Count() {
  // While the combo box was never filled, this answers 0 without asking its window.
  if (FComboBox->NeverFilled()) return 0;
  return static_cast<int32_t>(::SendMessageW(FComboBox->Handle(), CB_GETCOUNT, 0, 0));
}

// Read from the window, so the items can be kept over a re-creation.
AnsiString TComboBoxStrings::Get(int32_t Index) {
  const HWND window = FComboBox->Handle();
  // CB_GETLBTEXTLEN gives CB_ERR (-1) for an index out of range, so an empty string comes back.
  // The buffer has one extra character for the terminator. For example, "Deutsch" has length 7, a
  // buffer of 8, and 7 copied characters kept.
  const LRESULT length = ::SendMessageW(window, CB_GETLBTEXTLEN, Index, 0);
  if (length <= 0) return {};
  WideString text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT copied = ::SendMessageW(window, CB_GETLBTEXT, Index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return UTF8Encode(text);
}

// The item data holds the object pointer stored by PutObject.
TObject *TComboBoxStrings::Objects(int32_t Index) {
  return reinterpret_cast<TObject *>(::SendMessageW(FComboBox->Handle(), CB_GETITEMDATA, Index, 0));
}

void TComboBoxStrings::PutObject(int32_t Index, TObject *AObject) {
  ::SendMessageW(FComboBox->Handle(), CB_SETITEMDATA, Index, reinterpret_cast<LPARAM>(AObject));
}

int32_t TComboBoxStrings::Add(const AnsiString &S) {
  const WideString text = UTF8Decode(S);
  // The style has no CBS_SORT, so the new item goes last. Its index comes back from CB_ADDSTRING.
  return static_cast<int32_t>(::SendMessageW(FComboBox->Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

LV_PUBLISH(TComboBox) {
  static const TPropInfo properties[] = {
      Property<&TComboBox::OnChange>("OnChange"),
  };
  return {.Properties = properties};
}

TComboBox::TComboBox(TComponent *AOwner)
    : TWinControl(AOwner),
      FItems(std::make_unique<TComboBoxStrings>(this)),
      FCanvas(std::make_unique<TControlCanvas>()) {
  ControlStyle = ctlMouseCapture | ctlKeepHeight;
  // The height is fixed at 25 pixels whatever the description says. ctlKeepHeight goes with it.
  SetBounds(Left(), Top(), Width(), 25);
  SetTabStop(true);
  SetParentColor(false);
  FCanvas->SetControl(this);
}

int32_t TComboBox::ItemIndex() {
  if (NeverFilled()) return -1;
  // CB_GETCURSEL answers CB_ERR (-1) when nothing is selected, so -1 means no selection in both
  // branches.
  return static_cast<int32_t>(::SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
}

void TComboBox::SetItemIndex(int32_t value) { ::SendMessageW(Handle(), CB_SETCURSEL, value, 0); }

bool TComboBox::DroppedDown() { return ::SendMessageW(Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0; }

void TComboBox::SetDroppedDown(bool value) { ::SendMessageW(Handle(), CB_SHOWDROPDOWN, value, 0); }

void TComboBox::CreateParams(TCreateParams &Params) {
  inherited::CreateParams(Params);
  CreateSubClass(Params, L"COMBOBOX");
  // CBS_DROPDOWNLIST makes the box a pick list with no editable text. CBS_HASSTRINGS keeps the
  // texts that Get reads back.
  Params.Style |= CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | CBS_HASSTRINGS | WS_VSCROLL;
  Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TComboBox::CreateWnd() {
  inherited::CreateWnd();
  // Items saved by DestroyWnd are put back into the new window and then dropped. With nothing
  // saved, the new window starts empty.
  if (FSavedItems == nullptr || !HandleAllocated()) return;
  FItems->Assign(FSavedItems.get());
  FSavedItems.reset();
}

void TComboBox::DestroyWnd() {
  // The items live only in the window, so they are copied out before it goes. An empty list saves
  // nothing.
  if (FItems->Count() > 0) {
    FSavedItems = std::make_unique<TStoredStrings>();
    FSavedItems->Assign(FItems.get());
  }
  inherited::DestroyWnd();
}

void TComboBox::Change() {
  // The parent is told first through TKM_CHANGED, then OnChange runs.
  Perform(TKM_CHANGED, 0, ToParam(this));
  if (OnChange) OnChange(this);
}

// The list part asks the combo box itself for its colours.
void TComboBox::WndProc(TMsgRecord &Message) {
  // The range from WM_CTLCOLORMSGBOX to WM_CTLCOLORSTATIC covers every colour request.
  if (Message.Msg >= WM_CTLCOLORMSGBOX && Message.Msg <= WM_CTLCOLORSTATIC) {
    Message.Result = CtlColorAnswer(FromParam<HDC>(Message.WParam));
    return;
  }
  inherited::WndProc(Message);
}

void TComboBox::Dispatch(TMsgRecord &Message) {
  switch (Message.Msg) {
    case WM_CREATE:
      inherited::Dispatch(Message);
      ::SetWindowTextW(FHandle, UTF8Decode(FText).c_str());
      break;
    case WM_GETDLGCODE:
      // An open list takes Enter and Escape itself.
      inherited::Dispatch(Message);
      if (DroppedDown()) Message.Result |= DLGC_WANTALLKEYS;
      break;
    case TKM_CANCELMODE:
      // The list is closed on a cancel-mode request, unless this combo box sent it itself.
      if (Message.LParam != ToParam(this) && HandleAllocated()) ::SendMessageW(FHandle, CB_SHOWDROPDOWN, 0, 0);
      break;
    case WM_LBUTTONDOWN: {
      inherited::Dispatch(Message);
      // The press must not keep the mouse when the form gave the focus to
      // another control.
      TForm *form = GetParentForm(this);
      if (::GetCapture() == FHandle && form != nullptr && form->ActiveControl() != this) ::ReleaseCapture();
      break;
    }
    case TKN_COMMAND:
      TKNCommand(Message);
      break;
    default:
      inherited::Dispatch(Message);
  }
}

void TComboBox::TKNCommand(TMsgRecord &Message) {
  switch (HiWord(Message.WParam)) {
    case CBN_SELCHANGE:
      // A new selection counts both as a click and as a change.
      Click();
      Change();
      break;
    case CBN_SETFOCUS:
      FHasFocus = true;
      // A focus change in either direction marks a pending drop. CBN_DROPDOWN clears the mark
      // before sizing the list, so a mark found again afterwards means the focus moved meanwhile.
      FDropPending = true;
      break;
    case CBN_KILLFOCUS:
      FHasFocus = false;
      FDropPending = true;
      break;
    case CBN_DROPDOWN:
      FDropPending = false;
      AdjustDropDown();
      // The focus moved while the list was being sized: it must not stay
      // open.
      if (FDropPending) ::PostMessageW(FHandle, WM_CANCELMODE, 0, 0);
      // A list that opened without the focus is closed again at once.
      if (!FHasFocus) ::PostMessageW(FHandle, CB_SHOWDROPDOWN, 0, 0);
      break;
    default:
      inherited::Dispatch(Message);
  }
}

// Tall enough for every item.
void TComboBox::AdjustDropDown() {
  // For example, 4 items of 16 pixels in a box 25 high give 64 + 25 + 2 = 91 pixels. Hiding and
  // showing the window without redrawing applies the new size to the open list.
  const int32_t itemHeight = static_cast<int32_t>(::SendMessageW(Handle(), CB_GETITEMHEIGHT, 0, 0));
  ::SetWindowPos(FHandle, nullptr, 0, 0, Width(), itemHeight * FItems->Count() + Height() + 2,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_HIDEWINDOW);
  ::SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_SHOWWINDOW);
}
