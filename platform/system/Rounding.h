#pragma once
// Conversion from floating point to integer as the program's arithmetic expects it.

// The nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Values
// beyond the int range give INT_MIN or INT_MAX; NaN gives 0.
int Round(double value);
