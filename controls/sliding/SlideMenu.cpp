// The slide menu's creation, settings, items and links.
#include "controls/sliding/SlideMenu.h"

TSlideMenu::TSlideMenu(TComponent* AOwner) : TSlideButtonBar(AOwner), FItems(Hints()) {
  SetBounds(Left(), Top(), 120, 24);
  // A first picture two lines high; the first paint builds the real one.
  BuildMenuImage();
  FImageValid = false;
}

TSlideMenu::~TSlideMenu() {
  // No tick may reach the menu while its items go.
  EndTimer();
}

void TSlideMenu::SetImageList(TCustomImageList* Value) {
  if (FImageList && FImageList != Value) RemoveFreeNotification(FImageList);
  FImageList = Value;
  // The list may belong to another owner: hear of its end whoever frees it.
  if (Value) FreeNotification(Value);
  LookChanged();
}

void TSlideMenu::SetTextTransparent(bool Value) {
  if (Value == FTextTransparent) return;
  FTextTransparent = Value;
  LookChanged();
}

void TSlideMenu::SetPatternHolder(TPatternHolder* Value) {
  if (FPatternHolder && FPatternHolder != Value) RemoveFreeNotification(FPatternHolder);
  FPatternHolder = Value;
  if (Value) {
    FreeNotification(Value);
    Value->BuildScreenPattern(false);
  }
  LookChanged();
}

void TSlideMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TSlideButtonBar::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FPatternHolder) FPatternHolder = nullptr;
  if (AComponent == FImageList) {
    FImageList = nullptr;
    LookChanged();
  }
}

void TSlideMenu::CreateWnd() {
  TSlideButtonBar::CreateWnd();
  FClosedHeight = Height();
}

void TSlideMenu::SetItems(const TStringList& Lines) {
  FItems.SetItems(Lines);
  LookChanged();
}

void TSlideMenu::UpdateItems() { LookChanged(); }

void TSlideMenu::SetActive(bool Value) {
  TSlideButtonBar::SetActive(Value);
  if (FItems.Count() == 0) return;
  FItems.Item(0).Enabled = Value;
  LookChanged();
}
