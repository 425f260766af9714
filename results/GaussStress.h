// The Gauss-point stresses of ".sre", step by step.
//
// GaussStress(c, p, e, j): c = 1 the maximum principal stress s1, 2 the
// minimum s2 (N/mm2), 3 the direction of s1 in degrees, of Gauss point p
// (1..9) of element e in step record j.  A window keeps s1 alone when it
// draws only s1 (the colour map) and all three for the crosses.
//
// At the capacities the three components take 3.2 GB, more than a window
// may hold.  A table over the budget keeps, instead of the values, where
// each step record lies in the file, found in the one pass that reads the
// range and the Gauss-point positions, and reads a step when it is asked for
// into a cache of one step.  The file is checked each time: a file changed
// since it was read is reported, never read as if it were the same.
#pragma once

#include "ResultTables.h"
#include "platform/Array.h"
#include "platform/NumberScanner.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class StepState {
    Ok,
    Missing,      // outside the table, or a step the read never reached
    FileChanged,  // read on demand from a file that changed since it was loaded
};

// The stresses of one step record, as GaussStressTable::Step gives them.
struct GaussStep {
    StepState State = StepState::Missing;
    const float* Values = nullptr;  // null unless State is Ok
    int ElementCount = 0;
    int Components = 0;  // 1: s1 only; 3: s1, s2 and the direction

    explicit operator bool() const { return State == StepState::Ok; }
    // Component c of Gauss point p (1..9) of element e (1..ElementCount);
    // nothing when the step is missing or the component was not kept.
    std::optional<double> At(int c, int p, int e) const {
        if (Values == nullptr || c < 1 || c > Components || p < 1 || p > 9 || e < 1 || e > ElementCount)
            return std::nullopt;
        return static_cast<double>(Values[Index(Components, c, p, e)]);
    }
    static std::size_t Index(int components, int c, int p, int e) {
        return (static_cast<std::size_t>(e) * 9 + static_cast<std::size_t>(p - 1)) * static_cast<std::size_t>(components) +
               static_cast<std::size_t>(c - 1);
    }
};

// What the one pass over the step records gathers besides the stresses.
struct GaussPass {
    Array<double>* GaussXY = nullptr;  // (c, p, e): x and y of every Gauss point, mm
    double S1Max = -100.0;             // range trackers of s1, at their start values
    double S1Min = 100.0;
    double ArrowStressMax = 0;         // the largest |s1| or |s2| of the record just read
    double Day = 0;                    // the age of the record just read, days
};

// Reads step record j: its number, which must be j, and age (dropped), then
// for elements 1..elements and points 1..9 a Gauss record of eleven numbers
// (element and point, which must be e and p; x, y, four stress components,
// s1, s2, direction, each a value its field can hold, the kept ones inside
// the float range).  Stores the kept components into values (null: dropped)
// and gathers into pass (null: nothing).
void ReadGaussRecord(NumberScanner& in, int j, int elements, int components, float* values, GaussPass* pass);

class GaussStressTable {
public:
    static std::size_t Bytes(int components, int elementCount, int stepCount) {
        return StepBlockBytes((static_cast<std::size_t>(elementCount) + 1) * 9 * static_cast<std::size_t>(components),
                              stepCount, sizeof(float));
    }

    // The values in memory, all zero.
    void AllocateDense(int components, int elementCount, int stepCount);
    // The places of the records of a file, found by the reader.
    void BeginOnDemand(int components, int elementCount, int stepCount, std::string path, const FileStamp& stamp);
    void SetRecord(int j, std::uint64_t begin, std::uint64_t end, int elements);
    void Clear() { *this = GaussStressTable(); }

    bool IsAllocated() const { return stepCount_ >= 0; }
    bool OnDemand() const { return onDemand_; }
    int Components() const { return components_; }
    int ElementCount() const { return elementCount_; }
    int StepCount() const { return stepCount_; }
    bool HasStep(int j) const;
    const std::string& Path() const { return path_; }

    // The stresses of step record j.  Cheap in memory; on demand a step is
    // read from the file when it is not the one in the cache, without
    // allocating.  The step stays valid until the next call.  Not for use
    // from more than one thread.
    GaussStep Step(int j) const;
    std::optional<double> At(int c, int p, int e, int j) const { return Step(j).At(c, p, e); }

    // The message to show once when Step reported FileChanged.
    std::string FileChangedText() const;

    // For the reader.
    float* StepForWriting(int j) { return dense_.BlockForWriting(j); }
    void MarkRead(int j);
    void MarkAllRead();

private:
    struct Record {
        std::uint64_t Begin = 0;
        std::uint64_t End = 0;
        int Elements = -1;  // -1: no record of the file falls on this step
    };

    bool onDemand_ = false;
    int components_ = 0;
    int elementCount_ = 0;
    int stepCount_ = -1;
    StepBlocks<float> dense_;

    std::string path_;
    FileStamp stamp_;
    std::vector<Record> records_;
    std::vector<unsigned char> read_;
    std::vector<float> zeros_;
    mutable std::vector<float> cache_;
    mutable std::string bytes_;
    mutable int cachedStep_ = -1;
};
