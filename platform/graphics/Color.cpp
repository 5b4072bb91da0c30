#include "platform/graphics/Color.h"

#include <array>

namespace {

// The fixed system colour scheme: the classic light-grey three-dimensional look.
constexpr std::array<TColor, 25> kSystemColors = {
    0xC0C0C0,  // clScrollBar
    0x808000,  // clBackground (teal desktop)
    0x800000,  // clActiveCaption
    0x808080,  // clInactiveCaption
    0xC0C0C0,  // clMenu
    0xFFFFFF,  // clWindow
    0x000000,  // clWindowFrame
    0x000000,  // clMenuText
    0x000000,  // clWindowText
    0xFFFFFF,  // clCaptionText
    0xC0C0C0,  // clActiveBorder
    0xC0C0C0,  // clInactiveBorder
    0x808080,  // clAppWorkSpace
    0x800000,  // clHighlight (navy)
    0xFFFFFF,  // clHighlightText
    0xC0C0C0,  // clBtnFace
    0x808080,  // clBtnShadow
    0x808080,  // clGrayText
    0x000000,  // clBtnText
    0xC0C0C0,  // clInactiveCaptionText
    0xFFFFFF,  // clBtnHighlight
    0x404040,  // cl3DDkShadow
    0xDFDFDF,  // cl3DLight
    0x000000,  // clInfoText
    0xE1FFFF,  // clInfoBk (pale yellow)
};

}  // namespace

TColor ColorToRGB(TColor color) {
  if (IsSystemColor(color)) {
    const TColor index = color & 0xFFu;
    return index < kSystemColors.size() ? kSystemColors[index] : clBlack;
  }
  return color & 0x00FFFFFFu;
}
