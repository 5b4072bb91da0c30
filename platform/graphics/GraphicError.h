#pragma once
#include <stdexcept>

// Raised by picture loading and saving; callers that the program lets fail silently catch it.
class EGraphicError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
