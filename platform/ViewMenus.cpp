/*
 * Builds the menu items that change the shared view state and redraw a picture window. Choosing a
 * zoom item asks for the pan step, applies the command through the references in the view, then
 * redraws. A helper object owned by the window restores the defaults when the window goes.
 */
#include "ViewMenus.h"

#include <QAction>

namespace {

struct ItemText {
    ViewCommand Command;
    const char* Name;
    const char* Caption;
};

constexpr ItemText Items[] = {
    {ViewCommand::Initial, "mnuInitial", "元に戻す"}, {ViewCommand::Big, "mnuBig", "拡大"},
    {ViewCommand::Small, "mnuSmall", "縮小"},         {ViewCommand::Up, "mnuUp", "上に移動"},
    {ViewCommand::Down, "mnuDown", "下に移動"},       {ViewCommand::Right, "mnuRight", "右に移動"},
    {ViewCommand::Left, "mnuLeft", "左に移動"},
};

// Qt deletes an object's children with it, so this destructor runs while the window is being
// destroyed, and the window needs no code for it.
class ViewReset : public QObject {
public:
    ViewReset(QObject* window, ViewState view) : QObject(window), view_(view) {}
    ~ViewReset() override { ResetView(view_); }

private:
    ViewState view_;
};

}  // namespace

ZoomMenu::ZoomMenu(QWidget* window, ViewState view, std::function<double()> panStep, std::function<void()> redraw)
    : QMenu(QString::fromUtf8("ズ－ム"), window) {
    setObjectName("mnuZoom");
    for (const ItemText& item : Items) {
        QAction* action = addAction(QString::fromUtf8(item.Caption));
        action->setObjectName(item.Name);
        // Indexed by the command's value, not by the row, so Item() does not depend on the order
        // of the table.
        items_[static_cast<int>(item.Command)] = action;
        const ViewCommand command = item.Command;
        QObject::connect(action, &QAction::triggered, this, [view, panStep, redraw, command] {
            ApplyViewCommand(view, command, panStep ? panStep() : 0);
            if (redraw) redraw();
        });
    }
    if (window) ResetViewOnUnload(window, view);
}

void ResetViewOnUnload(QWidget* window, ViewState view) { new ViewReset(window, view); }

QAction* AddNumberToggle(QMenu* menu, const char* objectName, const char* caption, std::function<void()> redraw) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(objectName);
    action->setCheckable(true);
    action->setChecked(false);
    // triggered comes after the mark has flipped, so the redraw sees the new state; a setChecked
    // from code does not emit it.
    QObject::connect(action, &QAction::triggered, menu, [redraw] {
        if (redraw) redraw();
    });
    return action;
}
