// Before the thermal input deck is assembled, every work file it reads by
// row count must belong to the mesh it is assembled on.  A file written for
// an earlier mesh would otherwise be read row by row into the wrong nodes and
// elements, or past its end.
#pragma once

#include <span>
#include <string>
#include <string_view>

struct ProgramData;

// Compares the work files of the project ProjectBase names with the merged
// mesh ".wme": one ".ini" row per node; one ".lf1", ".wk6" and ".mat" row and
// one ".wk4" element lift per element; one ".lf2" row per lift of ".lf1"; and
// in ".wk7" the edges of exactly those lifts, each a side of an element
// placed by then.  Raises one UserMessageError that names every file that is
// missing or does not fit, with the input that writes it again.  Reads only.
void CheckWorkFilesAgainstMesh(const ProgramData& Data);

// Every work file of the deck read by its one reader, whatever the mesh,
// raising the error only for the fields that hold no value of their kind
// ("abc", "1B", "1e10" for a count, a fixed flag of 2), all of them named
// by file, line and field: the first check of the saving, so that a hand
// edit is told before any file is compared with another.
void CheckWorkFileFields(const ProgramData& Data);

// The field of a work file (".ini", ".lf1", ".lf2", ".wk6", ".mat", ".wk7",
// ".wk8") that holds no value of its kind when read by its one reader
// against the mesh and lifts in memory: "p.ini の 3 行目「初期温度」が「abc」
// です。数値でなければなりません。"; empty when none does (or the file does
// not fit as a whole, or is missing).  Of ".wk9", the end date that is no
// date; empty also for an empty file.
std::string WorkFileFieldFault(const ProgramData& Data, std::string_view extension);

// What a window that reads its work files when it opens tells when they do
// not read (written for another mesh, or a field edited by hand): the files,
// the field that stopped each, and that the input starts from nothing.
std::string UnreadWorkFileText(const ProgramData& Data, std::span<const std::string_view> extensions);
