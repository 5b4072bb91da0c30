// The three-dimensional label: where its copies land and in which order, the disabled look, the
// range of Displacement, and measuring that sees only the plain caption.
#include <gtest/gtest.h>

#include <vector>

#include "controls/decor/Label3D.h"
#include "tests/decor/DecorFixture.h"

namespace {

// Counts the text drawing passes, to tell whether a setter drew.
class TCountingLabel : public TLabel3D {
 public:
  using TLabel3D::TLabel3D;
  int Draws = 0;

 protected:
  void DoDrawText(TRect& rect, unsigned flags) override {
    if (!(flags & DT_CALCRECT)) ++Draws;
    TLabel3D::DoDrawText(rect, flags);
  }
};

// Where a label shows ink: pixels of its area that are not the background.
struct TInk {
  int Width = 0, Height = 0;
  std::vector<TColor> Pixels;
  TColor At(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return clNone;
    return Pixels[static_cast<std::size_t>(y) * Width + x];
  }
};

constexpr TColor Background = clAqua;  // none of the copies' colours

}  // namespace

class Label3DTest : public TDecorTest {
 protected:
  static constexpr int LabelWidth = 140, LabelHeight = 80;

  TFont BigFont(TColor color) const {
    TFont font;
    font.Height = -48;
    font.Style = fsBold;
    font.Color = color;
    return font;
  }

  // A label showing "Hg" centred in a fixed area of white, away from its edges.
  template <class L = TLabel3D>
  L* MakeLabel(int left, int top, TColor textColor) {
    auto* label = new L(Form);
    label->SetParent(Form);
    label->SetAutoSize(false);
    label->SetBounds(left, top, LabelWidth, LabelHeight);
    label->SetColor(Background);
    label->SetAlignment(taCenter);
    label->SetLayout(tlCenter);
    label->SetFont(BigFont(textColor));
    label->SetCaption("Hg");
    return label;
  }

  TInk Read(const TControl* control) const {
    TInk ink{control->Width(), control->Height(), {}};
    for (int y = 0; y < ink.Height; ++y)
      for (int x = 0; x < ink.Width; ++x) ink.Pixels.push_back(PixelOf(control, x, y));
    return ink;
  }

  // The caption alone, as a plain label with neither copy draws it.
  TInk PlainCaption(TColor textColor) {
    TLabel3D* plain = MakeLabel(0, 0, textColor);
    plain->SetFontHighLight(clNone);
    plain->SetFontShadow(clNone);
    Paint();
    TInk ink = Read(plain);
    plain->Free();
    return ink;
  }

  // What a label with copies in highlight (moved by -d) and shadow (moved by +d) must show at
  // (x, y), built from the plain caption: the caption covers the shadow, the shadow covers the
  // highlight. Text edges are smoothed, so only points where each copy either fully covers or
  // misses are decided; elsewhere the answer is clNone (not checked).
  static TColor Expected(const TInk& caption, int x, int y, int d, TColor highlight, TColor shadow, TColor text) {
    auto state = [&](int px, int py, bool present) {
      if (!present) return 0;  // the copy is left out
      const TColor c = caption.At(px, py);
      return c == text ? 2 : c == Background || c == clNone ? 0 : 1;  // full, none, edge
    };
    const int main = state(x, y, true), low = state(x - d, y - d, shadow != clNone),
              high = state(x + d, y + d, highlight != clNone);
    if (main == 2) return ColorToRGB(text);
    if (main == 1) return clNone;
    if (low == 2) return ColorToRGB(shadow);
    if (low == 1) return clNone;
    if (high == 2) return ColorToRGB(highlight);
    if (high == 1) return clNone;
    return Background;
  }

  // Compares a label's pixels with Expected; counts the points decided and those wrong.
  struct TTally {
    int Checked = 0, Wrong = 0;
  };
  static TTally Compare(const TInk& shown, const TInk& caption, int d, TColor highlight, TColor shadow, TColor text) {
    TTally t;
    for (int y = 0; y < shown.Height; ++y)
      for (int x = 0; x < shown.Width; ++x) {
        const TColor e = Expected(caption, x, y, d, highlight, shadow, text);
        if (e == clNone) continue;
        ++t.Checked;
        t.Wrong += shown.At(x, y) != e;
      }
    return t;
  }
};

