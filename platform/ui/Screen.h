#pragma once
// The screen: its size, the cursor table and the cursor shown over every window of the program.
#include <map>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/ui/Types.h"

class TForm;

class TScreen {
 public:
  int Width() const;
  int Height() const;

  // Registers a cursor handle (from CreateCursor) under a number for any control's Cursor.
  void SetCursors(int index, TCursorHandle handle);
  // The handle of a number: registered, predefined, or the default arrow when unknown.
  TCursorHandle Cursors(int index) const;
  // Makes a cursor from a 32 x 32 two-colour picture; it is destroyed with the screen.
  TCursorHandle CreateCursor(const TCursorImage& image);

  // crDefault lets each control's cursor show; anything else shows over every window.
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor value);

  TForm* ActiveForm() const { return FActiveForm; }
  int FormCount() const;
  TForm* Forms(int index) const;

  // Drops every registered and created cursor (the backend is going away).
  void Reset();

 private:
  friend class TApplication;
  std::map<int, TCursorHandle> FCursors;
  std::vector<TCursorHandle> FCreated;
  TCursor FCursor = crDefault;
  TForm* FActiveForm = nullptr;
};

extern TScreen* Screen;
