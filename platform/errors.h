// The error kinds of the program. Every one ends the current operation; the
// window layer catches them and shows the message in the standard error box.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace plicorama {

// Base of all errors the program raises on purpose.
class PlicoramaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An array index outside the array's bounds.
class BoundsError : public PlicoramaError {
 public:
  BoundsError(int64_t index, int64_t low, int64_t high)
      : PlicoramaError("Range check error: index " + std::to_string(index) + " lies outside " +
                       std::to_string(low) + ".." + std::to_string(high)) {}
  explicit BoundsError(const std::string& message) : PlicoramaError(message) {}
};

// Integer arithmetic whose result does not fit its type.
class OverflowError : public PlicoramaError {
 public:
  OverflowError() : PlicoramaError("Integer overflow") {}
  explicit OverflowError(const std::string& message) : PlicoramaError(message) {}
};

// A value outside the range it must lie in (a real too large to round to an
// integer, a control value outside its limits, a mesh too large for memory).
class RangeError : public PlicoramaError {
 public:
  explicit RangeError(const std::string& message) : PlicoramaError(message) {}
};

// A file that cannot be created, written, closed or read.
class IOError : public PlicoramaError {
 public:
  explicit IOError(const std::string& message) : PlicoramaError(message) {}
};

}  // namespace plicorama
