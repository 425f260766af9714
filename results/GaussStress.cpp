/*
 * Decodes Gauss-point stress records and hands them out one step at a time, from a dense block in
 * memory or from the step's byte range in the file. ReadGaussRecord is the decoder; Step runs it
 * again on demand, with no pass, to refill the one-step cache. An on-demand table needs
 * BeginOnDemand first, then SetRecord for the steps that have a record and a mark for each step
 * read, because Step answers Missing for an unmarked step. The cache, its byte buffer and the
 * cached step number are shared by all calls to Step.
 */
#include "GaussStress.h"

#include "ResultFields.h"

#include <algorithm>
#include <cmath>
#include <exception>

void ReadGaussRecord(NumberScanner& in, int j, int elements, int components, float* values, GaussPass* pass) {
    const FieldRange& coordinate = result_field::GaussCoordinate;
    const FieldRange& stress = result_field::Result;
    in.Expect(j);
    const double day = in.Value(result_field::StepDay);
    if (pass != nullptr) {
        // Restarted for each record, while S1Max and S1Min below carry on from record to record.
        pass->ArrowStressMax = 0;
        pass->Day = day;
    }
    for (int e = 1; e <= elements; ++e)
        for (int p = 1; p <= 9; ++p) {
            in.Expect(e);
            in.Expect(p);
            const double x = in.Value(coordinate);
            const double y = in.Value(coordinate);
            for (int m = 0; m < 4; ++m) in.Value(stress);  // the stress components, dropped
            const double s1 = in.Value(stress);
            const double s2 = in.Value(stress);
            const double direction = in.Value(stress);
            if (values != nullptr) {
                // Components of one point lie side by side: with three components, point 2 of
                // element 1 starts at (1 * 9 + 1) * 3 = 30.
                float* v = values + GaussStep::Index(components, 1, p, e);
                v[0] = static_cast<float>(s1);
                if (components == 3) {
                    v[1] = static_cast<float>(s2);
                    v[2] = static_cast<float>(direction);
                }
            }
            if (pass == nullptr) continue;
            if (pass->GaussXY != nullptr) {
                (*pass->GaussXY)(1, p, e) = x;
                (*pass->GaussXY)(2, p, e) = y;
            }
            // Both principal stresses count by magnitude, since compression can govern: s1 = 1.2
            // with s2 = -3.5 gives 3.5.
            if (std::abs(s1) >= pass->ArrowStressMax) pass->ArrowStressMax = std::abs(s1);
            if (std::abs(s2) >= pass->ArrowStressMax) pass->ArrowStressMax = std::abs(s2);
            if (s1 > pass->S1Max) pass->S1Max = s1;
            if (s1 < pass->S1Min) pass->S1Min = s1;
        }
}

void GaussStressTable::AllocateDense(int components, int elementCount, int stepCount) {
    Clear();
    // The extra element lets element numbers from 1 index directly. Two elements of three
    // components take 3 * 9 * 3 = 81 floats, the last one at index 80.
    dense_.Allocate((static_cast<std::size_t>(elementCount) + 1) * 9 * static_cast<std::size_t>(components), stepCount);
    components_ = components;
    elementCount_ = elementCount;
    stepCount_ = stepCount;
}

void GaussStressTable::BeginOnDemand(int components, int elementCount, int stepCount, std::string path,
                                     const FileStamp& stamp) {
    // Also resets cachedStep_, so a step of an earlier file cannot be served. path is a copy, so
    // it survives even if the caller passed this table's own Path().
    Clear();
    const std::size_t width = (static_cast<std::size_t>(elementCount) + 1) * 9 * static_cast<std::size_t>(components);
    onDemand_ = true;
    components_ = components;
    elementCount_ = elementCount;
    stepCount_ = stepCount;
    path_ = std::move(path);
    stamp_ = stamp;
    // A fresh Record has Elements -1, so a step that never gets SetRecord reads as zero stress
    // once it is marked read.
    records_.assign(static_cast<std::size_t>(stepCount) + 1, Record{});
    read_.assign(static_cast<std::size_t>(stepCount) + 1, 0);
    zeros_.assign(width, 0.0f);
    cache_.assign(width, 0.0f);
}

// elements must not pass elementCount_: Step decodes that many elements into a cache sized for
// elementCount_.
void GaussStressTable::SetRecord(int j, std::uint64_t begin, std::uint64_t end, int elements) {
    Record& r = records_.at(static_cast<std::size_t>(j));
    r.Begin = begin;
    r.End = end;
    r.Elements = elements;
    // The longest record read back needs no allocation later.
    if (end - begin > bytes_.capacity()) bytes_.reserve(static_cast<std::size_t>(end - begin));
}

bool GaussStressTable::HasStep(int j) const {
    if (!onDemand_) return dense_.HasStep(j);
    return j >= 0 && j <= stepCount_ && read_[static_cast<std::size_t>(j)] != 0;
}

void GaussStressTable::MarkRead(int j) {
    if (onDemand_)
        read_.at(static_cast<std::size_t>(j)) = 1;
    else
        dense_.MarkRead(j);
}

void GaussStressTable::MarkAllRead() {
    if (onDemand_)
        read_.assign(read_.size(), 1);
    else
        dense_.MarkAllRead();
}

GaussStep GaussStressTable::Step(int j) const {
    GaussStep step;
    step.ElementCount = elementCount_;
    step.Components = components_;
    if (!onDemand_) {
        step.Values = dense_.Block(j);
        step.State = step.Values != nullptr ? StepState::Ok : StepState::Missing;
        return step;
    }
    // The step still has its initial state here, Missing with null Values.
    if (!HasStep(j)) return step;
    const Record& r = records_[static_cast<std::size_t>(j)];
    if (r.Elements < 0) {  // a step no record falls on holds no stress
        step.Values = zeros_.data();
        step.State = StepState::Ok;
        return step;
    }
    // Asking again for the cached step returns it without going to the file.
    if (cachedStep_ != j) {
        // Forgotten before the buffers are touched: a failed read can leave cache_ partly
        // overwritten, and a later request for the old step would otherwise be served from it.
        cachedStep_ = -1;
        bool same = ReadFileRange(path_, stamp_, r.Begin, r.End, bytes_);
        if (same) {
            // The elements of later lifts hold no stress in this record.
            std::fill(cache_.begin() + static_cast<std::ptrdiff_t>(GaussStep::Index(components_, 1, 1, r.Elements + 1)),
                      cache_.end(), 0.0f);
            // Changed contents can break the parse anywhere, so an exception from the scanner
            // becomes FileChanged instead of reaching the caller.
            try {
                NumberScanner in(bytes_, {});
                ReadGaussRecord(in, j, r.Elements, components_, cache_.data(), nullptr);
                same = in.AtEnd();  // the record must end where it ended when it was read
            } catch (const std::exception&) {
                same = false;
            }
        }
        if (!same) {
            step.State = StepState::FileChanged;
            return step;
        }
        // Set only after the whole record has decoded and ended in the right place.
        cachedStep_ = j;
    }
    step.Values = cache_.data();
    step.State = StepState::Ok;
    return step;
}

std::string GaussStressTable::FileChangedText() const {
    // Step reports FileChanged only for an on-demand table, so path_ has been set by
    // BeginOnDemand.
    return "結果ファイル「" + path_ + "」は読み込んだ後に変更されたため、表示できません。\r" +
           "結果のウィンドウを開き直してください。";
}