TEST_F(Label3DTest, CopiesLieUpLeftAndDownRightUnderTheCaptionInTheirOrder) {
  struct TCase {
    TColor HighLight, Shadow;
    int Displacement;
  };
  const TCase cases[] = {
      {clRed, clBlue, 2},                // both copies, overlapping each other and the caption
      {clNone, clBlack, 1},              // the title: only a shadow
      {cl3DDkShadow, clWhite, 1},        // the splash letters (white shadow on white: invisible)
      {clRed, clNone, 3},                // only a highlight
      {clRed, clBlue, 0},                // all in one place: only the caption shows
      {clBtnHighlight, clBtnShadow, 1},  // a new label's colours
  };
  const TColor text = clLime;
  const TInk caption = PlainCaption(text);
  int captionInk = 0;
  for (TColor c : caption.Pixels) captionInk += c == text;
  ASSERT_GT(captionInk, 200);

  for (const TCase& c : cases) {
    TLabel3D* label = MakeLabel(0, 0, text);
    label->SetFontHighLight(c.HighLight);
    label->SetFontShadow(c.Shadow);
    label->SetDisplacement(c.Displacement);
    Paint();
    const TTally t = Compare(Read(label), caption, c.Displacement, c.HighLight, c.Shadow, text);
    EXPECT_GT(t.Checked, LabelWidth * LabelHeight * 3 / 4);
    EXPECT_EQ(t.Wrong, 0) << std::hex << c.HighLight << " " << c.Shadow << " d=" << c.Displacement;
    label->Free();
  }
}

TEST_F(Label3DTest, DisabledLabelShowsTheToolkitsDisabledLookWhateverItsColours) {
  const TInk caption = PlainCaption(clLime);
  TLabel3D* label = MakeLabel(0, 0, clLime);
  label->SetFontHighLight(clRed);
  label->SetFontShadow(clBlue);
  label->SetDisplacement(4);
  label->SetEnabled(false);
  Paint();
  // Shadow-coloured text in place over a highlight-coloured copy one pixel down and right: the
  // caption's shape with the text in clBtnShadow and a "shadow" copy in clBtnHighlight.
  TInk recoloured = caption;
  for (TColor& c : recoloured.Pixels)
    if (c == clLime) c = ColorToRGB(clBtnShadow);
  const TTally t = Compare(Read(label), recoloured, 1, clNone, clBtnHighlight, ColorToRGB(clBtnShadow));
  EXPECT_GT(t.Checked, LabelWidth * LabelHeight * 3 / 4);
  EXPECT_EQ(t.Wrong, 0);
}

TEST_F(Label3DTest, DisplacementOutsideZeroToTenIsIgnoredAndDrawsNothing) {
  auto* label = MakeLabel<TCountingLabel>(0, 0, clBlack);
  Paint();
  EXPECT_EQ(label->Displacement(), 1);
  struct TCase {
    int Value, Stored;
    bool Draws;
  };
  const TCase cases[] = {{11, 1, false}, {-1, 1, false}, {1, 1, false}, {10, 10, true}, {0, 0, true}, {100, 0, false}};
  for (const TCase& c : cases) {
    label->Draws = 0;
    label->SetDisplacement(c.Value);
    EXPECT_EQ(label->Displacement(), c.Stored) << c.Value;
    EXPECT_EQ(label->Draws > 0, c.Draws) << c.Value;
  }
}

TEST_F(Label3DTest, ColourSettersDrawAtOnceOnlyWhenTheColourChanges) {
  auto* label = MakeLabel<TCountingLabel>(0, 0, clBlack);
  EXPECT_EQ(label->FontHighLight(), clBtnHighlight);
  EXPECT_EQ(label->FontShadow(), clBtnShadow);
  Paint();

  label->Draws = 0;
  label->SetFontShadow(clBtnShadow);
  label->SetFontHighLight(clBtnHighlight);
  EXPECT_EQ(label->Draws, 0);

  label->SetFontShadow(clRed);
  EXPECT_EQ(label->Draws, 1);
  label->SetFontHighLight(clNone);
  EXPECT_EQ(label->Draws, 2);
  // Drawn straight away, before any repaint of the form.
  int red = 0;
  const TInk shown = Read(label);
  for (TColor c : shown.Pixels) red += c == clRed;
  EXPECT_GT(red, 0);
}

