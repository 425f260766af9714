// What every fuzz target shares: the input cut into the files a reader takes
// together, and the one line between a refusal and a finding.
//
// A reader may refuse any input with the program's own errors (a run-time
// error, a message for the user, a solver failure); anything else that
// escapes it (std::out_of_range, std::bad_alloc, a crash, a sanitizer
// report) is a finding.
#pragma once

#include "platform/RunTime.h"
#include "project/ProgramData.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The files of one input, separated by the byte 0x1E (record separator).
inline std::vector<std::string> Files(const std::uint8_t* data, std::size_t size, std::size_t count) {
    std::vector<std::string> files(count);
    std::size_t f = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0x1E && f + 1 < count) {
            ++f;
            continue;
        }
        files[f].push_back(static_cast<char>(data[i]));
    }
    return files;
}

// The first byte chooses which of `choices` readers of a family reads the rest.
inline int Choice(const std::uint8_t*& data, std::size_t& size, int choices) {
    if (size == 0) return 0;
    const int c = data[0] % choices;
    ++data;
    --size;
    return c;
}

// A data block at its defaults with every array allocated, as every
// command starts from, but at smaller capacities: allocating the program's
// full capacities costs a tenth of a second an input, and the readers check
// their counts against whatever the capacities are.
inline ProgramData FreshData() {
    ProgramData Data;
    SetDefaults(Data);
    Data.MaxNode = 120;
    Data.MaxElement = 120;
    Data.MaxStep = 200;
    ArrayIni(Data);
    return Data;
}

// Runs f; the program's own refusals end it quietly.
template <typename F>
void Refusable(F&& f) {
    try {
        f();
    } catch (const RunTimeError&) {
    } catch (const UserMessageError&) {
    }
}

}  // namespace fuzz
