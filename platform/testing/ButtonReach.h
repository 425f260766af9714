// Whether each button a user sees in a window takes a click aimed at its
// middle.  A click goes to the topmost widget under the pointer, not to the
// button a test names: a widget lying over part of a button (a label, a
// layout cell that kept its place, a window of its own) takes the click
// there and the button never hears of it.  A test that clicks the button
// object itself cannot see that, so this looks at what lies under the point.
//
// The point is where a user aims: the middle of a push button; the middle
// of the indicator and caption of a radio button or check box, whose widget
// may stretch wider than the part that takes its clicks.
//
// Three looks at each visible, enabled button:
//   - the window's own widget under the point (what Qt routes the click to)
//     is the button or a part of it;
//   - no other visible widget of the window that is stacked above the
//     button reaches over its clickable part at all (an overlap elsewhere on
//     the button would swallow clicks a little aside of the middle);
//   - no window that stays above this one (a window it owns, a pop-up) and
//     no hidden-but-mapped remnant lies over the point; on a real display
//     QApplication::widgetAt asks the window system, which knows the
//     stacking, and must name the button too.
//
//   for (const std::string& fault : ButtonsMissingTheirClick(window)) ADD_FAILURE() << fault;
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <string>
#include <vector>

namespace button_reach {

inline std::string Describe(const QWidget* widget) {
    if (!widget) return "nothing";
    std::string text = widget->metaObject()->className();
    if (!widget->objectName().isEmpty()) text += " \"" + widget->objectName().toStdString() + "\"";
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button && !button->text().isEmpty())
        text += " (" + button->text().toStdString() + ")";
    if (widget->window() && widget->window() != widget)
        text += " of " + Describe(widget->window());
    return text;
}

// The part of the button that takes its clicks, in its own pixels.
inline QRect ClickRect(const QAbstractButton* button) {
    QStyle::SubElement element;
    if (qobject_cast<const QRadioButton*>(button))
        element = QStyle::SE_RadioButtonClickRect;
    else if (qobject_cast<const QCheckBox*>(button))
        element = QStyle::SE_CheckBoxClickRect;
    else
        return button->rect();
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    return button->style()->subElementRect(element, &option, button).intersected(button->rect());
}

// The child of `ancestor` on the way down to `widget` (itself when it is one).
inline QObject* ChildTowards(const QObject* ancestor, QObject* widget) {
    while (widget && widget->parent() != ancestor) widget = widget->parent();
    return widget;
}

// Whether `over` is drawn above `under` in their window: of the two
// branches below their nearest common ancestor, the later child is on top.
inline bool StackedAbove(const QWidget* over, const QWidget* under) {
    for (const QWidget* common = under->parentWidget(); common; common = common->parentWidget()) {
        if (!common->isAncestorOf(over)) continue;
        const QObjectList& children = common->children();
        return children.indexOf(ChildTowards(common, const_cast<QWidget*>(over))) >
               children.indexOf(ChildTowards(common, const_cast<QWidget*>(under)));
    }
    return false;
}

// Whether `window` is owned, directly or through other windows, by `owner`.
inline bool OwnedBy(const QWidget* window, const QWidget* owner) {
    for (const QWidget* w = window->parentWidget(); w; w = w->parentWidget())
        if (w->window() == owner) return true;
    return false;
}

}  // namespace button_reach

// Every fault found, one line each; empty when every button takes its click.
inline std::vector<std::string> ButtonsMissingTheirClick(QWidget* window) {
    using namespace button_reach;
    std::vector<std::string> faults;
    const bool realDisplay = QGuiApplication::platformName() != QLatin1String("offscreen");
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->window() != window || !button->isVisible() || !button->isEnabled()) continue;
        const QRect clickable = ClickRect(button);
        if (clickable.isEmpty()) {
            faults.push_back(Describe(button) + ": nothing of it takes a click");
            continue;
        }
        const QPoint aim = clickable.center();
        const QPoint inWindow = button->mapTo(window, aim);
        const QPoint global = button->mapToGlobal(aim);
        const std::string where = " at its middle (" + std::to_string(inWindow.x()) + ", " +
                                  std::to_string(inWindow.y()) + " in the window)";

        QWidget* routed = window->childAt(inWindow);
        if (routed != button && !button->isAncestorOf(routed))
            faults.push_back(Describe(button) + where + " gives the click to " + Describe(routed));

        const QRect area(button->mapTo(window, clickable.topLeft()), clickable.size());
        for (QWidget* other : widgets) {
            if (other == button || other->window() != window || !other->isVisible() ||
                other->testAttribute(Qt::WA_TransparentForMouseEvents) || other->isAncestorOf(button) ||
                button->isAncestorOf(other) || !StackedAbove(other, button))
                continue;
            const QRect otherArea(other->mapTo(window, QPoint(0, 0)), other->size());
            if (otherArea.intersects(area))
                faults.push_back(Describe(button) + " is partly under " + Describe(other));
        }

        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top == window || !top->isVisible() || !top->frameGeometry().contains(global)) continue;
            const bool staysAbove = OwnedBy(top, window) || top->windowType() == Qt::Popup ||
                                    top->windowType() == Qt::ToolTip ||
                                    top->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            if (staysAbove) faults.push_back(Describe(button) + where + " lies under the window " + Describe(top));
        }

        if (realDisplay) {
            QWidget* shown = QApplication::widgetAt(global);
            if (shown != button && !button->isAncestorOf(shown))
                faults.push_back(Describe(button) + where + " is, on the screen, " + Describe(shown));
        }
    }
    return faults;
}