TEST_F(Label3DTest, AutoSizeTakesThePlainCaptionsSize) {
  // Whatever the displacement, a 3-D label measures as an ordinary label with the same caption:
  // an accelerator "&" takes no room unless ShowAccelChar is off, and an empty caption still
  // measures one line.
  struct TCase {
    const char* Caption;
    bool ShowAccelChar;
  };
  const TCase cases[] = {{"Tiko", true}, {"&Tiko", true}, {"&Tiko", false}, {"", true}, {"&", true}, {"a\tb", true}};
  for (const TCase& c : cases) {
    auto* plain = new TLabel(Form);
    plain->SetParent(Form);
    plain->SetShowAccelChar(c.ShowAccelChar);
    plain->SetFont(BigFont(clBlack));
    plain->SetCaption(c.Caption);
    ASSERT_GT(plain->Height(), 30) << c.Caption;
    for (int d : {0, 3, 10}) {
      auto* label = new TLabel3D(Form);
      label->SetParent(Form);
      label->SetDisplacement(d);
      label->SetShowAccelChar(c.ShowAccelChar);
      label->SetFont(BigFont(clBlack));
      label->SetCaption(c.Caption);
      EXPECT_EQ(label->Width(), plain->Width()) << c.Caption << " " << c.ShowAccelChar << " d=" << d;
      EXPECT_EQ(label->Height(), plain->Height()) << c.Caption << " " << c.ShowAccelChar << " d=" << d;
      label->Free();
    }
    plain->Free();
  }
  TCanvas measure(nullptr);
  measure.Font = BigFont(clBlack);
  auto* label = new TLabel3D(Form);
  label->SetParent(Form);
  label->SetFont(BigFont(clBlack));
  label->SetCaption("&Tiko");
  EXPECT_EQ(label->Width(), measure.TextWidth("Tiko"));
  label->SetShowAccelChar(false);
  label->SetCaption("&Tiko ");
  EXPECT_EQ(label->Width(), measure.TextWidth("&Tiko "));
}

TEST_F(Label3DTest, BottomLayoutPutsTheCaptionOnTheBottomEdgeAndCutsTheShadowOff) {
  // The caption of a bottom-aligned 3-D label lies where a plain bottom-aligned label puts it.
  auto makeBottom = [&](TColor shadow) {
    TLabel3D* label = MakeLabel(0, 0, clBlack);
    label->SetLayout(tlBottom);
    label->SetFontHighLight(clNone);
    label->SetFontShadow(shadow);
    label->SetDisplacement(3);
    label->SetCaption("Hg_");
    return label;
  };
  TLabel3D* plain = makeBottom(clNone);
  Paint();
  const TInk caption = Read(plain);
  plain->Free();
  TLabel3D* label = makeBottom(clRed);
  Paint();
  const TInk shown = Read(label);

  int wrong = 0, lowestCaptionRow = -1;
  for (int y = 0; y < LabelHeight; ++y)
    for (int x = 0; x < LabelWidth; ++x) {
      const bool ink = caption.At(x, y) == clBlack;
      if (ink) lowestCaptionRow = y;
      wrong += ink != (shown.At(x, y) == clBlack);
    }
  EXPECT_EQ(wrong, 0);
  // The underscore reaches (near) the bottom edge; the shadow below it is cut off there.
  EXPECT_GE(lowestCaptionRow, LabelHeight - 4);
  int shadowInLastRows = 0;
  for (int x = 0; x < LabelWidth; ++x) shadowInLastRows += shown.At(x, LabelHeight - 1) == clRed;
  EXPECT_GT(shadowInLastRows, 0);
}
