// The tables the result viewers read their files into.
//
// A result file gives values per node (or element corner, or Gauss point)
// per step.  The tables keep them step by step, each step one block of
// memory, so that the picture of a step reads one block and the animation
// draws a step without allocating.  A table knows which of its steps were
// read: after a file that ended early, the steps it never reached are
// missing, not zeros, and so is everything outside the table; the accessors
// say so and the drawers skip what is missing.
//
// The counts of every file are checked against the program's capacities and
// the table against a memory budget before anything is allocated.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct ProgramData;

// The most the bulk tables of one window may take: 1.5 GB.
inline constexpr std::size_t WindowTableBudget = std::size_t{1536} << 20;

// What a result file may hold: the capacities of the data block and the
// memory budget of the window reading it.
struct ResultLimits {
    int MaxNode = 0;
    int MaxElement = 0;
    int MaxLift = 0;
    int MaxStep = 0;
    std::size_t TableBudget = WindowTableBudget;
};

// The capacities MaxNode, MaxElement, MaxLift and MaxStep of the data block.
ResultLimits LimitsOf(const ProgramData& Data, std::size_t tableBudget = WindowTableBudget);

// Node and element count of the last lift's model, to tell whether a result
// file belongs to the mesh a window shows.
struct ModelCounts {
    int NodeCount = 0;
    int ElementCount = 0;
};

// Lower and upper limit of a colour range.
struct ScaleRange {
    double Min = 0;
    double Max = 0;
};

// Raises the refusal "too large for the window" naming the file, unless the
// table fits the budget.
void CheckTableBudget(std::size_t bytes, const ResultLimits& limits, const std::string& path);
// Raises the refusal "belongs to another model" naming the file, unless the
// counts of the file's last lift are the mesh's.
void CheckSameModel(const std::optional<ModelCounts>& mesh, int nodeCount, int elementCount, const std::string& path);

// Bytes of steps 0..stepCount of `width` values of `size` bytes; the largest
// size_t when no memory could hold them.
std::size_t StepBlockBytes(std::size_t width, int stepCount, std::size_t size);

// Memory for the bulk tables.  A large table is laid on transparent huge
// pages where the system offers them, so that filling a table of hundreds of
// megabytes faults a few hundred pages in, not a hundred thousand.
void* AllocateTable(std::size_t bytes);
void FreeTable(void* p, std::size_t bytes);

