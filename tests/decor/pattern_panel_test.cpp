// The pattern panel on a real form: one seamless texture anchored at the form's corner, bevels
// and border over it, the caption band, OnPaint, and the holder going away.
#include <gtest/gtest.h>

#include "controls/decor/PatternPanel.h"
#include "tests/decor/DecorFixture.h"

namespace {

TColor RGBOf(TColor c) { return ColorToRGB(c); }

}  // namespace

class PatternPanelTest : public TDecorTest {
 protected:
  void SetUp() override {
    TDecorTest::SetUp();
    Holder = new TPatternHolder(Form);
    Holder->SetSubstColor(clSilver);
    Holder->SetColor(clRed);  // red and gray: easy to tell from the white form and the bevels
  }

  // A panel showing nothing but pattern: no bevels, no caption.
  TPatternPanel* PlainPanel(TWinControl* parent, int left, int top, int width, int height) {
    auto* panel = new TPatternPanel(Form);
    panel->SetParent(parent);
    panel->SetBevelOuter(bvNone);
    panel->SetBounds(left, top, width, height);
    panel->SetPatternHolder(Holder);
    return panel;
  }

  // The texture a form shows at a point of its client area.
  TColor TextureAt(int formX, int formY) const {
    const TBitmap& tile = Holder->WorkTile();
    return tile.Canvas().Pixels(formX % tile.Width(), formY % tile.Height());
  }

  // Counts the pixels of a control's area (control coordinates) that differ from the texture.
  int TextureMismatches(const TControl* control, const TRect& area) const {
    const TPoint o = control->FormOrigin();
    int wrong = 0;
    for (int y = area.Top; y < area.Bottom; ++y)
      for (int x = area.Left; x < area.Right; ++x) wrong += FormPixel(o.X + x, o.Y + y) != TextureAt(o.X + x, o.Y + y);
    return wrong;
  }
  int TextureMismatches(const TControl* control) const { return TextureMismatches(control, control->ClientRect()); }

  TPatternHolder* Holder = nullptr;
};

TEST_F(PatternPanelTest, NestedAndAdjacentPanelsContinueOneTextureFromTheFormCorner) {
  // Outer holds Inner; Beside sits on the form right against Inner's right edge and below
  // Outer, so the texture must run on across both edges.
  TPatternPanel* outer = PlainPanel(Form, 20, 30, 200, 150);
  TPatternPanel* inner = PlainPanel(outer, 13, 17, 120, 90);
  TPatternPanel* beside = PlainPanel(Form, 20 + 13 + 120, 30 + 17, 91, 90);
  TPatternPanel* below = PlainPanel(Form, 20, 180, 200, 60);
  Paint();
  for (TControl* panel : {static_cast<TControl*>(outer), static_cast<TControl*>(inner), static_cast<TControl*>(beside),
                          static_cast<TControl*>(below)})
    EXPECT_EQ(TextureMismatches(panel), 0) << panel->Left() << "," << panel->Top();
  // Around the seams, read straight off the form: no column or row is repeated or skipped.
  int wrong = 0;
  for (int y = 40; y < 200; ++y)
    for (int x = 140; x < 170; ++x) wrong += FormPixel(x, y) != TextureAt(x, y);
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(FormPixel(10, 10), clWhite);  // the form itself has no pattern
}

TEST_F(PatternPanelTest, AMovedPanelShowsTheTextureOfItsNewPlace) {
  TPatternPanel* outer = PlainPanel(Form, 20, 30, 200, 150);
  TPatternPanel* inner = PlainPanel(outer, 10, 10, 80, 60);
  Paint();
  for (TPoint move : {TPoint{1, 0}, TPoint{0, 3}, TPoint{7, 5}}) {
    inner->SetBounds(inner->Left() + move.X, inner->Top() + move.Y, inner->Width(), inner->Height());
    Paint();
    EXPECT_EQ(TextureMismatches(inner), 0) << move.X << "," << move.Y;
  }
  // The form moving on the screen takes its texture with it.
  Form->SetBounds(Form->Left() + 5, Form->Top() + 9, Form->Width(), Form->Height());
  outer->Invalidate();
  Paint();
  EXPECT_EQ(TextureMismatches(outer), 0);
  EXPECT_EQ(TextureMismatches(inner), 0);
}

TEST_F(PatternPanelTest, ChooserPanelShowsRaisedBevelBorderOfPatternLoweredBevelAndPatternInside) {
  auto* panel = new TPatternPanel(Form);
  panel->SetParent(Form);
  panel->SetBounds(31, 45, 60, 50);
  panel->SetBevelInner(bvLowered);
  panel->SetBevelOuter(bvRaised);
  panel->SetBevelWidth(1);
  panel->SetBorderWidth(8);
  panel->SetPatternHolder(Holder);
  Paint();
  const TColor light = RGBOf(clBtnHighlight), dark = RGBOf(clBtnShadow);
  // Along the middle row and column, from the edge inwards: what each offset shows.
  struct TBand {
    int From, To;              // offsets from the leading edge, To exclusive
    TColor Leading, Trailing;  // expected at those offsets from the left/top and from the right/bottom
  };
  const TBand bands[] = {
      {0, 1, light, dark},   // outer bevel, raised
      {9, 10, dark, light},  // inner bevel, lowered
  };
  for (const TBand& b : bands)
    for (int i = b.From; i < b.To; ++i) {
      EXPECT_EQ(PixelOf(panel, i, 25), b.Leading) << "left " << i;
      EXPECT_EQ(PixelOf(panel, 30, i), b.Leading) << "top " << i;
      EXPECT_EQ(PixelOf(panel, 59 - i, 25), b.Trailing) << "right " << i;
      EXPECT_EQ(PixelOf(panel, 30, 49 - i), b.Trailing) << "bottom " << i;
    }
  // The 8-pixel border band and the inside show the texture.
  EXPECT_EQ(TextureMismatches(panel, Rect(1, 1, 59, 9)), 0);
  EXPECT_EQ(TextureMismatches(panel, Rect(1, 41, 59, 49)), 0);
  EXPECT_EQ(TextureMismatches(panel, Rect(1, 9, 9, 41)), 0);
  EXPECT_EQ(TextureMismatches(panel, Rect(51, 9, 59, 41)), 0);
  EXPECT_EQ(TextureMismatches(panel, Rect(10, 10, 50, 40)), 0);
}

