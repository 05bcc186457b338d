#pragma once
// A set of board cells (ids 0..80) as 81 bits: cells 0..63 in `lo`, 64..80 in `hi`. Shapes and lines
// become masks, so a fit or a full line is a couple of AND and compare instructions.
#include <bit>
#include <cstdint>

class BoardMask {
public:
    static constexpr int kCells = 81;

    std::uint64_t lo = 0;
    std::uint64_t hi = 0;

    constexpr BoardMask() = default;
    constexpr BoardMask(std::uint64_t low, std::uint64_t high) : lo(low), hi(high) {}

    static constexpr BoardMask Cell(int id) {
        return id < 64 ? BoardMask{std::uint64_t{1} << id, 0} : BoardMask{0, std::uint64_t{1} << (id - 64)};
    }
    static constexpr BoardMask All() { return {~std::uint64_t{0}, (std::uint64_t{1} << (kCells - 64)) - 1}; }

    constexpr bool Test(int id) const {
        return id < 64 ? ((lo >> id) & 1) != 0 : ((hi >> (id - 64)) & 1) != 0;
    }
    constexpr void Set(int id, bool on = true) {
        const BoardMask bit = Cell(id);
        if (on) *this |= bit;
        else *this &= ~bit;
    }
    constexpr bool Any() const { return (lo | hi) != 0; }
    constexpr bool None() const { return (lo | hi) == 0; }
    constexpr int Count() const { return std::popcount(lo) + std::popcount(hi); }
    // True when every cell of `of` is in this set.
    constexpr bool Covers(const BoardMask& of) const { return ((of.lo & ~lo) | (of.hi & ~hi)) == 0; }
    constexpr bool Meets(const BoardMask& other) const { return ((lo & other.lo) | (hi & other.hi)) != 0; }

    // The set moved by `n` cells towards higher ids (a shape anchored `n` cells further on).
    constexpr BoardMask Shifted(int n) const {
        if (n == 0) return *this;
        if (n >= 64) return {0, lo << (n - 64)};
        return {lo << n, (hi << n) | (lo >> (64 - n))};
    }

    // The set moved by `n` cells towards lower ids; cells moved below 0 drop out.
    constexpr BoardMask ShiftedBack(int n) const {
        if (n == 0) return *this;
        if (n >= 64) return {hi >> (n - 64), 0};
        return {(lo >> n) | (hi << (64 - n)), hi >> n};
    }

    // The lowest cell id in the set, or kCells when it is empty.
    constexpr int First() const {
        if (lo) return std::countr_zero(lo);
        if (hi) return 64 + std::countr_zero(hi);
        return kCells;
    }

    constexpr BoardMask operator&(const BoardMask& o) const { return {lo & o.lo, hi & o.hi}; }
    constexpr BoardMask operator|(const BoardMask& o) const { return {lo | o.lo, hi | o.hi}; }
    constexpr BoardMask operator~() const { return BoardMask{~lo, ~hi} & All(); }
    constexpr BoardMask& operator&=(const BoardMask& o) { return *this = *this & o; }
    constexpr BoardMask& operator|=(const BoardMask& o) { return *this = *this | o; }
    constexpr bool operator==(const BoardMask&) const = default;
};
