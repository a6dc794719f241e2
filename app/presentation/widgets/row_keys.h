#pragma once

#include <QModelIndex>
#include <QPoint>
#include <functional>

class QAbstractItemView;
class QKeyEvent;

namespace kelvane {

// What the keys of a painted list do beyond the view's own arrows.
struct RowActions {
    // Enter or Return on the current row: unfold it, open it, drill in.
    std::function<void(const QModelIndex&)> open;
    // The menu key or Shift+F10, or a right click on a row: the row's menu at
    // `globalPos`.
    std::function<void(const QModelIndex&, const QPoint& globalPos)> menu;
    // Asked first with every key press; true when it took the key (a list
    // whose rows hold several ticks moves between them this way).
    std::function<bool(QKeyEvent*, const QModelIndex&)> key;
};

// Gives a painted list its keyboard path: the arrows move (the view's own),
// Space ticks or unticks the current row through the model's check state,
// and Enter and the menu key do what `actions` says. A right click opens the
// menu of the row under the pointer, which becomes the current row.
void giveRowKeys(QAbstractItemView* view, RowActions actions);

}  // namespace kelvane
