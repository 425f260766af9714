// The free-format reader and the leading-number conversion every work file
// goes through, and the comma-separated rows of the tables with the one
// whole-number check of their fields.
#include "FuzzSupport.h"
#include "platform/TextIO.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int choice = fuzz::Choice(data, size, 3);
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (choice == 0) {
        fuzz::Refusable([&] { LeadingNumber(text); });
        return 0;
    }
    if (choice == 2) {
        std::istringstream in(text);
        for (const auto& row : ReadCommaRows(in, 1))
            for (const std::string& field : row) WholeNumberIn(field, -32767, 32767);
        return 0;
    }
    // Items read by count in the mixes the readers use, to the end.
    std::istringstream in(text);
    FreeFormatReader reader(in);
    fuzz::Refusable([&] {
        for (int k = 0; k < 100000 && !reader.AtEnd(); ++k) {
            switch (k % 4) {
            case 0: reader.Number(); break;
            case 1: reader.Int(); break;
            case 2: reader.Text(); break;
            default: reader.Line(); break;
            }
        }
    });
    return 0;
}
