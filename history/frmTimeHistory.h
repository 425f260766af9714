// The time-history window: the graph of one result quantity against age at
// the nodes the user picks.
//
// Loading reads the result file of the word in HistoryMode (the window's
// loaded word from then on) and draws nothing: the window stays black until
// the node picker hands over its series (ShowSeries).  From then on every
// resize recomputes the axes and draws once.  Titles, automatic axes and
// the picker follow the loaded word.  A time-history command for another
// word (or another project) while the window is open reloads it (Reload).
//
// The colour switches ReverseColor and Monochrome are the data block's,
// shared with the result window; this window's check marks start
// unchecked at every loading and follow only its own commands.
//
// The window shows what its file holds now, as the result window does
// (results/Pic.h): a command that writes its file, the step list that
// labels it, a file the verdict on its results rests on or its node
// picker's mesh has it read again (ProjectFilesReplaced, Refresh), keeping
// the picked nodes, the typed axes and the line style; a failed read, or
// results no longer of today's inputs (LoadHistoryOfRun), leaves it on the
// earlier run, its caption saying so, until the run writes the file anew;
// meanwhile it neither exports its numbers nor copies its picture.  Its
// caption names the
// quantity, as its menu item does, and the project:
// "ＦＥＭ温度解析　材齢と温度の関係 - wall1".
#pragma once

#include "history/HistoryData.h"
#include "history/TimeHistoryGraph.h"
#include "platform/Platform.h"
#include "platform/WindowRegistry.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class DeferredMessage;
class MeshView;
class Platform;
class QAction;
class QActionGroup;
class QMenu;
struct ProgramData;

class frmTimeHistory : public QMainWindow, public ProjectFilesWindow {
public:
    // Opens the node picker for this window ("出力節点設定").
    using NodePickerOpener = std::function<void(frmTimeHistory&)>;

    // The prompts' title of the typed axes: the program's title.
    static constexpr const char* ProgramTitle = "温度応力解析プログラム";
    static constexpr const char* PrintNotice =
        "印刷機能は、現在サポ－トされておりません。\r\r"
        "計算結果を印刷するは、「画像をクリップボ－ドに保存」を選択し、\r"
        "印刷したい画像をクリップボ－ドに保存した後に、\r"
        "Word等のアプリケ－ションで「貼り付け」を選択します。\r"
        "印刷したい場合には、アプリケ－ションの印刷を実行すれば印刷されます。";

    // Said when the graph goes over to results on another mesh: the nodes
    // it showed are not nodes there, and none is drawn until picked.
    static constexpr const char* NoNodesNotice =
        "この結果の出力節点はまだ選ばれていません。\r"
        "「プロット設定」→「出力節点設定」で節点を選んでください。";

    // Reads the file of Data.HistoryMode and makes the window, centred on
    // the screen.  A failed ".fem" or ".cst" read raises (53 for a missing
    // file) and no window is made; a failed ".tmp" read is reported and the
    // window opens with what was read.
    static frmTimeHistory* Load(ProgramData& Data, Platform& platform, QWidget* parent = nullptr);

    frmTimeHistory(ProgramData& Data, Platform& platform, HistoryData loaded, QWidget* parent = nullptr);
    ~frmTimeHistory() override;

    void SetNodePickerOpener(NodePickerOpener opener) { openNodePicker_ = std::move(opener); }

    // The open window on `loaded`, read for Data.HistoryMode and
    // ProjectBase, as a new loading would have it (automatic axes), where
    // it stands and at its size, its line style kept.  On the same picker
    // mesh (the thermal deck for the temperature and FEM words, the CP
    // section for the CP words) of the same project the graph keeps its
    // nodes and shows the new quantity at them, and an open picker keeps
    // its picks; on another mesh the picker closes, to start anew from the
    // new mesh, and the graph shows the nodes it last showed on that kind
    // of mesh of the project, or is black until nodes are picked.
    // On its own word and project (the file read again) it keeps its typed
    // axes too, and an open picker reads its mesh again when that changed,
    // keeping the picks the new mesh has.
    void Reload(HistoryData loaded);

