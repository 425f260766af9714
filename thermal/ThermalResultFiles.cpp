/*
 * Formats temperature results as fixed-column text and reads the per-node maxima back. Nodal
 * records come in two forms with the same layout: one goes line by line to a stream, the other is
 * appended to a string the caller writes later. The maxima are written with two decimals, so what
 * the reader returns is the rounded value.
 */
#include "ThermalResultFiles.h"

#include "platform/NumberFormat.h"
#include "platform/TextIO.h"
#include "project/FieldFormat.h"

void WriteTemperatureHeader(std::ostream& out, int liftCount, int stepCount, const Array<int>& LiftTable) {
    WriteLine(out, FieldLine().Field(liftCount, "###0", 5));
    WriteLine(out, FieldLine().Field(stepCount, "###0", 5));
    for (int l = 1; l <= liftCount; ++l)
        WriteLine(out, FieldLine()
                           .Field(LiftTable(l, 1), "###0", 5)
                           .Field(LiftTable(l, 2), "###0", 5)
                           .Field(LiftTable(l, 3), "###0", 5));
}

// With n = 0 only the head line is written, because the loop that emits value lines never runs.
void WriteNodalRecord(std::ostream& out, int index, int indexWidth, double day, const Array<double>& values, int n) {
    WriteLine(out, FieldLine().Field(index, "###0", indexWidth).Field(day, "#0.0##", 10));
    FieldLine line;
    for (int i = 1; i <= n; ++i) {
        line.Field(values(i), "0.000E+00", 12);
        // A line closes after ten values or at the last one, so n = 23 gives lines of 10, 10 and
        // 3, and n = 20 gives no empty third line.
        if (i % 10 == 0 || i == n) {
            WriteLine(out, line);
            line.Clear();
        }
    }
}

void AppendNodalRecord(std::string& text, int index, int indexWidth, double day, const Array<double>& values, int n) {
    text += FieldLine().Field(index, "###0", indexWidth).Field(day, "#0.0##", 10).Str();
    text += CRLF;
    // Built on the first call and reused, so the pattern is not constructed again for each value.
    static const NumberPattern valuePattern("0.000E+00");
    if (n >= 1) (void)values(n);  // raises error 9 before reading past the array
    const double* v = values.Data();
    FieldLine line;
    for (int i = 1; i <= n; ++i) {
        if (i % 10 == 1) line.Clear();
        line.Field(v[i], valuePattern, 12);
        if (i % 10 == 0 || i == n) {
            text += line.Str();
            text += CRLF;
        }
    }
}

void WriteMaxTemperature(std::ostream& out, int nodes, int elements, const Array<double>& MaxTempNode) {
    WriteLine(out, PrintLine().Num(nodes).Zone().Num(elements));
    for (int n = 1; n <= nodes; ++n)
        WriteLine(out, FieldLine()
                           .Field(n, "#####", 5)
                           .Field(MaxTempNode(n, 1), "##0.00", 10)
                           .Field(MaxTempNode(n, 2), "##0.00", 10));
}

// Both counts and each node number are read only to move past them; values are stored by position,
// so the lines must run from node 1 upwards.
void ReadMaxTemperature(std::istream& in, int nodes, Array<double>& MaxTempNode) {
    FreeFormatReader reader(in);
    reader.Number();
    reader.Number();
    for (int n = 1; n <= nodes; ++n) {
        reader.Number();
        MaxTempNode(n, 1) = reader.Number();
        MaxTempNode(n, 2) = reader.Number();
    }
}
