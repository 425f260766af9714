// A project folder of its own for each test, and a small model whose band
// flags a test sets as the mesh window would.
#pragma once

#include "platform/testing/TempFolder.h"
#include "project/ProgramData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class TempProject {
public:
    std::string Base() const { return (folder_.Path() / "proj").string(); }
    std::string Folder() const { return folder_.Path().string(); }

private:
    TempFolder folder_{"stress"};
};

inline std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A model of `nodes` nodes and `elements` elements with the arrays the
// dialogs touch allocated as the stress commands and the mesh window leave
// them, no band drawn.
inline void MakeModel(ProgramData& Data, int nodes, int elements) {
    SetDefaults(Data);
    ArrayIni(Data);
    Data.NodeCount = nodes;
    Data.ElementCount = elements;
    Data.NodeInBand.ReDim(Data.MaxNode);
    Data.NodePick.ReDim(Data.MaxNode);
    Data.FixCondition.ReDim(Data.MaxNode);
    Data.ElementInBand.ReDim(Data.MaxElement);
    Data.ElementPick.ReDim(Data.MaxElement);
    Data.ElementMaterial.ReDim(elements, Data.MaterialPropCount);
    Data.ManualInputTable.ReDim(Data.MaxStep, 2);
    Data.ManualPatternNo = 1;
}
