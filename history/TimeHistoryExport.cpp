/*
 * Writes the series of the graph as a text table to a file named in a save dialog.
 * ExportTimeHistory asks for the name, TimeHistoryExportPath settles its ending, and
 * WriteTimeHistoryExport fills a staged file that is committed last.
 */
#include "TimeHistoryExport.h"

#include "TimeHistoryGraph.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "project/FieldFormat.h"

#include <algorithm>
#include <ostream>

namespace {

// Characters (not bytes) of a UTF-8 text.
std::size_t CharacterCount(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) {
        // In UTF-8 the bytes after a character's first have the form 10xxxxxx; leaving them out
        // counts three kana as 3, not 9.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

void WriteTimeHistoryExport(std::ostream& out, const PlotSeries& series) {
    const int count = series.PlotNodeCount;
    std::string line = "Step No.  ";
    line += " Day   ";
    for (int k = 1; k <= count; ++k) {
        line += "    Node.";
        line += FormatRight(series.PlotNode(k), "###", 3);
    }
    out << line << "\r\n";
    for (int j = 1; j <= series.StepCount; ++j) {
        line = FormatRight(j, "####", 5);
        line += FormatRight(series.StepDay(j), "##0.00", 10);
        for (int k = 1; k <= count; ++k) line += FormatRight(series.PlotValue(j, k), "#0.00", 12);
        out << line << "\r\n";
    }
}

std::string TimeHistoryExportPath(const std::string& chosen) {
    if (chosen.empty()) throw RunTimeError(Err::BadFileName);
    const std::size_t dot = chosen.rfind('.');
    if (dot != std::string::npos) {
        const std::string_view tail = std::string_view(chosen).substr(dot + 1);
        // A separator after the dot means the dot belongs to a folder. "run.dat" becomes
        // "run.txt", but "a.dir/run" becomes "a.dir/run.txt".
        const bool extension = tail.find_first_of("/\\") == std::string_view::npos && CharacterCount(tail) == 3;
        if (extension) return chosen.substr(0, dot) + ".txt";
    }
    return chosen + ".txt";
}

void ExportTimeHistory(const PlotSeries& series, Platform& platform) {
    FileDialogRequest request;
    request.Kind = FileDialogKind::Save;
    request.Title = "ファイル名を入力してください。";
    request.Filter = "テキストデ－タ(*.txt)|*.txt";
    request.FileName = "";
    const std::string path = TimeHistoryExportPath(platform.FileDialog(request));
    StagedFiles files;
    WriteTimeHistoryExport(files.Open(path), series);
    // Reached only when the whole table was written without an exception.
    files.Commit();
}
