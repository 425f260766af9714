// Arrays of the program-wide data block.
//
// Every dimension runs from 0 to an inclusive upper bound, as the stored
// files and the numbering of nodes, elements, lifts and steps assume (index 0
// of a node array holds nothing, step 0 is a real step).  ReDim drops the
// contents and fills with zeros.  An access outside the bounds, with the wrong
// number of indices, or to an array that was never dimensioned raises run-time
// error 9 instead of touching memory it does not own.
#pragma once

#include "RunTime.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <new>
#include <stdexcept>
#include <vector>

template <typename T>
class Array {
public:
    static constexpr int MaxRank = 4;

    Array() = default;

    // Dimension 0..u0 (and 0..u1, ...), all zeros.  A negative bound leaves an
    // empty dimension, so any access raises error 9 (as VB's ReDim a(-1)).
    void ReDim(int u0) { Dim({u0}); }
    void ReDim(int u0, int u1) { Dim({u0, u1}); }
    void ReDim(int u0, int u1, int u2) { Dim({u0, u1, u2}); }
    void ReDim(int u0, int u1, int u2, int u3) { Dim({u0, u1, u2, u3}); }

    // Changes the last dimension's upper bound and keeps what fits.
    void ReDimPreserve(int lastUpper);

    void Erase() {
        values_.clear();
        values_.shrink_to_fit();
        rank_ = 0;
    }

    bool IsAllocated() const { return rank_ > 0; }
    int Rank() const { return rank_; }

    // Upper bound of dimension d (1-based like VB's UBound).
    int UBound(int d = 1) const {
        if (d < 1 || d > rank_) throw RunTimeError(Err::SubscriptOutOfRange);
        return upper_[d - 1];
    }

    T& operator()(int i) { return values_[Offset1(i)]; }
    const T& operator()(int i) const { return values_[Offset1(i)]; }
    T& operator()(int i, int j) { return values_[Offset({i, j})]; }
    const T& operator()(int i, int j) const { return values_[Offset({i, j})]; }
    T& operator()(int i, int j, int k) { return values_[Offset({i, j, k})]; }
    const T& operator()(int i, int j, int k) const { return values_[Offset({i, j, k})]; }
    T& operator()(int i, int j, int k, int l) { return values_[Offset({i, j, k, l})]; }
    const T& operator()(int i, int j, int k, int l) const { return values_[Offset({i, j, k, l})]; }

    void Fill(const T& v) { std::fill(values_.begin(), values_.end(), v); }

    // Raw storage, row-major (the last index varies fastest), for code that
    // has checked its bounds once and loops fast.
    T* Data() { return values_.data(); }
    const T* Data() const { return values_.data(); }
    std::size_t Size() const { return values_.size(); }

    bool operator==(const Array& o) const {
        return rank_ == o.rank_ && upper_ == o.upper_ && values_ == o.values_;
    }

private:
    void Dim(std::initializer_list<int> uppers) {
        std::size_t n = 1;
        int r = 0;
        std::array<int, MaxRank> up{};
        for (int u : uppers) {
            up[r++] = u;
            n *= u < 0 ? 0 : static_cast<std::size_t>(u) + 1;
        }
        std::vector<T> fresh;
        try {
            fresh.assign(n, T{});
        } catch (const std::bad_alloc&) {
            throw RunTimeError(Err::OutOfMemory);
        } catch (const std::length_error&) {
            throw RunTimeError(Err::OutOfMemory);
        }
        values_.swap(fresh);
        upper_ = up;
        rank_ = r;
    }

    std::size_t Offset1(int i) const {
        if (rank_ != 1 || i < 0 || i > upper_[0]) throw RunTimeError(Err::SubscriptOutOfRange);
        return static_cast<std::size_t>(i);
    }

    std::size_t Offset(std::initializer_list<int> idx) const {
        if (static_cast<int>(idx.size()) != rank_) throw RunTimeError(Err::SubscriptOutOfRange);
        std::size_t off = 0;
        int d = 0;
        for (int i : idx) {
            if (i < 0 || i > upper_[d]) throw RunTimeError(Err::SubscriptOutOfRange);
            off = off * (static_cast<std::size_t>(upper_[d]) + 1) + static_cast<std::size_t>(i);
            ++d;
        }
        return off;
    }

    std::vector<T> values_;
    std::array<int, MaxRank> upper_{};
    int rank_ = 0;
};

template <typename T>
void Array<T>::ReDimPreserve(int lastUpper) {
    if (rank_ == 0) {
        ReDim(lastUpper);
        return;
    }
    Array<T> old = std::move(*this);
    std::array<int, MaxRank> up = old.upper_;
    up[old.rank_ - 1] = lastUpper;
    switch (old.rank_) {
    case 1: Dim({up[0]}); break;
    case 2: Dim({up[0], up[1]}); break;
    case 3: Dim({up[0], up[1], up[2]}); break;
    default: Dim({up[0], up[1], up[2], up[3]}); break;
    }
    // Rows of the leading dimensions are unchanged, so copy row by row.
    const int oldLast = old.upper_[old.rank_ - 1];
    const std::size_t oldRow = oldLast < 0 ? 0 : static_cast<std::size_t>(oldLast) + 1;
    const std::size_t newRow = lastUpper < 0 ? 0 : static_cast<std::size_t>(lastUpper) + 1;
    const std::size_t keep = std::min(oldRow, newRow);
    const std::size_t rows = newRow == 0 ? 0 : values_.size() / newRow;
    for (std::size_t r = 0; r < rows; ++r)
        std::copy_n(old.values_.begin() + static_cast<std::ptrdiff_t>(r * oldRow), keep,
                    values_.begin() + static_cast<std::ptrdiff_t>(r * newRow));
}
