/*
 * Adds keyboard and context-menu handling to an item view from outside, through one event filter
 * on both the view and its viewport. Key presses are answered for the current row, context-menu
 * events for the row under the pointer. The answer is one of the caller's functions or, for a
 * tick, a write to the model; returning false leaves the event to the view.
 */
#include "presentation/widgets/row_keys.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QKeyEvent>

namespace kelvane {
namespace {

class RowKeys : public QObject {
public:
    RowKeys(QAbstractItemView* view, RowActions actions) : QObject(view), _view(view), _actions(std::move(actions)) {
        // Key presses arrive at the view, but mouse context-menu events arrive at its viewport, so
        // both need the filter.
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == _view->viewport() && event->type() == QEvent::ContextMenu) return _rowMenu(event);
        if (watched != _view || event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex current = _view->currentIndex();
        if (!current.isValid()) return false;
        // Runs before the switch, so the caller can take over Space, Enter or the menu keys by
        // returning true.
        if (_actions.key && _actions.key(key, current)) return true;
        switch (key->key()) {
            case Qt::Key_Space:
            case Qt::Key_Select: {
                if (!(current.flags() & Qt::ItemIsUserCheckable) || !(current.flags() & Qt::ItemIsEnabled))
                    return false;
                // A partly checked row counts as not ticked, so Space checks it.
                const bool ticked = current.data(Qt::CheckStateRole).toInt() == Qt::Checked;
                _view->model()->setData(current, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
                return true;
            }
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (!_actions.open) return false;
                _actions.open(current);
                return true;
            case Qt::Key_F10:
                if (!(key->modifiers() & Qt::ShiftModifier)) return false;
                [[fallthrough]];
            case Qt::Key_Menu: {
                if (!_actions.menu) return false;
                const QRect row = _view->visualRect(current);
                _actions.menu(current, _view->viewport()->mapToGlobal(QPoint(row.right() - 40, row.bottom())));
                return true;
            }
            default: return false;
        }
    }

private:
    bool _rowMenu(QEvent* event) {
        auto* click = static_cast<QContextMenuEvent*>(event);
        // The event was sent to the viewport, so its position is already in the coordinates
        // indexAt expects.
        const QModelIndex row = _view->indexAt(click->pos());
        if (!_actions.menu || !row.isValid()) return false;
        _view->setCurrentIndex(row);
        _actions.menu(row, click->globalPos());
        return true;
    }

    QAbstractItemView* _view;
    RowActions _actions;
};

}  // namespace

// The view is the filter's parent and deletes it, so no pointer is kept here.
void giveRowKeys(QAbstractItemView* view, RowActions actions) { new RowKeys(view, std::move(actions)); }

}  // namespace kelvane
