#pragma once
#include <stdexcept>

// Raised when reading or writing a file fails at the operating-system level.
class EInOutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
