/*
 * Checks that a string holder starts empty and copies assigned lines into the one list it keeps,
 * so later changes to the source stay out and references to that list stay valid.
 */
#include "pictures/Stringhl.h"

#include <gtest/gtest.h>

TEST(StringHolder, StartsEmptyAndKeepsItsOwnCopyOfAssignedLines) {
  TComponent owner(nullptr);
  auto* holder = new TStringHolder(&owner);
  EXPECT_EQ(holder->Strings().Count(), 0);

  TStringList source;
  source.Add("A.BMP");
  source.Add("B.BMP");
  const TStringList* own = &holder->Strings();
  holder->SetStrings(source);
  source.Add("C.BMP");
  source[0] = "changed";

  EXPECT_EQ(&holder->Strings(), own);
  ASSERT_EQ(holder->Strings().Count(), 2);
  EXPECT_EQ(holder->Strings()[0], "A.BMP");
  holder->Strings().Delete(0);
  EXPECT_EQ(holder->Strings()[0], "B.BMP");
}
