#pragma once
// Components: objects with an owner that destroys them, a name, a tag, and removal notices so
// that links between components never dangle.
#include <string>
#include <vector>

#include "platform/ui/Types.h"

enum TOperation { opInsert, opRemove };

enum : unsigned { csLoading = 1, csReading = 2, csWriting = 4, csDestroying = 8, csDesigning = 16 };
using TComponentState = unsigned;

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return FOwner; }
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int index) const { return FComponents[index]; }

  // Adds or removes an owned component; its other owned components hear of it (Notification).
  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);
  // Destroys the owned components, last created first.
  void DestroyComponents();
  // Destroys this component: BeforeDestruction while the whole object still exists, then delete.
  // Use it (or the owner) rather than a plain delete for forms and windowed controls.
  void Free();

  // Asks this component to hear of other's destruction although other is not a sibling.
  void FreeNotification(TComponent* other);
  void RemoveFreeNotification(TComponent* other);

  TComponentState ComponentState() const { return FComponentState; }
  // Marks the building of a design: csLoading until Loaded() runs.
  void BeginLoading();
  virtual void Loaded();

  std::string Name;
  int Tag = 0;

 protected:
  // Runs just before destruction with every virtual of the derived class still in place
  // (forms raise OnDestroy here, windowed controls release their window resources).
  virtual void BeforeDestruction() {}
  // Another component is being inserted (opInsert) or removed (opRemove): clear links to it.
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  TComponentState FComponentState = 0;

 private:
  void NotifyAll(TComponent* component, TOperation operation);

  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FFreeNotifies;  // components to tell when this one goes
};
