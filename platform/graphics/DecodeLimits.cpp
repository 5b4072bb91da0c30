#include "platform/graphics/DecodeLimits.h"

#include <algorithm>
#include <cmath>

int TDecodeLimits::Reduction(long long width, long long height, int maxFactor, bool powersOfTwo) const {
  if (!Fits() || width <= 0 || height <= 0) return 1;
  const double scale = std::min(static_cast<double>(FitWidth) / width, static_cast<double>(FitHeight) / height);
  if (scale >= 1) return 1;
  // The fitted size, rounded up: a reduced picture is never smaller than what is drawn of it.
  const auto neededWidth = static_cast<long long>(std::ceil(width * scale));
  const auto neededHeight = static_cast<long long>(std::ceil(height * scale));
  auto largeEnough = [&](int k) { return (width + k - 1) / k >= neededWidth && (height + k - 1) / k >= neededHeight; };
  int best = 1;
  for (int k = 2; k <= maxFactor; k = powersOfTwo ? k * 2 : k + 1) {
    if (!largeEnough(k)) break;
    best = k;
  }
  return best;
}
