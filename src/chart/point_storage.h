// Storage of per-point data: the values, colours and labels of a series.
//
// A series grows mostly at its end (AddY), but a series whose X values arrive in random order inserts
// every point somewhere in the middle. A single array would move half of itself on each such insertion,
// which makes filling a large series quadratic. BlockList keeps its elements in contiguous blocks of at
// most a few kilobytes: appending writes into the last block, an insertion moves at most one block's tail
// and shifts the start indexes of the blocks after it, and reading by index finds the block through the
// block of the previous read (sequential walks never search) or a binary search over the block starts.
//
// FilledList adds a run of one repeated value at the end that is not stored at all: colours that are all
// automatic and labels that are all empty cost nothing until a point gets a colour or label of its own.
//
// IndexedList is the same idea for values: a leading run 0, 1, 2, ... is only counted, so the positions
// AddY gives its points cost nothing until one of them is set, moved, or a value is added out of turn.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace fv {

template <class T> class BlockList {
public:
    // Blocks hold up to this many elements before they split in two (about 8 KB of doubles).
    static constexpr std::size_t kBlock = std::max<std::size_t>(64, 8192 / sizeof(T));

    BlockList() = default;
    BlockList(const BlockList& other) : blocks_(other.blocks_), starts_(other.starts_), size_(other.size_) {
        FindTail();
    }
    BlockList(BlockList&& other) noexcept { *this = std::move(other); }
    BlockList& operator=(const BlockList& other) {
        if (this != &other) *this = BlockList(other);
        return *this;
    }
    BlockList& operator=(BlockList&& other) noexcept {
        if (this == &other) return *this;
        blocks_ = std::move(other.blocks_);
        starts_ = std::move(other.starts_);
        size_ = other.size_;
        cursor_ = 0;
        FindTail();
        other.clear();
        return *this;
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    const T& operator[](std::size_t i) const {
        std::size_t k = Locate(i);
        return blocks_[k][i - starts_[k]];
    }
    T& operator[](std::size_t i) {
        std::size_t k = Locate(i);
        return blocks_[k][i - starts_[k]];
    }
    const T& back() const { return blocks_.back().back(); }

    [[gnu::always_inline]] void push_back(T v) {
        if (room_ == 0) [[unlikely]]
            AddBlock();
        tail_->push_back(std::move(v));
        --room_;
        ++size_;
    }

    // Inserts before position i (i == size() appends).
    void insert(std::size_t i, T v) {
        if (i >= size_) {
            push_back(std::move(v));
            return;
        }
        std::size_t k = Locate(i);
        std::vector<T>& b = blocks_[k];
        b.insert(b.begin() + std::ptrdiff_t(i - starts_[k]), std::move(v));
        ++size_;
        for (std::size_t j = k + 1; j < starts_.size(); ++j) ++starts_[j];
        if (b.size() >= 2 * kBlock) Split(k);
        FindTail();
    }

    void erase(std::size_t i) {
        std::size_t k = Locate(i);
        std::vector<T>& b = blocks_[k];
        b.erase(b.begin() + std::ptrdiff_t(i - starts_[k]));
        --size_;
        for (std::size_t j = k + 1; j < starts_.size(); ++j) --starts_[j];
        if (b.empty()) {
            blocks_.erase(blocks_.begin() + std::ptrdiff_t(k));
            starts_.erase(starts_.begin() + std::ptrdiff_t(k));
            cursor_ = 0;
        }
        FindTail();
    }

    // Empties the list and gives its memory back.
    void clear() {
        std::vector<std::vector<T>>().swap(blocks_);
        std::vector<std::size_t>().swap(starts_);
        size_ = 0;
        cursor_ = 0;
        FindTail();
    }

    // The first position whose element e has less(v, e), for a list ordered by less: the place after
    // every element that v does not precede. Searches the block ends first, then inside one block.
    template <class Less> std::size_t UpperBound(const T& v, Less less) const {
        auto block = std::partition_point(blocks_.begin(), blocks_.end(),
                                          [&](const std::vector<T>& b) { return !less(v, b.back()); });
        if (block == blocks_.end()) return size_;
        std::size_t k = std::size_t(block - blocks_.begin());
        return starts_[k] + std::size_t(std::upper_bound(block->begin(), block->end(), v, less) - block->begin());
    }

private:
    // A new last block. The first block grows as it fills, so that a list of a few points stays small.
    [[gnu::noinline]] void AddBlock() {
        blocks_.emplace_back();
        if (blocks_.size() > 1) blocks_.back().reserve(kBlock);
        starts_.push_back(size_);
        FindTail();
    }

    // The last block and the room left in it, after any change of the blocks.
    void FindTail() {
        tail_ = blocks_.empty() ? nullptr : &blocks_.back();
        room_ = tail_ == nullptr || tail_->size() >= kBlock ? 0 : kBlock - tail_->size();
    }

    // The block that holds position i; the block of the previous lookup is tried first.
    std::size_t Locate(std::size_t i) const {
        std::size_t k = cursor_;
        if (k < blocks_.size() && i - starts_[k] < blocks_[k].size()) return k;
        k = std::size_t(std::upper_bound(starts_.begin(), starts_.end(), i) - starts_.begin()) - 1;
        cursor_ = k;
        return k;
    }

    void Split(std::size_t k) {
        std::vector<T>& b = blocks_[k];
        std::size_t keep = b.size() / 2;
        std::vector<T> tail;
        tail.reserve(kBlock);
        tail.insert(tail.end(), std::make_move_iterator(b.begin() + std::ptrdiff_t(keep)),
                    std::make_move_iterator(b.end()));
        b.erase(b.begin() + std::ptrdiff_t(keep), b.end());
        std::size_t start = starts_[k] + keep;
        blocks_.insert(blocks_.begin() + std::ptrdiff_t(k + 1), std::move(tail));
        starts_.insert(starts_.begin() + std::ptrdiff_t(k + 1), start);
    }

    std::vector<std::vector<T>> blocks_;
    std::vector<std::size_t> starts_;  // position of the first element of each block
    std::size_t size_ = 0;
    mutable std::size_t cursor_ = 0;
    // Appends go to tail_ while room_ is left; both follow every change of the blocks.
    std::vector<T>* tail_ = nullptr;
    std::size_t room_ = 0;
};

// A BlockList whose trailing run of `fill` values is only counted.
template <class T> class FilledList {
public:
    explicit FilledList(T fill) : fill_(std::move(fill)) {}

    std::size_t size() const { return stored_.size() + tail_; }
    const T& Fill() const { return fill_; }
    // The positions from this one on all hold the fill value.
    std::size_t StoredSize() const { return stored_.size(); }
    const T& operator[](std::size_t i) const { return i < stored_.size() ? stored_[i] : fill_; }

    void Set(std::size_t i, T v) {
        if (i >= stored_.size()) {
            if (v == fill_) return;
            StoreUpTo(i + 1);
        }
        stored_[i] = std::move(v);
    }
    // Taken by reference: most points carry the fill value, which is only counted.
    void Insert(std::size_t i, const T& v) {
        if (i >= stored_.size()) {
            if (v == fill_) {
                ++tail_;
                return;
            }
            StoreUpTo(i);
            stored_.push_back(v);
            return;
        }
        stored_.insert(i, v);
    }
    // Insert(i, Fill()) without comparing.
    void InsertFill(std::size_t i) {
        if (i >= stored_.size()) ++tail_;
        else stored_.insert(i, fill_);
    }
    void Erase(std::size_t i) {
        if (i < stored_.size()) stored_.erase(i);
        else --tail_;
    }
    void Swap(std::size_t a, std::size_t b) {
        if (a >= stored_.size() && b >= stored_.size()) return;  // two fill values
        StoreUpTo(std::max(a, b) + 1);
        std::swap(stored_[a], stored_[b]);
    }
    void Clear() { Reset(0); }
    // n fill values.
    void Reset(std::size_t n) {
        stored_.clear();
        tail_ = n;
    }

private:
    // Makes the first n positions real entries.
    void StoreUpTo(std::size_t n) {
        while (stored_.size() < n) {
            stored_.push_back(fill_);
            --tail_;
        }
    }

    T fill_;
    BlockList<T> stored_;
    std::size_t tail_ = 0;
};

// A list of doubles whose leading run of values 0, 1, ..., run - 1 is only counted. The run holds
// while every value added at the end is the next index; any other change stores the run first, so the
// list reads as one array whatever is done to it.
class IndexedList {
public:
    std::size_t size() const { return run_ + stored_.size(); }
    bool empty() const { return size() == 0; }
    double operator[](std::size_t i) const { return i < run_ ? double(i) : stored_[i - run_]; }
    double back() const { return stored_.empty() ? double(run_ - 1) : stored_.back(); }

    [[gnu::always_inline]] void push_back(double v) {
        // -0.0 equals 0 but is kept as given.
        if (!stored_.empty()) stored_.push_back(v);
        else if (v == double(run_) && !std::signbit(v)) ++run_;
        else stored_.push_back(v);
    }
    void insert(std::size_t i, double v) {
        if (i >= size()) return push_back(v);
        StoreRun();
        stored_.insert(i, v);
    }
    void erase(std::size_t i) {
        if (stored_.empty() && i + 1 == run_) {
            --run_;
            return;
        }
        StoreRun();
        stored_.erase(i);
    }
    void Set(std::size_t i, double v) {
        if (i < run_ && v == double(i) && !std::signbit(v)) return;
        StoreRun();
        stored_[i] = v;
    }
    void Swap(std::size_t a, std::size_t b) {
        if (a == b) return;
        StoreRun();
        std::swap(stored_[a], stored_[b]);
    }
    void clear() {
        run_ = 0;
        stored_.clear();
    }
    // The first position whose element e has less(v, e), for a list ordered by less.
    template <class Less> std::size_t UpperBound(double v, Less less) const {
        std::size_t lo = 0, hi = run_;
        while (lo < hi) {
            std::size_t mid = lo + (hi - lo) / 2;
            if (less(v, double(mid))) hi = mid;
            else lo = mid + 1;
        }
        if (lo < run_) return lo;
        return run_ + stored_.UpperBound(v, less);
    }
    // How many leading values are only counted (for tests and the curious).
    std::size_t CountedRun() const { return run_; }

private:
    // Makes the counted run real entries in front of the stored ones.
    void StoreRun() {
        if (run_ == 0) return;
        BlockList<double> all;
        for (std::size_t i = 0; i < run_; ++i) all.push_back(double(i));
        for (std::size_t i = 0, n = stored_.size(); i < n; ++i) all.push_back(stored_[i]);
        stored_ = std::move(all);
        run_ = 0;
    }

    std::size_t run_ = 0;
    BlockList<double> stored_;
};

}  // namespace fv