template <typename T>
struct TableAllocator {
    using value_type = T;
    TableAllocator() = default;
    template <typename U>
    TableAllocator(const TableAllocator<U>&) {}
    T* allocate(std::size_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_alloc();
        return static_cast<T*>(AllocateTable(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) { FreeTable(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const TableAllocator<U>&) const {
        return true;
    }
};

// Steps 0..StepCount, each a block of Width values.
template <typename T>
class StepBlocks {
public:
    // All zero, no step read.  Raises error 7 when memory runs out.
    void Allocate(std::size_t width, int stepCount);
    void Clear() { *this = StepBlocks(); }

    bool IsAllocated() const { return stepCount_ >= 0; }
    std::size_t Width() const { return width_; }
    int StepCount() const { return stepCount_; }
    bool HasStep(int k) const { return k >= 0 && k <= stepCount_ && read_[static_cast<std::size_t>(k)] != 0; }
    // The block of step k; null when the step is missing.
    const T* Block(int k) const { return HasStep(k) ? values_.data() + static_cast<std::size_t>(k) * width_ : nullptr; }

    // For the readers: the block of step k (0..StepCount), read or not.
    T* BlockForWriting(int k) {
        assert(k >= 0 && k <= stepCount_);
        return values_.data() + static_cast<std::size_t>(k) * width_;
    }
    // Every block gets `value` at the positions [first, last) of the block.
    void FillRange(std::size_t first, std::size_t last, T value);
    void MarkRead(int k, bool read = true) { read_[static_cast<std::size_t>(k)] = read ? 1 : 0; }
    void MarkAllRead() { read_.assign(read_.size(), 1); }

private:
    std::vector<T, TableAllocator<T>> values_;
    std::vector<unsigned char> read_;
    std::size_t width_ = 0;
    int stepCount_ = -1;
};

// A nodal table: the value of node n (0..NodeRows) at step k (0..StepCount).
// Row 0 is never filled, as node numbers start at 1.
template <typename T>
class NodeStepTable {
public:
    static std::size_t Bytes(int nodeRows, int stepCount) {
        return StepBlockBytes(static_cast<std::size_t>(nodeRows) + 1, stepCount, sizeof(T));
    }
    void Allocate(int nodeRows, int stepCount) {
        blocks_.Allocate(static_cast<std::size_t>(nodeRows) + 1, stepCount);
        nodeRows_ = nodeRows;
    }
    // Nodes 1..NodeRows of every step start at `value`; node 0 keeps 0.
    void FillNodes(T value) { blocks_.FillRange(1, blocks_.Width(), value); }
    void Clear() {
        blocks_.Clear();
        nodeRows_ = -1;
    }

    bool IsAllocated() const { return blocks_.IsAllocated(); }
    int NodeRows() const { return nodeRows_; }
    int StepCount() const { return blocks_.StepCount(); }
    bool HasStep(int k) const { return blocks_.HasStep(k); }

    // The values of nodes 0..NodeRows at step k; empty when the step is missing.
    std::span<const T> Step(int k) const {
        const T* block = blocks_.Block(k);
        return block ? std::span<const T>(block, blocks_.Width()) : std::span<const T>();
    }
    // The value of node n at step k; nothing when it is outside the table or
    // the step is missing.
    std::optional<double> At(int n, int k) const {
        const T* block = blocks_.Block(k);
        if (block == nullptr || n < 0 || n > nodeRows_) return std::nullopt;
        return static_cast<double>(block[n]);
    }

    T* StepForWriting(int k) { return blocks_.BlockForWriting(k); }
    void MarkRead(int k, bool read = true) { blocks_.MarkRead(k, read); }
    void MarkAllRead() { blocks_.MarkAllRead(); }

private:
    StepBlocks<T> blocks_;
    int nodeRows_ = -1;
};

// The displacements of one step record, as CornerDispTable::Step gives them.
struct CornerDispStep {
    const float* Values = nullptr;  // null: the step is missing
    int ElementCount = 0;

    explicit operator bool() const { return Values != nullptr; }
    // Component c (1 x, 2 y; mm) of corner k (1..4, and 5 = corner 1 closing
    // the outline) of element e (1..ElementCount).
    std::optional<double> At(int k, int c, int e) const {
        if (Values == nullptr || k < 1 || k > 5 || c < 1 || c > 2 || e < 1 || e > ElementCount) return std::nullopt;
        return static_cast<double>(Values[Index(k == 5 ? 1 : k, c, e)]);
    }
    static std::size_t Index(int k, int c, int e) {
        return (static_cast<std::size_t>(e) * 4 + static_cast<std::size_t>(k - 1)) * 2 + static_cast<std::size_t>(c - 1);
    }
};

// CornerDisp(k, c, e, j): the displacement of every element corner in every
// step record, for the deformed mesh.
class CornerDispTable {
public:
    static std::size_t Bytes(int elementCount, int stepCount) {
        return StepBlockBytes((static_cast<std::size_t>(elementCount) + 1) * 8, stepCount, sizeof(float));
    }
    void Allocate(int elementCount, int stepCount) {
        blocks_.Allocate((static_cast<std::size_t>(elementCount) + 1) * 8, stepCount);
        elementCount_ = elementCount;
    }
    void Clear() {
        blocks_.Clear();
        elementCount_ = 0;
    }

    bool IsAllocated() const { return blocks_.IsAllocated(); }
    int ElementCount() const { return elementCount_; }
    int StepCount() const { return blocks_.StepCount(); }
    bool HasStep(int j) const { return blocks_.HasStep(j); }
    CornerDispStep Step(int j) const { return {blocks_.Block(j), elementCount_}; }
    std::optional<double> At(int k, int c, int e, int j) const { return Step(j).At(k, c, e); }

    float* StepForWriting(int j) { return blocks_.BlockForWriting(j); }
    void MarkRead(int j) { blocks_.MarkRead(j); }
    void MarkAllRead() { blocks_.MarkAllRead(); }

private:
    StepBlocks<float> blocks_;
    int elementCount_ = 0;
};

extern template class StepBlocks<float>;
extern template class StepBlocks<double>;
