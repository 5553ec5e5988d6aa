// An array of plain records whose length can be reserved far ahead of use.
//
// ReservedArray<T> has a length like DynArray (every index below it is
// valid, anything else throws BoundsError), but setting the length writes
// nothing: a record is made (value-initialised) the first time it is reached
// through the non-const index operator, so reserving room for a large mesh
// costs no time and, until a record is used, no memory. The storage is kept
// when the length shrinks or is set again, so an array refilled on every
// rebuild allocates once. A const read of a record not made yet sees a
// value-initialised record.
//
// T must be trivially copyable and destructible: the storage is moved with
// memcpy and records are never destroyed one by one.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/errors.h"

namespace plicorama {

template <class T>
class ReservedArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  ReservedArray() = default;
  explicit ReservedArray(int64_t n) { SetLength(n); }
  ReservedArray(const ReservedArray& other) { *this = other; }
  ReservedArray(ReservedArray&& other) noexcept { Swap(other); }
  ReservedArray& operator=(const ReservedArray& other) {
    if (this != &other) {
      ReservedArray copy;
      copy.Reserve(other.length_);
      if (other.made_) std::memcpy(static_cast<void*>(copy.data_.get()), other.data_.get(), other.made_ * sizeof(T));
      copy.length_ = other.length_;
      copy.made_ = other.made_;
      Swap(copy);
    }
    return *this;
  }
  ReservedArray& operator=(ReservedArray&& other) noexcept {
    ReservedArray gone;
    gone.Swap(other);
    Swap(gone);
    return *this;
  }

  int32_t Length() const { return static_cast<int32_t>(length_); }
  bool Empty() const { return length_ == 0; }
  // Records the storage holds room for.
  int64_t Capacity() const { return static_cast<int64_t>(capacity_); }

  // New length. Records below both lengths keep their values; the others
  // are made when first reached. Throws RangeError for a negative or absurd
  // length, before anything changes.
  void SetLength(int64_t n) {
    Reserve(n);
    length_ = static_cast<size_t>(n);
    if (made_ > length_) made_ = length_;
  }

  // Storage for at least n records, keeping the records made; the length is
  // not changed.
  void Reserve(int64_t n) {
    if (n < 0 || n > INT32_MAX) throw RangeError("Invalid array length " + std::to_string(n));
    if (static_cast<size_t>(n) <= capacity_) return;
    // Untouched pages of a fresh allocation cost no memory until written.
    // Aligned to a cache line, so a record of a line's size fills one line.
    constexpr size_t kLine = 64;
    static_assert(alignof(T) <= kLine);
    const size_t bytes = (static_cast<size_t>(n) * sizeof(T) + kLine - 1) / kLine * kLine;
    Storage grown(static_cast<T*>(std::aligned_alloc(kLine, bytes)));
    if (!grown) throw std::bad_alloc();
    if (made_) std::memcpy(static_cast<void*>(grown.get()), data_.get(), made_ * sizeof(T));
    data_ = std::move(grown);
    capacity_ = static_cast<size_t>(n);
  }

  // Drops every record and the storage; the length becomes 0.
  void Clear() {
    data_.reset();
    length_ = made_ = capacity_ = 0;
  }

  T& operator[](int64_t i) {
    const size_t k = Check(i);
    if (k >= made_) Make(k);
    return data_[k];
  }
  const T& operator[](int64_t i) const {
    const size_t k = Check(i);
    if (k >= made_) return Unmade();
    return data_[k];
  }

  // Record i as a fresh value-initialised record, written once: what a
  // creator uses instead of operator[] followed by an assignment of T{}.
  T& Renew(int64_t i) {
    const size_t k = Check(i);
    if (k >= made_) {
      if (k > made_) Make(k - 1);
      ::new (static_cast<void*>(data_.get() + made_)) T();
      ++made_;
    } else {
      data_[k] = T{};
    }
    return data_[k];
  }

  // The Count records from First, all of them made already (written through
  // the non-const operator). Throws BoundsError otherwise.
  const T* Run(int64_t First, int64_t Count) const {
    if (First < 0 || Count < 0 || static_cast<uint64_t>(First) + static_cast<uint64_t>(Count) > made_)
      throw BoundsError(First + Count - 1, 0, static_cast<int64_t>(made_) - 1);
    return data_.get() + First;
  }
  T* Run(int64_t First, int64_t Count) { return const_cast<T*>(std::as_const(*this).Run(First, Count)); }

  // The first Count records as one run, each made now if it was not yet;
  // nullptr for none. Throws BoundsError when Count exceeds the length.
  T* MadeRun(int64_t Count) {
    if (Count <= 0) {
      if (Count < 0) throw BoundsError(Count, 0, static_cast<int64_t>(length_));
      return nullptr;
    }
    (void)(*this)[Count - 1];
    return Run(0, Count);
  }

 private:
  struct Free {
    void operator()(T* p) const { std::free(p); }
  };
  using Storage = std::unique_ptr<T[], Free>;

  size_t Check(int64_t i) const {
    if (i < 0 || static_cast<uint64_t>(i) >= length_) throw BoundsError(i, 0, static_cast<int64_t>(length_) - 1);
    return static_cast<size_t>(i);
  }
  // Makes the records up to index k.
  void Make(size_t k) {
    for (; made_ <= k; ++made_) ::new (static_cast<void*>(data_.get() + made_)) T();
  }
  static const T& Unmade() {
    static const T record{};
    return record;
  }
  void Swap(ReservedArray& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(length_, other.length_);
    std::swap(made_, other.made_);
    std::swap(capacity_, other.capacity_);
  }

  Storage data_;
  size_t length_ = 0;    // valid indices
  size_t made_ = 0;      // leading records constructed
  size_t capacity_ = 0;  // records the storage has room for
};

}  // namespace plicorama
