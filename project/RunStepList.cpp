/*
 * Maps a result extension to the step list copy kept for it, and stages that copy among the run's
 * result files.
 */
#include "RunStepList.h"

#include "platform/Files.h"

std::string_view RunStepListOf(std::string_view resultExtension) {
    if (resultExtension == ".tmp") return ThermalRunStepList;
    if (resultExtension == ".sre" || resultExtension == ".sra" || resultExtension == ".dis" ||
        resultExtension == ".fem")
        return StressRunStepList;
    if (resultExtension == ".cst") return CPRunStepList;
    return {};
}

void StageRunStepList(StagedFiles& files, const std::string& list, const std::string& copy) {
    std::string text;
    try {
        text = ReadWholeFile(list);
    } catch (const RunTimeError&) {
        // The copy is still staged, with no bytes, so the failure does not stop the run.
        text.clear();
    }
    files.Open(copy) << text;
}
