// Writes the restraint charts of the CP method, "rnrm.dat", from the
// program's own finite-element model (cpmethod/rnrm-dat.md tells how).
//
//   gen_rnrm [output file]      default: rnrm.dat in the current folder
#include "cpmethod/RestraintChartFile.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: gen_rnrm [output file]\n";
        return 2;
    }
    const char* path = argc == 2 ? argv[1] : "rnrm.dat";
    try {
        const auto start = std::chrono::steady_clock::now();
        const RestraintChartSet charts = GenerateRestraintCharts({}, [](int done, int all) {
            std::fprintf(stderr, "\r%d / %d models", done, all);
        });
        std::ofstream out(path, std::ios::binary);
        WriteRestraintCharts(out, charts);
        out.close();
        if (!out) {
            std::cerr << "\ncannot write " << path << "\n";
            return 1;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "\nwrote %s in %.1f s\n", path, seconds);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "\n" << e.what() << "\n";
        return 1;
    }
}
