// Aligned children take the parent's edges in design order and the client-aligned one the rest;
// anchored children keep their distances to the right and bottom edges when the parent resizes.
#include <gtest/gtest.h>

#include "platform/ui/PaintBox.h"
#include "platform/ui/Panel.h"
#include "tests/support/HeadlessUi.h"

namespace {

class LayoutTest : public HeadlessUiTest {};

TPanel* MakePanel(TForm* form, TWinControl* parent, TAlign align, TRect bounds) {
  auto* p = new TPanel(form);
  p->SetParent(parent);
  p->SetBoundsRect(bounds);
  p->SetAlign(align);
  return p;
}

TEST_F(LayoutTest, EdgesInDesignOrderAndClientTakesTheRest) {
  // The main window's arrangement: two top strips, a bottom strip, left and right columns.
  auto* form = new TForm(Application);
  form->SetBounds(0, 0, 792, 598);
  auto* cap = MakePanel(form, form, alTop, Bounds(0, 0, 792, 26));
  auto* top = MakePanel(form, form, alTop, Bounds(0, 26, 792, 58));
  auto* left = MakePanel(form, form, alLeft, Bounds(0, 84, 58, 504));
  auto* area = new TPaintBox(form);
  area->SetParent(form);
  area->SetAlign(alClient);
  auto* right = MakePanel(form, form, alRight, Bounds(687, 84, 105, 504));
  auto* bottom = MakePanel(form, form, alBottom, Bounds(0, 588, 792, 10));

  struct Case {
    TControl* control;
    TRect at792x598;
    TRect at1024x768;
  } cases[] = {
      {cap, Bounds(0, 0, 792, 26), Bounds(0, 0, 1024, 26)},
      {top, Bounds(0, 26, 792, 58), Bounds(0, 26, 1024, 58)},
      {left, Bounds(0, 84, 58, 504), Bounds(0, 84, 58, 674)},
      {area, Bounds(58, 84, 629, 504), Bounds(58, 84, 861, 674)},
      {right, Bounds(687, 84, 105, 504), Bounds(919, 84, 105, 674)},
      {bottom, Bounds(0, 588, 792, 10), Bounds(0, 758, 1024, 10)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.control->BoundsRect(), c.at792x598);
  form->SetBounds(0, 0, 1024, 768);
  for (const Case& c : cases) EXPECT_EQ(c.control->BoundsRect(), c.at1024x768);
  // A hidden edge gives its room to the others.
  cap->Hide();
  EXPECT_EQ(top->BoundsRect(), Bounds(0, 0, 1024, 58));
  EXPECT_EQ(area->BoundsRect(), Bounds(58, 58, 861, 700));
}

TEST_F(LayoutTest, AnchorsKeepDistancesToTheEdgesOnResize) {
  auto* form = new TForm(Application);
  form->SetBounds(0, 0, 400, 300);
  struct Case {
    TAnchors anchors;
    TRect after;  // placed at 300,200 80x40; form grows by 100 x 50
  } cases[] = {
      {akLeft | akTop, Bounds(300, 200, 80, 40)},
      {akTop | akRight, Bounds(400, 200, 80, 40)},
      {akLeft | akBottom, Bounds(300, 250, 80, 40)},
      {akLeft | akTop | akRight | akBottom, Bounds(300, 200, 180, 90)},
  };
  std::vector<TPanel*> panels;
  for (const Case& c : cases) {
    auto* p = MakePanel(form, form, alNone, Bounds(300, 200, 80, 40));
    p->SetAnchors(c.anchors);
    panels.push_back(p);
  }
  form->SetBounds(0, 0, 500, 350);
  for (std::size_t i = 0; i < panels.size(); ++i) EXPECT_EQ(panels[i]->BoundsRect(), cases[i].after) << i;
  // Back to the design size: back to the design places, with no drift.
  form->SetBounds(0, 0, 400, 300);
  for (TPanel* p : panels) EXPECT_EQ(p->BoundsRect(), Bounds(300, 200, 80, 40));
}

TEST_F(LayoutTest, AnchoredChildOfAnAlignedPanelFollowsTheWindow) {
  // A right-anchored label on a top strip moves with the window's right edge when maximised.
  auto* form = new TForm(Application);
  form->SetBounds(0, 0, 792, 598);
  form->WindowState = wsMaximized;
  auto* cap = MakePanel(form, form, alTop, Bounds(0, 0, 792, 26));
  auto* hint = MakePanel(form, cap, alNone, Bounds(692, 5, 92, 15));
  hint->SetAnchors(akTop | akRight);
  form->Show();
  EXPECT_EQ(form->Width(), 800);
  EXPECT_EQ(cap->Width(), 800);
  EXPECT_EQ(hint->BoundsRect(), Bounds(700, 5, 92, 15));
}

TEST_F(LayoutTest, PanelBordersNarrowTheAreaOfAlignedChildren) {
  auto* form = new TForm(Application);
  auto* panel = MakePanel(form, form, alNone, Bounds(0, 0, 100, 80));
  panel->SetBevelOuter(bvRaised);
  panel->SetBevelInner(bvLowered);
  panel->SetBevelWidth(2);
  panel->SetBorderWidth(3);
  auto* inner = MakePanel(form, panel, alClient, Bounds(0, 0, 10, 10));
  EXPECT_EQ(inner->BoundsRect(), Rect(7, 7, 93, 73));
}

}  // namespace