    // Reads the file of the loaded word again (Data.ProjectBase must be the
    // window's project) and reloads in place; a failure shows its one
    // message (in the trap a time-history command uses) and marks the
    // caption.  True when the file was read whole and its step list is the
    // one of the run that wrote it.
    bool Refresh();
    // Whether its file, its step list or a file the verdict on its results
    // rests on (project/RunRecord.h), or the mesh of its open picker,
    // changed since read.
    bool FilesChanged() const;
    // The window shows a run its files no longer hold.
    bool ShowsEarlierRun() const { return earlierRun_; }
    void MarkEarlierRun();
    // Before the numbers leave the window (the text table, the clipboard):
    // a window that shows an earlier run, or whose files were written since
    // it read them, reads them again; false, after that reading's one
    // message, when it still cannot show results of today's inputs.
    bool ShowsTodaysResults();
    // The caption of the loaded word with the project's name (and the mark
    // of an earlier run); empty for a word outside the seven.
    QString Caption() const;

    // ---- ProjectFilesWindow --------------------------------------------------
    const std::string& WindowProject() const override { return loadedBase_; }
    void ProjectFilesReplaced(const std::string& base, const std::vector<std::string>& extensions,
                              bool complete) override;

    const HistoryData& Loaded() const { return loaded_; }
    // The project whose file the window read.
    const std::string& LoadedBase() const { return loadedBase_; }
    const PlotSeries& Series() const { return series_; }
    const GraphAxes& Axes() const { return axes_; }
    GraphLines Lines() const;
    MeshView* View() const { return view_; }
    QMenu* Popup() const { return mnuPopup_; }
    // How many times the graph has been drawn into the window.
    int Drawings() const { return drawings_; }

    // The picker's hand-over: the window's series become these, then the
    // titles, the axes and the graph (TimeHistoryIni).
    void ShowSeries(PlotSeries series);
    // Titles of the loaded word, automatic axes, then the graph.
    void TimeHistoryIni();
    // The graph with the axes as they stand.
    void DrawPlot();

    // ---- Commands of the menus ---------------------------------------------
    void mnuPlotNode_Click();
    void mnuAutoAxis_Click();
    void mnuXaxis_Click();
    void mnuYaxis_Click();
    void mnuLine_Click(int Index);
    void mnuReverse_Click();
    void mnuMonochrome_Click();
    void mnuClipBoard_Click();
    void mnuFileWrite_Click();
    void mnuPrint_Click();
    void mnuEnd_Click();

private:
    // What the next drawing of the view does: a resize draws only with
    // series; the commands ask for the whole redraw or the graph alone.
    enum class Pending { Resize = 0, Plot = 1, Full = 2 };

    void BuildMenus();
    QAction* AddItem(QMenu* menu, const char* name, const char* caption, std::function<void()> command,
                     bool fileDialog = false);
    void Draw(Pending what);
    void Redraw();
    void Paint();
    void TypedAxis(bool xAxis);
    // The three input boxes of a typed axis: its least and largest value and
    // its grid interval.
    static std::vector<NumberQuestion> AxisQuestions(bool xAxis);
    void ShowCaption();
    // The node picker this window opened, or null.
    class frmNodeSelect* Picker() const;

    ProgramData& Data_;
    Platform& platform_;
    HistoryData loaded_;
    std::string loadedBase_;
    PlotSeries series_;
    GraphAxes axes_;
    NodePickerOpener openNodePicker_;
    Pending pending_ = Pending::Resize;
    int drawings_ = 0;
    bool earlierRun_ = false;
    std::map<MeshSource, std::vector<int>> nodesOfMesh_;  // the nodes last shown on each kind of mesh

    MeshView* view_ = nullptr;
    std::unique_ptr<DeferredMessage> message_;
    QMenu* mnuPopup_ = nullptr;
    QActionGroup* lineGroup_ = nullptr;
    QAction* mnuLine_[3] = {};
    QAction* mnuReverse_ = nullptr;
    QAction* mnuMonochrome_ = nullptr;
};

// The caption of a time-history word: its menu's and its item's captions,
// "ＦＥＭ温度解析　材齢と温度の関係"; null for a word outside the seven.
const char* TimeHistoryCaption(std::string_view historyMode);
