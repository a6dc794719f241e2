#include "presentation/widgets/list_places.h"

#include <QAbstractItemView>
#include <QScrollBar>

#include <algorithm>
#include <functional>

namespace kelvane {
namespace {

// The scrolled parts of a page, each with its key: its object name and how
// many of that name came before it. Only those in the page's own window: a
// combo box's list lives in a popup of its own.
QList<std::pair<QString, QAbstractScrollArea*>> scrolledParts(const QWidget& page) {
    QList<std::pair<QString, QAbstractScrollArea*>> parts;
    QHash<QString, int> seen;
    for (QAbstractScrollArea* area : page.findChildren<QAbstractScrollArea*>()) {
        if (area->window() != page.window()) continue;
        const QString name = area->objectName();
        parts.append({name + u'#' + QString::number(seen[name]++), area});
    }
    return parts;
}

// The row at the top of a list's viewport, looked for along its middle: the
// rows' margins leave gaps at their sides.
QModelIndex topRow(const QAbstractItemView& view) {
    const int middle = view.viewport()->width() / 2;
    for (int y = 0; y < std::min(view.viewport()->height(), 64); y += 4) {
        const QModelIndex row = view.indexAt(QPoint(middle, y));
        if (row.isValid()) return row;
    }
    return {};
}

// Tries `step` each time the scroll bar's range changes until it says it is
// done: a list lays its rows out after it is shown, some in batches, and the
// range grows with them. The user's own scrolling wins, and once the rows
// change the old place means nothing.
class PlaceBack : public QObject {
public:
    PlaceBack(QScrollBar* bar, const QAbstractItemModel* rows, std::function<bool()> step)
        : QObject(bar), _step(std::move(step)) {
        connect(bar, &QScrollBar::rangeChanged, this, &PlaceBack::_try);
        connect(bar, &QScrollBar::actionTriggered, this, &QObject::deleteLater);
        if (rows) {
            connect(rows, &QAbstractItemModel::modelReset, this, &QObject::deleteLater);
            connect(rows, &QAbstractItemModel::rowsInserted, this, &QObject::deleteLater);
            connect(rows, &QAbstractItemModel::rowsRemoved, this, &QObject::deleteLater);
        }
        _try();
    }

private:
    void _try() {
        if (_step()) deleteLater();
    }

    std::function<bool()> _step;
};

}  // namespace

void ListPlaces::keep(const QWidget& page) {
    for (const auto& [key, area] : scrolledParts(page)) {
        Place place{area->verticalScrollBar()->value()};
        if (const auto* view = qobject_cast<QAbstractItemView*>(area)) {
            const QModelIndex current = view->currentIndex();
            place.currentRow = current.isValid() ? current.row() : -1;
            const QModelIndex top = place.scroll > 0 ? topRow(*view) : QModelIndex();
            if (top.isValid()) {
                place.topRow = top.row();
                place.topOffset = view->visualRect(top).top();
            }
        }
        _places.insert(key, place);
    }
}

void ListPlaces::restore(QWidget& page) const {
    for (const auto& [key, area] : scrolledParts(page)) {
        const auto found = _places.constFind(key);
        if (found == _places.constEnd()) continue;
        const Place place = *found;
        QScrollBar* bar = area->verticalScrollBar();
        auto* view = qobject_cast<QAbstractItemView*>(area);
        const QAbstractItemModel* rows = view ? view->model() : nullptr;
        if (rows && place.currentRow >= 0 && place.currentRow < rows->rowCount()) {
            // The current row may have been scrolled out of sight: it must
            // not pull the list to it.
            const bool autoScroll = view->hasAutoScroll();
            view->setAutoScroll(false);
            view->setCurrentIndex(rows->index(place.currentRow, 0));
            view->setAutoScroll(autoScroll);
        }
        if (rows && place.topRow >= 0) {
            // By row, not by pixel: rows unfolded before may be folded now.
            if (place.topRow >= rows->rowCount()) continue;
            new PlaceBack(bar, rows, [view, bar, place] {
                const QModelIndex top = view->model()->index(place.topRow, 0);
                view->scrollTo(top, QAbstractItemView::PositionAtTop);
                bar->setValue(bar->value() - place.topOffset);
                return view->visualRect(top).top() == place.topOffset || bar->value() == bar->maximum();
            });
        } else if (place.scroll > 0) {
            new PlaceBack(bar, rows, [bar, place] {
                bar->setValue(std::min(place.scroll, bar->maximum()));
                return bar->maximum() >= place.scroll;
            });
        }
    }
}

}  // namespace kelvane
