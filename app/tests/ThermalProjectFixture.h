// The work files of small thermal projects, as the input windows write them,
// in a folder of their own, for the tests of the deck writer and its command.
#pragma once

#include "platform/Files.h"
#include "platform/testing/TempFolder.h"
#include "project/ProgramData.h"

#include <gtest/gtest.h>


#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

// Lines ended by CR LF.
inline std::string Lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) (text += line) += "\r\n";
    return text;
}

// Two lifts on ground (lift 0): element 1 is the ground, elements 3 (lift 1)
// and 2, 4 (lift 2) are numbered out of placing order.  Nodes 1 and 2 are held
// at 15.25 °C; elements 2 to 4 generate heat.  Lift 1 is placed on 2024/04/01
// at step 0, lift 2 a day later at step 3; five steps up to 48 h.
inline std::map<std::string, std::string> TwoLiftWorkFiles() {
    return {
        {".wme", Lines({"   10    4",
                        "    1      0.00      0.00",
                        "    2   1234.56      0.00",
                        "    3      0.00    500.00",
                        "    4   1234.56    500.00",
                        "    5      0.00   1000.00",
                        "    6   1234.56   1000.00",
                        "    7      0.00   1500.00",
                        "    8   1234.56   1500.00",
                        "    9      0.00   2000.00",
                        "   10   1234.56   2000.00",
                        "    1         1         2         4         3",
                        "    2         3         4         6         5",
                        "    3         5         6         8         7",
                        "    4         7         8        10         9"})},
        {".mat", Lines({"要素番号,熱伝導率,密度,比熱,数字の１",
                        " 1 , 3.5 , 2600 , .8 , 1 ",
                        " 2 , 2.7 , 2400 , 1.15 , 1 ",
                        " 3 , 2.7 , 2400 , 1.15 , 1 ",
                        " 4 , .88 , 2350 , 1.05 , 1 "})},
        {".lf1", Lines({"要素番号,リフト番号", " 1 , 0 ", " 2 , 2 ", " 3 , 1 ", " 4 , 2 "})},
        {".lf2", Lines({"リフト番号,年,月,日,Ｋ(Ｑ∞),α,t0,s",
                        " 1 , 2024 , 4 , 1 , 40 , 1.2 , 0 , 1 ",
                        " 2 , 2024 , 4 , 2 , 35 , .8 , .5 , 1 "})},
        {".ini", Lines({"節点番号,初期温度,温度固定",
                        " 1 , 15.25 , 1 ",
                        " 2 , 15.25 , 1 ",
                        " 3 , 20 , 0 ",
                        " 4 , 20 , 0 ",
                        " 5 , 20 , 0 ",
                        " 6 , 20 , 0 ",
                        " 7 , 20 , 0 ",
                        " 8 , 20 , 0 ",
                        " 9 ,-1.5 , 0 ",
                        " 10 ,-1.5 , 0 "})},
        {".wk6", Lines({" 0 ", " 1 ", " 1 ", " 1 "})},
        {".wk7", Lines({" 1 ",
                        "     3     8     7  9999  9999        12.5000         0.0000         0.0000",
                        " 2 ",
                        "     4    10     9     3  9999        14.0000         8.5000         0.0000",
                        "     4     8    10     4     5         6.2500         5.5000         1.1250"})},
        {".wk4", Lines({" 2 ", "2024/04/01", "2024/04/02", "2024/04/03", " 0 ", " 2 ", " 1 ", " 2 "})},
        {".wk5", Lines({"    2", "    5", "    0    0    0", "    3    0    0", " 0.00", " 6.00", " 12.00",
                        " 24.00", " 36.00", " 48.00"})},
        {".wk8", Lines({" 5 ",
                        " 0            20.50",
                        " 1            19.25",
                        " 2            18.00",
                        " 3            21.40",
                        " 4            -2.50",
                        " 5            22.00"})},
    };
}

// The same model with lift 2 on the composite hydration-heat model, placed at
// step 7 of twelve steps of 0.24 h.
inline std::map<std::string, std::string> CompositeWorkFiles() {
    auto files = TwoLiftWorkFiles();
    files[".lf2"] = Lines({"リフト番号,年,月,日,Ｋ(Ｑ∞),α,t0,s",
                           " 1 , 2024 , 4 , 1 , 40 , 1.2 , 0 , 1 ",
                           " 2 , 2024 , 4 , 1 , 999 , 999 , 999 , 999 "});
    files[".wk4"] = Lines({" 2 ", "2024/04/01", "2024/04/01", "2024/04/02", " 0 ", " 2 ", " 1 ", " 2 "});
    std::string wk5 = Lines({"    2", "   12", "    0    0    0", "    7    0    0"});
    std::string wk8 = Lines({" 12 "});
    for (int n = 0; n <= 12; ++n) {
        char line[64];
        std::snprintf(line, sizeof line, " %.2f\r\n", 0.24 * n);
        wk5 += line;
        std::snprintf(line, sizeof line, " %d            %.2f\r\n", n, 10.0 + n);
        wk8 += line;
    }
    files[".wk5"] = wk5;
    files[".wk8"] = wk8;
    return files;
}

// A project folder that is removed with the test; Data has its defaults and
// names the project "<folder>/p".
class ThermalProjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDefaults(Data);
        Data.ProjectBase = Base();
    }

    std::string Base() const { return (dir_ / "p").string(); }
    std::string Path(std::string_view extension) const { return Base() + std::string(extension); }
    void Write(std::string_view extension, const std::string& text) const {
        std::ofstream(Path(extension), std::ios::binary) << text;
    }
    void WriteAll(const std::map<std::string, std::string>& files) const {
        for (const auto& [extension, text] : files) Write(extension, text);
    }
    std::string Read(std::string_view extension) const { return ReadWholeFile(Path(extension)); }
    bool Exists(std::string_view extension) const { return FileExists(Path(extension)); }

    ProgramData Data;
    TempFolder temp_{"deck"};
    const std::filesystem::path dir_ = temp_.Path();
};
