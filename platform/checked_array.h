// Arrays whose every index is tested against their bounds.
//
// DynArray<T>: a dynamic array indexed from 0, as the braid, skeleton and mesh
// arrays are; arrays "used from 1" simply leave element 0 unused.
// FixedArray<T, Low, High>: an array with fixed bounds such as 1..50 or 0..14.
// An index outside the bounds throws BoundsError.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/errors.h"

namespace plicorama {

template <class T>
class DynArray {
 public:
  DynArray() = default;
  // n value-initialised elements.
  explicit DynArray(int64_t n) { SetLength(n); }
  DynArray(std::initializer_list<T> items) {
    SetLength(static_cast<int64_t>(items.size()));
    std::copy(items.begin(), items.end(), data_.get());
  }
  DynArray(const DynArray& other) { *this = other; }
  DynArray(DynArray&&) noexcept = default;
  DynArray& operator=(const DynArray& other) {
    if (this != &other) {
      std::unique_ptr<T[]> copy(other.length_ ? new T[other.length_]() : nullptr);
      std::copy(other.data_.get(), other.data_.get() + other.length_, copy.get());
      data_ = std::move(copy);
      length_ = other.length_;
    }
    return *this;
  }
  DynArray& operator=(DynArray&&) noexcept = default;

  int32_t Length() const { return static_cast<int32_t>(length_); }
  bool Empty() const { return length_ == 0; }

  // New length; the leading elements keep their values, new ones are
  // value-initialised. Throws RangeError for a negative or absurd length.
  void SetLength(int64_t n) {
    if (n < 0 || n > INT32_MAX) throw RangeError("Invalid array length " + std::to_string(n));
    if (static_cast<size_t>(n) == length_) return;
    std::unique_ptr<T[]> grown(n ? new T[static_cast<size_t>(n)]() : nullptr);
    const size_t keep = std::min(length_, static_cast<size_t>(n));
    std::move(data_.get(), data_.get() + keep, grown.get());
    data_ = std::move(grown);
    length_ = static_cast<size_t>(n);
  }

  // Drops every element and makes the length 0.
  void Clear() {
    data_.reset();
    length_ = 0;
  }

  T& operator[](int64_t i) { return data_[Check(i)]; }
  const T& operator[](int64_t i) const { return data_[Check(i)]; }

  T* begin() { return data_.get(); }
  T* end() { return data_.get() + length_; }
  const T* begin() const { return data_.get(); }
  const T* end() const { return data_.get() + length_; }

 private:
  size_t Check(int64_t i) const {
    if (i < 0 || static_cast<uint64_t>(i) >= length_) throw BoundsError(i, 0, static_cast<int64_t>(length_) - 1);
    return static_cast<size_t>(i);
  }

  std::unique_ptr<T[]> data_;
  size_t length_ = 0;
};

template <class T, int64_t Low, int64_t High>
class FixedArray {
  static_assert(Low <= High);

 public:
  static constexpr int64_t kLow = Low;
  static constexpr int64_t kHigh = High;

  T& operator[](int64_t i) { return items_[Check(i)]; }
  const T& operator[](int64_t i) const { return items_[Check(i)]; }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  static size_t Check(int64_t i) {
    if (i < Low || i > High) throw BoundsError(i, Low, High);
    return static_cast<size_t>(i - Low);
  }

  std::array<T, static_cast<size_t>(High - Low + 1)> items_{};
};

// The braid arrays of a surface.
using IntegerArray = DynArray<int32_t>;
using BooleanArray = DynArray<bool>;

}  // namespace plicorama
