#pragma once
// A non-visual component holding one pattern tile, optionally recoloured, and a screen-sized
// bitmap covered with copies of it. Pattern panels and slide menus paint their areas from that
// bitmap at their place in their form, so every control of a form shows its own part of one
// seamless texture anchored at the form's top-left corner.
#include <string>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Component.h"

class TControl;

class TPatternHolder : public TComponent {
 public:
  // Starts with the program's "PATTERN" tile, unrecoloured, and builds the screen pattern.
  explicit TPatternHolder(TComponent* AOwner);

  // False switches pattern drawing off for good: setting True again does not bring it back.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  // Drawing is off since Enabled was first set to False.
  bool PatternOff() const { return FPatternOff; }

  // The tile as supplied; setting it takes a copy and rebuilds the work tile and screen pattern.
  const TBitmap& Pattern() const { return FPattern; }
  void SetPattern(const TBitmap& Value);

  // Every pixel of the tile equal to SubstColor is painted in Color; clNone in either means the
  // tile is used as it is. SubstColor is compared as given, so a system colour never matches.
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TColor SubstColor() const { return FSubstColor; }
  void SetSubstColor(TColor Value);

  // Kept with the form's design; it has no effect.
  std::string PatternPath;

  // Rebuilds the work tile from Pattern with the colour substitution (nothing while disabled).
  void RecolourTile();
  // Rebuilds the screen pattern from the work tile; without Force only when it is not yet as
  // wide as the screen. The screen-sized bitmap is filled when it is first needed, so a form
  // that replaces the default tile while it is built pays for one screen pattern, not two.
  void BuildScreenPattern(bool Force);
  // Paints into Canvas, at Rect (canvas coordinates), the part of the screen pattern that lies
  // under Rect of Control, measured from the top-left corner of the form owning Control.
  void DrawPattern(const TControl* Control, TCanvas& Canvas, const TRect& Rect) const;

  const TBitmap& WorkTile() const { return FWorkTile; }
  const TBitmap& ScreenPattern() const;

 private:
  bool FEnabled = true;
  bool FPatternOff = false;
  TBitmap FPattern;
  TBitmap FWorkTile;
  // The screen pattern and, while it waits to be filled, the tile it is to be filled from
  // (empty once it is filled).
  mutable TBitmap FScreenPattern;
  mutable TBitmap FPendingTile;
  TColor FColor = clNone;
  TColor FSubstColor = clNone;
};
