/*
 * Picks bevel and disabled-text colours by matching the face value exactly, without resolving
 * system colours first.
 */
#include "controls/sliding/BevelColors.h"

TBevelColors BevelColorsFor(TColor face) {
  switch (face) {
    case clBtnFace: return {clBtnHighlight, clBtnShadow, clBtnShadow};
    // Black has no darker shade for a shadow, so both edges are white; a white face likewise gets
    // two black edges.
    case clBlack: return {clWhite, clWhite, clGray};
    case clMaroon: return {clRed, clBlack, clGray};
    case clGreen: return {clLime, clBlack, clGray};
    case clOlive: return {clYellow, clBlack, clGray};
    case clNavy: return {clBlue, clBlack, clGray};
    case clPurple: return {clFuchsia, clBlack, clGray};
    case clTeal: return {clAqua, clNavy, clSilver};
    case clGray: return {clSilver, clBlack, clSilver};
    case clSilver: return {clWhite, clBlack, clGray};
    case clRed: return {clWhite, clMaroon, clSilver};
    case clLime: return {clWhite, clGreen, clSilver};
    case clYellow: return {clWhite, clOlive, clSilver};
    case clBlue: return {clAqua, clNavy, clSilver};
    case clFuchsia: return {clWhite, clPurple, clSilver};
    case clAqua: return {clWhite, clTeal, clSilver};
    case clWhite: return {clBlack, clBlack, clSilver};
    // Here the highlight is the dark colour and the shadow the light one, the reverse of a face
    // such as clSilver.
    default: return {clBlack, clWhite, clGray};
  }
}
