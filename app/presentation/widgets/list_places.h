#pragma once

#include <QHash>
#include <QString>

class QWidget;

namespace kelvane {

// Where the lists of one page stood: each list's row at the top and current
// row, and the scroll position of the page's other scrolled parts (the junk
// page's categories). Only the selected page exists, so a page made again
// (after another page, or after the language was changed on the settings
// page) would open every list at its top: the window keeps this for each page
// and hands the lists back their place. A list that no longer has that row
// opens at its top.
class ListPlaces {
public:
    // Notes where each list of `page` stands.
    void keep(const QWidget& page);
    // Puts each list of `page` back where keep() found it: the current row at
    // once, the row at the top as soon as the list has laid it out, unless the
    // user scrolls first.
    void restore(QWidget& page) const;

private:
    struct Place {
        int scroll = 0;
        int currentRow = -1;
        int topRow = -1;    // a list's row at the top of its viewport
        int topOffset = 0;  // where that row's top was, at or above the viewport's
    };
    // By the list's object name and its place among the page's lists of that
    // name: a page builds its parts in the same order every time.
    QHash<QString, Place> _places;
};

}  // namespace kelvane
