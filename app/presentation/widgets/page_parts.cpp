/*
 * Makes the parts that the pages have in common, such as buttons, title bars and result lists, and
 * draws pieces of their list rows. The building functions set object names and properties and hand
 * back plain pointers, which the page lays out and fills with texts. showWorkState() and
 * showCleanState() then write the state of a scan or clean into those parts. Nothing is remembered
 * here between calls, so a page has to pass the full state each time.
 */
#include "presentation/widgets/page_parts.h"
#include "presentation/style/app_style.h"
#include "presentation/widgets/material_icon.h"

#include <QPainterPath>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"
#include "core/utils/file_size_formatter.h"
#include "presentation/providers/field_memory.h"
#include "presentation/providers/localization_scope.h"
#include "presentation/widgets/busy_indicator.h"
#include "presentation/widgets/confirm_dialog.h"
#include "presentation/widgets/report_banner.h"
#include "presentation/widgets/text_keys.h"

namespace kelvane {

// The theme is told from the widget's own palette: a window colour of lightness 20 picks the dark
// scheme, one of 240 the light. Without a widget the light scheme is used.
QColor schemeColor(const QWidget* widget, std::string_view role) {
    const bool dark = widget && widget->palette().color(QPalette::Window).lightness() < 128;
    const ColorScheme& scheme = dark ? AppTheme::dark() : AppTheme::light();
    // A role that the scheme lacks gives an opaque mid grey rather than an invalid colour.
    return QColor::fromRgba(scheme.color(role).value_or(0xFF808080));
}

// The symbol's colour is taken from the parent's theme now and stays in the icon; it does not
// change with the palette. Whoever needs it to follow the theme must set the icon again, as
// showWorkState() does for the scan button.
QPushButton* pageButton(const QString& text, std::string_view symbol, const char* kind, const QString& objectName,
                        QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setProperty("kind", QString::fromLatin1(kind));
    // Compared as a QByteArray: == on two char pointers would compare addresses, not letters.
    const bool filled = QByteArray(kind) == "filled";
    button->setIcon(
        MaterialIcon::icon(symbol, filled ? schemeColor(parent, "onPrimary") : schemeColor(parent, "primary")));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QFrame* card(const QString& objectName, const char* surface, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(objectName);
    frame->setProperty("surface", QString::fromLatin1(surface));
    return frame;
}

// The pen, brush and antialiasing set here stay on the painter; a caller that needs its old ones
// saves and restores around the call.
void paintTileCard(QPainter* painter, const QRect& card, const QWidget* view, bool focused) {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(focused ? QPen(schemeColor(view, "primary"), 2) : QPen(schemeColor(view, "outlineVariant"), 1));
    painter->setBrush(schemeColor(view, "surfaceContainerLow"));
    // Half a pixel inwards puts the thin line in the middle of a pixel: a card from 10 to 110 gets
    // its line at 10.5 and 109.5, which fills the outermost pixels sharply.
    painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// Leaves the painter set for the title and returns the bold font, so that the caller can measure
// or shorten the title in the font it is drawn in; bold text is wider than the row's.
QFont useTitleText(QPainter* painter, const QFont& rowFont, const QWidget* view) {
    QFont bold = rowFont;
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(schemeColor(view, "onSurface"));
    return bold;
}

void paintTick(QPainter* painter, const QRect& box, bool ticked, const QWidget* view) {
    // Drawn here rather than by the style: its box takes the palette's base
    // colour, which vanishes on a dark card.
    const QRectF square = QRectF(box).adjusted(2, 2, -2, -2);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // A locked list (while a clean runs) shows its ticks faded, as Material
    // draws a disabled control.
    if (view && !view->isEnabled()) painter->setOpacity(0.38);
    if (ticked) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(schemeColor(view, "primary"));
        painter->drawRoundedRect(square, 2, 2);
        QPainterPath mark;
        // The tick's corners are fractions of the square, so it grows with the box. For a box of
        // 20 at 0,0 the square is 16 wide from 2,2, and the mark runs from 5.52,10.32 down to
        // 8.72,13.52 and up to 14.48,6.80.
        mark.moveTo(square.left() + square.width() * 0.22, square.top() + square.height() * 0.52);
        mark.lineTo(square.left() + square.width() * 0.42, square.top() + square.height() * 0.72);
        mark.lineTo(square.left() + square.width() * 0.78, square.top() + square.height() * 0.30);
        painter->setPen(QPen(schemeColor(view, "onPrimary"), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The mark is an open path; with the brush left on, Qt would close it and fill it as a
        // triangle.
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(mark);
    } else {
        painter->setPen(QPen(schemeColor(view, "onSurfaceVariant"), 2));
        painter->setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on its line, so the box is drawn 1 further in: its outer
        // edge then matches the filled box and nothing jumps when the tick changes.
        painter->drawRoundedRect(square.adjusted(1, 1, -1, -1), 2, 2);
    }
    painter->restore();
}

QLabel* pageTitle(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("pageTitle"));
    QFont big = label->font();
    AppStyle::scaleFont(big, big, 1.6);
    big.setBold(true);
    label->setFont(big);
    // As tall as a button, so a title row with buttons and one without are alike.
    label->setFixedHeight(40);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QPushButton* stopCleanButton(QWidget* parent) {
    QPushButton* button = pageButton({}, "stop", "tonal", QStringLiteral("stopCleanButton"), parent);
    setTextKey(button, "cleanStop.button");
    // Hidden explicitly, so that it stays hidden when the page around it is shown; showWorkState()
    // brings it out while a clean runs.
    button->hide();
    return button;
}

// The widgets belong to `parent`, but the row belongs to nobody until the page adds it to its
// layout. The clean button has no text yet: showWorkState() writes it, as it contains the number
// selected.
TitleBar titleBar(std::string_view cleanSymbol, QWidget* parent) {
    TitleBar bar{new QHBoxLayout, nullptr, nullptr, nullptr, nullptr};
    bar.title = pageTitle(parent);
    bar.row->addWidget(bar.title, 1);
    bar.scan = pageButton(appText("page.scan"), "search", "filled", QStringLiteral("scanButton"), parent);
    bar.clean = pageButton({}, cleanSymbol, "tonal", QStringLiteral("cleanButton"), parent);
    bar.stop = stopCleanButton(parent);
    bar.row->addWidget(bar.scan);
    bar.row->addWidget(bar.clean);
    bar.row->addWidget(bar.stop);
    return bar;
}

// The title and the button come back without texts, which the caller sets. Both are children of
// the bar, so hiding or deleting the bar takes them along.
ActionBar actionBar(const QString& actionName, QWidget* parent) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("topBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(kPageMarginX, kPageMarginTop, kPageMarginX, 4);
    QLabel* title = pageTitle(bar);
    row->addWidget(title, 1);
    auto* action = new QPushButton(bar);
    action->setObjectName(actionName);
    action->setProperty("kind", QStringLiteral("filled"));
    action->setCursor(Qt::PointingHandCursor);
    row->addWidget(action);
    return {bar, title, action};
}

// Brings the shared parts in line with the work going on, and is to be called whenever one of the
// values changes. With 3 selected during a scan, the clean button reads 3 but is locked, and the
// scan button has become the stop button.
void showWorkState(const TitleBar& title, QWidget* filter, const SummaryBar& summary, const ResultList& results,
                   bool scanning, bool cleaning, std::int64_t selected) {
    title.scan->setText(appText(scanning ? "page.stop" : "page.scan"));
    title.scan->setIcon(MaterialIcon::icon(scanning ? "stop" : "search", schemeColor(title.scan, "onPrimary")));
    // Shown before the clean button is locked, so the focus it gives up
    // lands on the stop button beside it.
    title.stop->setVisible(cleaning);
    // Locked only during a clean: during a scan this button is what stops it.
    title.scan->setEnabled(!cleaning);
    title.clean->setText(appText("page.cleanSelected", {{QStringLiteral("n"), qint64(selected)}}));
    title.clean->setEnabled(selected > 0 && !scanning && !cleaning);
    filter->setEnabled(!scanning && !cleaning);
    // The list can still be used while a scan runs. Disabling the stack disables the list in it
    // too, and that is what paintTick() looks at to fade the ticks.
    results.stack->setEnabled(!cleaning);
    summary.spinner->setVisible(scanning || cleaning);
}

namespace {

QString sizeText(std::int64_t bytes) { return QString::fromStdString(FileSizeFormatter::format(bytes)); }

}  // namespace

QString cleaningText(const std::optional<RemovalProgress>& progress) {
    // Before the first progress, or with nothing to count, a text without numbers is shown instead
    // of "0 of 0".
    if (!progress || progress->total == 0) return appText("page.cleaning");
    return appText("page.cleaningProgress", {{QStringLiteral("done"), qint64(progress->done)},
                                             {QStringLiteral("n"), qint64(progress->total)},
                                             {QStringLiteral("bytesDone"), sizeText(progress->bytesDone)},
                                             {QStringLiteral("bytesTotal"), sizeText(progress->bytesTotal)}});
}

bool confirmRecycle(QWidget* parent, const char* bodyKey, std::int64_t count, std::int64_t bytes) {
    // The size as it was when the question opened.
    const QString size = sizeText(bytes);
    // The texts are passed as a function that holds copies of the numbers, so they do not change
    // with the page's selection. bodyKey is held as a bare pointer and must stay valid while the
    // dialog is open; a string literal does.
    return ConfirmDialog::ask(parent, [bodyKey, count, size] {
        return ConfirmDialog::Texts{
            appText("page.confirmTitle"),
            {{appText(bodyKey, {{QStringLiteral("n"), qint64(count)}, {QStringLiteral("size"), size}}), false}}};
    });
}

// Updates the line about the selection and the banner about the last clean. The order of the cases
// matters: a clean that ended early is reported as partial even if it removed nothing, then comes
// one that cleaned nothing, then the ordinary report. Without a report the banner is hidden.
void showCleanState(QLabel* selected, ReportBanner* banner, bool listed, std::int64_t count, std::int64_t bytes,
                    const std::optional<CleanReport>& report) {
    selected->setVisible(listed);
    selected->setText(appText("page.filesSelected",
                              {{QStringLiteral("n"), qint64(count)}, {QStringLiteral("size"), sizeText(bytes)}}));
    // These pages only move files to the Recycle Bin: nothing is freed until it is emptied.
    if (report && report->partial)
        banner->showReport(
            appText("cleanStop.filesReport", {{QStringLiteral("size"), sizeText(report->bytesFreed)},
                                              {QStringLiteral("n"), qint64(report->itemsDeleted)},
                                              {QStringLiteral("untried"), qint64(report->itemsUntried)},
                                              {QStringLiteral("failed"), qint64(report->failures.size())}}),
            *report);
    else if (report && cleanedNothing(*report))
        banner->showReport(appText("look.filesNothing", {{QStringLiteral("n"), qint64(report->failures.size())}}),
                           *report);
    else if (report)
        banner->showReport(appText("look.filesReport", {{QStringLiteral("size"), sizeText(report->bytesFreed)},
                                                        {QStringLiteral("n"), qint64(report->itemsDeleted)},
                                                        {QStringLiteral("failed"), qint64(report->failures.size())}}),
                           *report);
    else
        banner->hide();
}

// The label comes back without a text. The column has no owner until the page adds it to a layout.
Captioned captioned(QWidget* field, QWidget* parent) {
    auto* column = new QVBoxLayout;
    auto* label = new QLabel(parent);
    label->setProperty("tone", QStringLiteral("variant"));
    // As its buddy, the field gets the focus from the label's shortcut letter, and assistive tools
    // can name the field by the label.
    label->setBuddy(field);
    column->addWidget(label);
    column->addWidget(field);
    return {column, label};
}

// Both functions are copied into the connection and live as long as the button, so what they
// capture must live that long too. start() is asked at each click, so the dialog opens at the
// folder that is current then.
QPushButton* browseButton(std::function<QString()> start, std::function<void(const QString&)> chosen, QWidget* parent) {
    QPushButton* button = pageButton({}, "folder_open", "tonal", QStringLiteral("browseButton"), parent);
    setTextKey(button, "look.browse");
    QObject::connect(button, &QPushButton::clicked, button, [button, start, chosen] {
        const QString folder =
            QFileDialog::getExistingDirectory(button->window(), appText("look.browseTitle"), start());
        // Cancelling gives an empty string, and `chosen` is not called. Qt returns forward
        // slashes; on Windows C:/Data is passed on as C:\Data.
        if (!folder.isEmpty()) chosen(QDir::toNativeSeparators(folder));
    });
    return button;
}

// The object name is the key, so it must be set before this call, and two fields of one name would
// share a value. The memory is held by reference and must outlive the field. The text is put in
// before connecting, so restoring it is not written back as an edit.
void remember(QLineEdit* field, FieldMemory& memory) {
    field->setText(memory.value(field->objectName()));
    QObject::connect(field, &QLineEdit::textChanged, field,
                     [field, &memory](const QString& text) { memory.set(field->objectName(), text); });
}

void remember(QPlainTextEdit* field, FieldMemory& memory) {
    field->setPlainText(memory.value(field->objectName()));
    // Unlike a line edit's, this signal does not carry the text, so it is read from the field.
    QObject::connect(field, &QPlainTextEdit::textChanged, field,
                     [field, &memory] { memory.set(field->objectName(), field->toPlainText()); });
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("divider"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

WorkingLine workingLine(const QString& textName, QWidget* parent) {
    auto* widget = new QWidget(parent);
    auto* row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* indicator = new BusyIndicator(widget);
    auto* text = new QLabel(widget);
    text->setObjectName(textName);
    row->addWidget(indicator, 0, Qt::AlignVCenter);
    row->addWidget(text, 1);
    return {widget, indicator, text};
}

// Makes a page of the working line with `below` under it; the stretches at both ends keep the
// block in the middle of the height.
WorkingLine workingPage(const QString& textName, QWidget* parent, std::initializer_list<QWidget*> below) {
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(32, 16, 32, 16);
    column->addStretch(1);
    WorkingLine line = workingLine(textName, page);
    column->addWidget(line.widget, 0, Qt::AlignHCenter);
    for (QWidget* widget : below) {
        // The page takes the widgets over and deletes them with itself.
        widget->setParent(page);
        // Wrapping texts take the full width (they centre their own lines);
        // given only their hint width they would overlap the next line.
        auto* label = qobject_cast<QLabel*>(widget);
        column->addWidget(widget, 0, label && label->wordWrap() ? Qt::Alignment() : Qt::AlignHCenter);
    }
    column->addStretch(1);
    // The caller gets the whole page as `widget`, to show or hide as one; the inner line stays a
    // child of it.
    line.widget = page;
    return line;
}

// The indicator and status share one widget that is reached only through the row. As in
// titleBar(), the page must add the row to a layout.
SummaryBar summaryBar(QWidget* parent) {
    const WorkingLine working = workingLine(QStringLiteral("statusLine"), parent);
    SummaryBar bar{new QHBoxLayout, working.indicator, working.text, new QLabel(parent)};
    // A long status (the English ones are) wraps in the width the row
    // leaves instead of widening the page.
    bar.status->setWordWrap(true);
    // With its width hint ignored, the label takes what the row leaves and can become narrower
    // than its text.
    bar.status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar.selected->setObjectName(QStringLiteral("selectedText"));
    bar.row->addWidget(working.widget, 1);
    bar.row->addWidget(bar.selected);
    return bar;
}

Headline headline(const QString& mainName, const QString& detailName, QWidget* parent) {
    Headline lines{new QVBoxLayout, new QLabel(parent), new QLabel(parent)};
    lines.main->setObjectName(mainName);
    // Starts from the label's own font, so only the weight differs from the line below.
    QFont bold = lines.main->font();
    bold.setBold(true);
    lines.main->setFont(bold);
    lines.detail->setObjectName(detailName);
    lines.detail->setProperty("tone", QStringLiteral("variant"));
    lines.layout->addWidget(lines.main);
    lines.layout->addWidget(lines.detail);
    return lines;
}

// The stack has two pages: the empty text first, then the list with its tools above it. It opens
// on the first page added, so the empty text shows until the caller switches. The tools are part
// of the list's page and disappear with it.
ResultList resultList(const QString& listName, QWidget* parent) {
    // The label has no parent here; addWidget() below hands it to the stack, and the list's page
    // likewise.
    ResultList results{new QStackedWidget(parent), new QLabel, new QHBoxLayout, nullptr};
    results.emptyText->setObjectName(QStringLiteral("emptyText"));
    results.emptyText->setAlignment(Qt::AlignCenter);
    results.emptyText->setProperty("tone", QStringLiteral("variant"));
    results.stack->addWidget(results.emptyText);
    auto* listPage = new QWidget;
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addLayout(results.tools);
    results.list = new QListView(listPage);
    // ListPlaces finds the list again by this name when the page is made anew, so it should stay
    // the same from one time to the next.
    results.list->setObjectName(listName);
    // The view marks no rows as selected; the current row still moves with the keyboard.
    results.list->setSelectionMode(QAbstractItemView::NoSelection);
    results.list->setFrameShape(QFrame::NoFrame);
    // The scroll bar counts pixels, so a row can stand partly above the top edge; ListPlaces keeps
    // that part as its topOffset.
    results.list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    listLayout->addWidget(results.list, 1);
    results.stack->addWidget(listPage);
    return results;
}

}  // namespace kelvane
