/*
 * Holds the checks made before a result table is allocated and the memory the tables live in. A
 * reader compares the file's counts with the mesh and the size from StepBlockBytes with the
 * budget; both checks refuse by throwing a message that names the file. StepBlocks then takes one
 * zeroed run of values for steps 0..stepCount, together with a flag per step, through
 * AllocateTable and FreeTable.
 */
#include "ResultTables.h"

#include "platform/RunTime.h"
#include "project/ProgramData.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <stdexcept>

ResultLimits LimitsOf(const ProgramData& Data, std::size_t tableBudget) {
    ResultLimits limits;
    limits.MaxNode = Data.MaxNode;
    limits.MaxElement = Data.MaxElement;
    limits.MaxLift = Data.MaxLift;
    limits.MaxStep = Data.MaxStep;
    limits.TableBudget = tableBudget;
    return limits;
}

namespace {

// Rounds up to whole megabytes, so one byte more than 1536 MB reads as 1537 and a refused size
// never shows as equal to the limit.
std::string Megabytes(std::size_t bytes) { return std::to_string((bytes + (std::size_t{1} << 20) - 1) >> 20); }

}  // namespace

void CheckTableBudget(std::size_t bytes, const ResultLimits& limits, const std::string& path) {
    if (bytes <= limits.TableBudget) return;
    // The largest size_t marks a size that could not be computed, so a dash stands in place of a
    // number.
    const std::string need =
        bytes == std::numeric_limits<std::size_t>::max() ? std::string("—") : Megabytes(bytes) + " MB";
    throw UserMessageError("結果ファイル「" + path + "」は大きすぎて、このウィンドウでは表示できません。\r" +
                           "（必要なメモリ " + need + "、上限 " + Megabytes(limits.TableBudget) + " MB）");
}

void CheckSameModel(const std::optional<ModelCounts>& mesh, int nodeCount, int elementCount, const std::string& path) {
    // Without a mesh there is nothing to compare with, and the file passes.
    if (!mesh || (mesh->NodeCount == nodeCount && mesh->ElementCount == elementCount)) return;
    throw UserMessageError("結果ファイル「" + path + "」は表示中のモデルと節点数・要素数が合いません（ファイル: 節点 " +
                           std::to_string(nodeCount) + "・要素 " + std::to_string(elementCount) + "、モデル: 節点 " +
                           std::to_string(mesh->NodeCount) + "・要素 " + std::to_string(mesh->ElementCount) +
                           "）。\r別のモデルの結果ファイルのため、表示には使いません。");
}

// Each product is tested by division before it is formed, so it cannot wrap round to a small size
// that would pass the budget. Width 11, stepCount 4 and size 4 give 5 * 11 * 4 = 220 bytes, step 0
// included.
std::size_t StepBlockBytes(std::size_t width, int stepCount, std::size_t size) {
    constexpr std::size_t most = std::numeric_limits<std::size_t>::max();
    if (stepCount < 0) return 0;
    const std::size_t steps = static_cast<std::size_t>(stepCount) + 1;
    if (width != 0 && steps > most / width) return most;
    const std::size_t values = steps * width;
    if (size != 0 && values > most / size) return most;
    return values * size;
}

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

void* AllocateTable(std::size_t bytes) {
    if (bytes < kHugePage) return ::operator new(bytes);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 3 MB
    // becomes 4 MB.
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* p = std::aligned_alloc(kHugePage, rounded);
    if (p == nullptr) throw std::bad_alloc();
    ::madvise(p, rounded, MADV_HUGEPAGE);  // only advice: without huge pages it is ordinary memory
    return p;
}

void FreeTable(void* p, std::size_t bytes) {
    // The same threshold on the same byte count as in AllocateTable decides which way the memory
    // goes back, so the caller must pass the size it asked for.
    if (bytes < kHugePage)
        ::operator delete(p);
    else
        std::free(p);
}

template <typename T>
void StepBlocks<T>::Allocate(std::size_t width, int stepCount) {
    assert(stepCount >= 0);
    Clear();
    const std::size_t steps = static_cast<std::size_t>(stepCount) + 1;
    try {
        values_.assign(steps * width, T{});
        read_.assign(steps, 0);
    } catch (const std::bad_alloc&) {
        Clear();
        throw RunTimeError(Err::OutOfMemory);
    } catch (const std::length_error&) {
        Clear();
        throw RunTimeError(Err::OutOfMemory);
    }
    // Width and step count are set once both vectors stand; after a failure the table is left
    // unallocated, with stepCount_ at -1.
    width_ = width;
    stepCount_ = stepCount;
}

template <typename T>
void StepBlocks<T>::FillRange(std::size_t first, std::size_t last, T value) {
    assert(first <= last && last <= width_);
    for (int k = 0; k <= stepCount_; ++k) {
        T* block = BlockForWriting(k);
        std::fill(block + first, block + last, value);
    }
}

// The member bodies are in this source file, so a further value type needs its own instantiation
// here.
template class StepBlocks<float>;
template class StepBlocks<double>;