TEST_F(PatternPanelTest, BorderWidthWithoutAnInnerBevelLeavesPatternUpToTheOuterBevel) {
  auto* panel = new TPatternPanel(Form);
  panel->SetParent(Form);
  panel->SetBounds(10, 10, 40, 40);
  panel->SetBevelOuter(bvLowered);
  panel->SetBevelWidth(2);
  panel->SetBorderWidth(5);
  panel->SetPatternHolder(Holder);
  Paint();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(PixelOf(panel, i, 20), RGBOf(clBtnShadow));
    EXPECT_EQ(PixelOf(panel, 39 - i, 20), RGBOf(clBtnHighlight));
  }
  EXPECT_EQ(TextureMismatches(panel, Rect(2, 2, 38, 38)), 0);
}

TEST_F(PatternPanelTest, CaptionIsCentredInABandAsHighAsTheLetterW) {
  // The caption's ink matches the same text drawn into the band at the panel's vertical middle,
  // for even and odd heights.
  for (int height : {40, 41, 57}) {
    auto* panel = new TPatternPanel(Form);
    panel->SetParent(Form);
    panel->SetBounds(10, 10, 120, height);
    panel->SetBevelOuter(bvNone);
    TFont font;
    font.Height = -20;
    font.Color = clBlue;
    panel->SetFont(font);
    panel->SetCaption("Wavy");
    panel->SetPatternHolder(Holder);
    Paint();

    TBitmap expected(120, height);
    TCanvas& c = expected.Canvas();
    c.Brush.Color = clWhite;
    c.FillRect(expected.BoundsRect());
    c.Font = font;
    const int band = c.TextHeight("W");
    TRect r = Rect(0, (height - band) / 2, 120, (height - band) / 2 + band);
    DrawText(c, "Wavy", r, DT_CENTER);
    int inkExpected = 0, wrong = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < 120; ++x) {
        const bool ink = c.Pixels(x, y) == clBlue;
        inkExpected += ink;
        wrong += ink != (PixelOf(panel, x, y) == clBlue);
      }
    EXPECT_GT(inkExpected, 50);
    EXPECT_EQ(wrong, 0) << "height " << height;
    panel->Free();
  }
}

TEST_F(PatternPanelTest, OnPaintComesLastWithThePanelsCanvasAlsoWithoutPattern) {
  auto* panel = PlainPanel(Form, 10, 10, 50, 50);
  int calls = 0;
  panel->OnPaint = [&](TObject* sender, TCanvas& canvas) {
    EXPECT_EQ(sender, panel);
    ++calls;
    canvas.SetPixels(4, 5, clLime);
  };
  Paint();
  EXPECT_GT(calls, 0);
  EXPECT_EQ(PixelOf(panel, 4, 5), clLime);
  EXPECT_EQ(TextureMismatches(panel, Rect(10, 10, 50, 50)), 0);

  calls = 0;
  panel->SetPatternHolder(nullptr);
  Paint();
  EXPECT_GT(calls, 0);
  EXPECT_EQ(PixelOf(panel, 4, 5), clLime);
}

TEST_F(PatternPanelTest, WithoutUsableHolderPanelsPaintAsOrdinaryPanels) {
  TPatternPanel* first = PlainPanel(Form, 10, 10, 50, 50);
  TPatternPanel* second = PlainPanel(Form, 70, 10, 50, 50);
  first->SetColor(clAqua);
  second->SetColor(clAqua);
  Paint();
  ASSERT_EQ(TextureMismatches(first), 0);

  // Switched off: stays off even when enabled again.
  Holder->SetEnabled(false);
  Holder->SetEnabled(true);
  first->Invalidate();
  Paint();
  EXPECT_EQ(PixelOf(first, 25, 25), clAqua);
  EXPECT_EQ(PixelOf(first, 0, 0), clAqua);

  // Removed: the panels forget it.
  auto* other = new TPatternHolder(Form);
  second->SetPatternHolder(other);
  Paint();
  ASSERT_EQ(PixelOf(second, 25, 25), other->WorkTile().Canvas().Pixels(70 + 25, 10 + 25));
  other->Free();
  EXPECT_EQ(second->PatternHolder(), nullptr);
  second->Invalidate();
  Paint();
  EXPECT_EQ(PixelOf(second, 25, 25), clAqua);
}
