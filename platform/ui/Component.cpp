#include "platform/ui/Component.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) {
  // Components made while their owner builds its design are part of that design.
  if (AOwner && (AOwner->FComponentState & csLoading)) FComponentState |= csLoading;
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  FComponentState |= csDestroying;
  // Everyone who asked to be told hears of this component's end, then forgets it.
  std::vector<TComponent*> listeners;
  listeners.swap(FFreeNotifies);
  for (TComponent* c : listeners) {
    c->RemoveFreeNotification(this);
    c->Notification(this, opRemove);
  }
  DestroyComponents();
  if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::NotifyAll(TComponent* component, TOperation operation) {
  // A copy: a notified component may remove or destroy others.
  std::vector<TComponent*> siblings = FComponents;
  for (TComponent* c : siblings)
    if (c != component && std::find(FComponents.begin(), FComponents.end(), c) != FComponents.end())
      c->Notification(component, operation);
  Notification(component, operation);
}

void TComponent::InsertComponent(TComponent* component) {
  if (component->FOwner) component->FOwner->RemoveComponent(component);
  FComponents.push_back(component);
  component->FOwner = this;
  NotifyAll(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  auto it = std::find(FComponents.begin(), FComponents.end(), component);
  if (it == FComponents.end()) return;
  FComponents.erase(it);
  component->FOwner = nullptr;
  NotifyAll(component, opRemove);
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) FComponents.back()->Free();
}

void TComponent::Free() {
  if (!(FComponentState & csDestroying)) {
    FComponentState |= csDestroying;
    BeforeDestruction();
  }
  delete this;
}

void TComponent::FreeNotification(TComponent* other) {
  if (!other || other == this) return;
  auto add = [](std::vector<TComponent*>& list, TComponent* c) {
    if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
  };
  // Both ways, so whichever goes first tells the other.
  add(other->FFreeNotifies, this);
  add(FFreeNotifies, other);
}

void TComponent::RemoveFreeNotification(TComponent* other) { std::erase(FFreeNotifies, other); }

void TComponent::BeginLoading() { FComponentState |= csLoading; }

void TComponent::Loaded() { FComponentState &= ~csLoading; }

void TComponent::Notification(TComponent*, TOperation) {}
