// The time-history text table: the series of the graph as fixed columns, one
// line per step 1..StepCount after a header, each line ended by CR LF.
//
//   "Step No.  " " Day   " then per series "    Node." + node in "###"/3
//   step "####"/5, age "##0.00"/10, then per series value "#0.00"/12
//
// Fields are never cut: a wider number (a 4-digit node) lengthens its line.
#pragma once

#include <iosfwd>
#include <string>

class Platform;
struct PlotSeries;

void WriteTimeHistoryExport(std::ostream& out, const PlotSeries& series);

// The file for a name chosen in the save dialog: a name ending in ".txt"
// is the file itself; one ending in "." and three other characters gets
// ".txt" in their place; any other name gets ".txt" appended (cutting four
// characters off a name without an extension would lose part of the name,
// or of its folder).  An empty name raises error 52.
std::string TimeHistoryExportPath(const std::string& chosen);

// "数値をファイルに出力": the save dialog "ファイル名を入力してください。"
// with "テキストデ－タ(*.txt)|*.txt", then the table, written whole or not
// at all (an earlier file of that name stays intact on failure).  A cancel
// and every failure raise to the command's file-dialog trap.
void ExportTimeHistory(const PlotSeries& series, Platform& platform);
