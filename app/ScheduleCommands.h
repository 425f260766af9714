// The commands of the thermal menu that open the schedule and boundary
// windows: "解析ステップ", "外気温", "熱伝達境界" and "断熱温度上昇量設定".
//
// The step calendar (StepDate) is kept in no file, so after File Open or a
// restart it is not in memory: the ambient, heat-transfer and rise commands
// rebuild it from ".wk4" and ".wk5" before their windows use it, and open
// nothing when that fails.
#pragma once

class frmMDImain;
class Platform;
class WindowRegistry;
struct ProgramData;

// The stages the steps were laid on (the element lifts and the lift dates
// that "解析ステップ" kept in ".wk4") must be those of the lift assignment
// (".lf1") and the lift table (".lf2") as saved now: otherwise the one
// message that the steps must be set again is raised (UserMessageError).
// Files that are missing or do not read are left to the readers that need
// them.
void RequireStagesOfTheLifts(const ProgramData& Data);

// Attaches the four commands to their menu items.
void ConnectScheduleCommands(frmMDImain& main);

// "解析ステップ": the mesh, the element lifts (".lf1") and the lift table
// (".lf2") read, the composite flag taken from the lift table's 999 marks,
// then the time-step window.
void mnuStep_Click(ProgramData& Data, Platform& platform, WindowRegistry& windows);
// "外気温".
void mnuAmbient_Click(ProgramData& Data, Platform& platform, WindowRegistry& windows);
// "熱伝達境界": the mesh, ".wk4" and ".wk2" read, the calendar rebuilt, the
// window opened at lift 1.
void mnuThermalConductivity_Click(ProgramData& Data, Platform& platform, WindowRegistry& windows);
// "断熱温度上昇量設定": the rise table, then its list, or with the composite
// model the message and the save item.
void mnuTemperatureRise_Click(ProgramData& Data, Platform& platform, WindowRegistry& windows);
