#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "domain/entities/clean_report.h"
#include "domain/entities/removal_progress.h"

class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QListView;
class QPainter;
class QStackedWidget;
class QVBoxLayout;

namespace kelvane {

class BusyIndicator;
class FieldMemory;
class ReportBanner;

// Parts every cleaning page shares. Each carries an object name so the
// window's style sheet can style them; colours that the style sheet cannot
// express (painted tiles, chips) come from the Material scheme that matches
// the widget's palette.

// A colour of the Material scheme whose brightness matches `widget`'s palette.
QColor schemeColor(const QWidget* widget, std::string_view role);

// A push button with a symbol; `kind` is the window style's button kind.
QPushButton* pageButton(const QString& text, std::string_view symbol, const char* kind, const QString& objectName,
                        QWidget* parent = nullptr);

// A rounded card; `surface` is the window style's surface ("container", …).
QFrame* card(const QString& objectName, const char* surface, QWidget* parent = nullptr);

// What the painted tiles of the cleaning pages share: the rounded card
// behind a tile, and a tick box; both in the colours of `view`'s scheme.
// A card whose row has the keyboard focus gets a ring in the primary colour.
void paintTileCard(QPainter* painter, const QRect& card, const QWidget* view, bool focused = false);
void paintTick(QPainter* painter, const QRect& box, bool ticked, const QWidget* view);
// Sets `painter` up for a tile's title line: the row's font in bold, in the
// scheme's text colour. Returns the bold font, to measure the title with.
QFont useTitleText(QPainter* painter, const QFont& rowFont, const QWidget* view);

// A page's title (pageTitle), the same on every page: its font, weight and
// height, so the row it starts sits alike whatever buttons share it. Pages
// place it 24 px from the left and 16 px from the top (kPageMargin).
QLabel* pageTitle(QWidget* parent);
inline constexpr int kPageMarginX = 24;
inline constexpr int kPageMarginTop = 16;

// The "停止清理" (Stop cleaning) button beside a page's clean button
// (stopCleanButton), hidden until the page shows it while a clean runs.
QPushButton* stopCleanButton(QWidget* parent);

// The top row of a page that searches and cleans: the title (pageTitle),
// the filled scan button (scanButton), the tonal clean button (cleanButton)
// and the stop button of a running clean (stopCleanButton). The title starts
// empty; the page names it in its language.
struct TitleBar {
    QHBoxLayout* row;
    QLabel* title;
    QPushButton* scan;
    QPushButton* clean;
    QPushButton* stop;
};
TitleBar titleBar(std::string_view cleanSymbol, QWidget* parent);
// The top row of a page with one action (the disk map, the programs): the
// title, scaled 1.5 and taking the free width, then the action button
// (`actionName`). Both start empty; the page names them in its language.
struct ActionBar {
    QWidget* bar;
    QLabel* title;
    QPushButton* action;
};
ActionBar actionBar(const QString& actionName, QWidget* parent);
// A file page's scan button stops the search `holder` runs, or else calls
// `start`, which first reads the page's fields.
template <class Holder, class Start>
void connectScanToggle(QPushButton* scan, Holder& holder, QObject* context, Start start) {
    QObject::connect(scan, &QPushButton::clicked, context, [&holder, start] {
        if (holder.status() == decltype(holder.status())::scanning)
            holder.cancelScan();
        else
            start();
    });
}
// The question before a file page sends its ticked files to the Recycle Bin:
// the page's own text `bodyKey`, one sentence with the count {n} and the
// size {size} in it.
bool confirmRecycle(QWidget* parent, const char* bodyKey, std::int64_t count, std::int64_t bytes);
// That question over what `holder` has ticked, then its clean on yes.
template <class Holder>
void confirmThenClean(QWidget* page, Holder& holder, const char* bodyKey) {
    if (confirmRecycle(page, bodyKey, holder.selectedCount(), holder.selectedBytes())) holder.cleanSelected();
}
// The ticked count and size (once anything is listed) and the banner of the
// last clean, the same on both file pages; a stopped clean's banner says so.
void showCleanState(QLabel* selected, ReportBanner* banner, bool listed, std::int64_t count, std::int64_t bytes,
                    const std::optional<CleanReport>& report);

// A caption in the muted tone over its field, which a screen reader names
// after it. The caption starts empty; the page writes it in its language.
struct Captioned {
    QVBoxLayout* layout;
    QLabel* caption;
};
Captioned captioned(QWidget* field, QWidget* parent);

// A "浏览…" (Browse…) button beside a folder field: the system's folder
// picker (native on Windows), opened at `start()`, hands the folder chosen,
// in the system's separators, to `chosen`; a cancelled picker changes nothing.
QPushButton* browseButton(std::function<QString()> start, std::function<void(const QString&)> chosen, QWidget* parent);

// Starts `field` with what `memory` kept under its object name, and keeps
// each change there.
void remember(QLineEdit* field, FieldMemory& memory);
void remember(QPlainTextEdit* field, FieldMemory& memory);

// A thin line between the parts of a page.
QFrame* divider(QWidget* parent);

// The one way a page shows it is working: the busy indicator turning beside
// a text named `textName` (empty; the page words it). A line that stays when
// the work ends (a status line) hides only its indicator.
struct WorkingLine {
    QWidget* widget;
    BusyIndicator* indicator;
    QLabel* text;
};
WorkingLine workingLine(const QString& textName, QWidget* parent);
// A working line centred on a page of its own (`widget`), for a body with
// nothing else to show while it works; `below` are centred under it.
WorkingLine workingPage(const QString& textName, QWidget* parent, std::initializer_list<QWidget*> below = {});

// The line under a file page's filter: a working line whose text is the
// status line (statusLine), its indicator turning while searching or
// cleaning, and what is ticked (selectedText).
struct SummaryBar {
    QHBoxLayout* row;
    BusyIndicator* spinner;
    QLabel* status;
    QLabel* selected;
};
SummaryBar summaryBar(QWidget* parent);

// A file page's results: a muted centred text (emptyText) until there is
// something to list, then a row of tools over the list named `listName`.
struct ResultList {
    QStackedWidget* stack;
    QLabel* emptyText;
    QHBoxLayout* tools;
    QListView* list;
};
ResultList resultList(const QString& listName, QWidget* parent);

// A file page's controls as its holder stands. While it searches, the scan
// button reads "停止扫描" (Stop scan) and the filter waits; while it cleans, the scan
// button, the filter and the whole result list (rows, ticks and their tools)
// are locked, since the clean works on the ticks as they were when it began.
// The clean button shows the ticked count and is usable only when neither
// runs, and the stop button shows only while a clean does; the busy
// indicator turns while either runs.
// "正在清理 12/40 项 · 1.20 MB / 4.00 MB" while a clean runs, or the plain
// "正在清理…" before its first figures arrive, in the current language.
QString cleaningText(const std::optional<RemovalProgress>& progress);

void showWorkState(const TitleBar& title, QWidget* filter, const SummaryBar& summary, const ResultList& results,
                   bool scanning, bool cleaning, std::int64_t selected);

// A bold line over a quieter one, stacked, as report banners and summary
// cards show what happened; the two labels are named `mainName` and
// `detailName`.
struct Headline {
    QVBoxLayout* layout;
    QLabel* main;
    QLabel* detail;
};
Headline headline(const QString& mainName, const QString& detailName, QWidget* parent);

}  // namespace kelvane
