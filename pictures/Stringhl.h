#pragma once
// A component that holds one list of strings, so that a form can carry named lists among its
// components.
#include "platform/system/StringList.h"
#include "platform/ui/Component.h"

class TStringHolder : public TComponent {
 public:
  explicit TStringHolder(TComponent* AOwner) : TComponent(AOwner) {}

  // The held list itself: callers add, delete, read and clear its lines in place.
  TStringList& Strings() { return FStrings; }
  const TStringList& Strings() const { return FStrings; }
  // Copies the lines of value; the holder keeps its own list.
  void SetStrings(const TStringList& value) { FStrings.Assign(value); }

 private:
  TStringList FStrings;
};
