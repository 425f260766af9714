// The nodal result files of a run, read here by the test itself, token by
// token, so that what the windows show is checked against the files and
// not against another copy of the program's own readers.
//
//   ".tmp"  lifts, steps; per lift placing step, nodes, elements; records
//           "step, day, one temperature per node of the lift's model",
//           filed under the step they carry, the last step once more
//   ".fem"  lifts, steps, nodes, elements; the same lift table; records
//           by place from 1: "step, day, then per node: node, stress,
//           tensile strength, crack index"
//   ".cst"  lifts, steps, nodes; per lift "records, nodes, elements" and
//           then its records, laid out as in ".fem"
#pragma once

#include "platform/TextIO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct NodalRecord {
    double Day = 0;
    // Per node of the record's model, node n at n - 1: the temperature, or
    // the stress, tensile strength and crack index.
    std::vector<double> Temp, Stress, Strength, CrackIndex;
};

struct NodalFile {
    int LiftCount = 0, StepCount = 0, NodeCount = 0;
    std::map<int, NodalRecord> Record;  // by step (".tmp") or by place (".fem", ".cst")

    // The smallest and largest temperature of every record.
    std::pair<double, double> TempSpan() const {
        double lo = 1e300, hi = -1e300;
        for (const auto& [k, r] : Record)
            for (double t : r.Temp) lo = std::min(lo, t), hi = std::max(hi, t);
        return {lo, hi};
    }
};

inline NodalFile ReadTmpFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.good()) << path;
    FreeFormatReader in(file);
    NodalFile f;
    f.LiftCount = in.Int();
    f.StepCount = in.Int();
    std::vector<int> placing(f.LiftCount + 2), nodes(f.LiftCount + 1);
    for (int l = 1; l <= f.LiftCount; ++l) {
        placing[l] = in.Int();
        nodes[l] = in.Int();
        in.Int();
    }
    placing[f.LiftCount + 1] = f.StepCount;
    auto record = [&](int count) {
        const int k = in.Int();
        NodalRecord& r = f.Record[k];
        r.Day = in.Number();
        r.Temp.clear();
        for (int n = 1; n <= count; ++n) r.Temp.push_back(in.Number());
    };
    for (int l = 1; l <= f.LiftCount; ++l)
        for (int k = placing[l]; k < placing[l + 1]; ++k) record(nodes[l]);
    record(nodes[f.LiftCount]);
    f.NodeCount = nodes[f.LiftCount];
    EXPECT_TRUE(in.AtEnd()) << path;
    return f;
}

namespace result_files_detail {

inline void ReadStressRecord(FreeFormatReader& in, NodalRecord& r, int nodes) {
    in.Int();  // the step
    r.Day = in.Number();
    for (int n = 1; n <= nodes; ++n) {
        EXPECT_EQ(in.Int(), n);
        r.Stress.push_back(in.Number());
        r.Strength.push_back(in.Number());
        r.CrackIndex.push_back(in.Number());
    }
}

}  // namespace result_files_detail

inline NodalFile ReadFemFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.good()) << path;
    FreeFormatReader in(file);
    NodalFile f;
    f.LiftCount = in.Int();
    f.StepCount = in.Int();
    f.NodeCount = in.Int();
    in.Int();  // elements
    std::vector<int> placing(f.LiftCount + 2), nodes(f.LiftCount + 1);
    for (int l = 1; l <= f.LiftCount; ++l) {
        placing[l] = in.Int();
        nodes[l] = in.Int();
        in.Int();
    }
    placing[f.LiftCount + 1] = f.StepCount;
    int j = 0;
    for (int l = 1; l <= f.LiftCount; ++l)
        for (int k = placing[l]; k < placing[l + 1]; ++k) result_files_detail::ReadStressRecord(in, f.Record[++j], nodes[l]);
    EXPECT_TRUE(in.AtEnd()) << path;
    return f;
}

inline NodalFile ReadCstFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.good()) << path;
    FreeFormatReader in(file);
    NodalFile f;
    f.LiftCount = in.Int();
    f.StepCount = in.Int();
    f.NodeCount = in.Int();
    int j = 0;
    for (int l = 1; l <= f.LiftCount; ++l) {
        const int records = in.Int(), nodes = in.Int();
        in.Int();  // elements
        for (int r = 0; r < records; ++r) result_files_detail::ReadStressRecord(in, f.Record[++j], nodes);
    }
    EXPECT_TRUE(in.AtEnd()) << path;
    return f;
}
