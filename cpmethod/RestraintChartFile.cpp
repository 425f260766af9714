/*
 * Computes the restraint charts by solving models and writes them as text. The abscissa lists
 * below fix the layout: they decide which models are built, how wide the tables are and what the
 * heading lines say. Generation fills a table set by column lookup, and the writer prints that set
 * against the same lists, so a changed list needs newly generated charts before writing.
 */
#include "RestraintChartFile.h"

#include "RestraintModel.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace {

const std::vector<double> SlabRN{0.25, 0.5, 0.75, 1, 1.5, 2, 2.5, 3, 4, 5, 6, 8, 10, 12, 15, 20, 25, 30, 40, 60, 100};
const std::vector<double> SlabRM{0.25, 0.5, 0.75, 1, 1.25, 1.5, 2, 2.5, 3, 3.5, 4, 5, 6, 7, 8, 10, 12, 14, 16, 20};
const std::vector<double> WallFirst{0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75, 2, 2.5, 3,  3.5, 4,  4.5, 5,
                                    6,    7,   8,    9, 10,   12,  14,   16, 18,  20, 25,  30, 40};
const std::vector<double> WallLater{0.25, 0.5, 1, 1.5, 2, 2.5, 3, 4, 5, 6, 8, 10, 12, 15, 20, 30};

// Where `lengthRatio` stands in a chart's abscissae, or -1.
int ColumnOf(const std::vector<double>& abscissae, double lengthRatio) {
    // Exact comparison works because the ratios looked up are copies of these same literals; a
    // ratio found by arithmetic could miss its column.
    const auto it = std::find(abscissae.begin(), abscissae.end(), lengthRatio);
    return it == abscissae.end() ? -1 : static_cast<int>(it - abscissae.begin());
}

}  // namespace

const std::vector<double>& ChartAbscissae(int structureType, int coefficient) {
    switch (structureType) {
    // Only the slab has separate lists for RN and RM; for walls the coefficient makes no
    // difference.
    case 0: return coefficient == 0 ? SlabRN : SlabRM;
    case 1: return WallFirst;
    case 2: return WallLater;
    default: assert(false && "structure types are 0, 1 and 2"); return SlabRN;
    }
}

// Clamping precedes rounding: 0.12346 becomes 1234.6, then 1235, then 0.1235, while -0.02 gives 0
// and 1.3 gives 1.
double ChartFileValue(double value) { return std::round(std::clamp(value, 0.0, 1.0) * 1e4) / 1e4; }

RestraintChartSet GenerateRestraintCharts(const ChartMeshOptions& options, const std::function<void(int, int)>& done) {
    // One model per type and L/H: the union of the RN and the RM abscissae.
    struct Job {
        int type;
        double lengthRatio;
    };
    std::vector<Job> jobs;
    for (int type = 0; type <= 2; ++type) {
        // A copy, since the RM abscissae are appended to it. For the slab, 21 RN ratios gain 1.25,
        // 3.5, 7, 14 and 16, which makes 26 models; the walls add 27 and 16, so 69 in all.
        std::vector<double> ratios = ChartAbscissae(type, 0);
        for (double r : ChartAbscissae(type, 1))
            if (ColumnOf(ratios, r) < 0) ratios.push_back(r);
        std::sort(ratios.begin(), ratios.end());
        for (double r : ratios) jobs.push_back({type, r});
    }

    RestraintChartSet charts;
    // The tables get their full size first, because the loop below assigns by index.
    for (int type = 0; type <= 2; ++type)
        for (int coef = 0; coef <= 2; ++coef)
            charts.Value[type][coef].assign(ChartRowCount,
                                            std::vector<double>(ChartAbscissae(type, coef).size(), 0.0));
    int finished = 0;
    for (const Job& job : jobs) {
        // Either column may be -1, but not both. Slab L/H 60 is in the RN list alone, so the
        // moments are not asked for; L/H 7 is in the RM list alone, so its RN is dropped.
        const int rnColumn = ColumnOf(ChartAbscissae(job.type, 0), job.lengthRatio);
        const int rmColumn = ColumnOf(ChartAbscissae(job.type, 1), job.lengthRatio);
        // Built once per ratio and solved for the 26 values of Ec/Er.
        RestraintModel model(job.type, job.lengthRatio, options);
        for (int m = 0; m < ChartRowCount; ++m) {
            const RestraintValues v = model.Solve(ChartEcEr(m), rmColumn >= 0);
            if (rnColumn >= 0) charts.Value[job.type][0][m][rnColumn] = ChartFileValue(v.RN);
            if (rmColumn >= 0) {
                charts.Value[job.type][1][m][rmColumn] = ChartFileValue(v.RM1);
                charts.Value[job.type][2][m][rmColumn] = ChartFileValue(v.RM2);
            }
        }
        if (done) done(++finished, static_cast<int>(jobs.size()));
    }
    return charts;
}

void WriteRestraintCharts(std::ostream& out, const RestraintChartSet& charts) {
    char text[32];
    for (int type = 0; type <= 2; ++type) {
        for (int coef = 0; coef <= 2; ++coef) {
            const std::vector<double>& abscissae = ChartAbscissae(type, coef);
            for (std::size_t c = 0; c < abscissae.size(); ++c) {
                std::snprintf(text, sizeof text, "%g", abscissae[c]);
                out << (c ? " " : "") << text;
            }
            // CR LF is written out in full, so the stream must be binary: a Windows text stream
            // would turn it into CR CR LF.
            out << "\r\n";
            for (const std::vector<double>& row : charts.Value[type][coef]) {
                for (std::size_t c = 0; c < row.size(); ++c) {
                    // Four decimals match the rounding of ChartFileValue, so printing loses
                    // nothing more.
                    std::snprintf(text, sizeof text, "%.4f", row[c]);
                    out << (c ? " " : "") << text;
                }
                out << "\r\n";
            }
        }
    }
}
