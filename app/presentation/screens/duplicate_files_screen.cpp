/*
 * Turns the folders typed in and a size threshold into a search for identical files, and shows the
 * groups found, the progress and the report of a clean. User actions go out as calls on the
 * provider, and its changed signal comes back to _refresh, which redraws the page from the
 * provider's state. The buttons therefore need not update the page themselves. The list gets its
 * rows from the model, and folding a group or moving the focus between copies is done by writing
 * to the model's roles.
 */
#include "presentation/screens/duplicate_files_screen.h"

#include <QHBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/utils/file_size_formatter.h"
#include "presentation/delegates/duplicate_group_delegate.h"
#include "presentation/models/duplicate_group_model.h"
#include "presentation/providers/localization_scope.h"
#include "presentation/widgets/scan_gaps_text.h"
#include "presentation/widgets/page_parts.h"
#include "presentation/widgets/text_keys.h"
#include "presentation/widgets/report_banner.h"
#include "presentation/widgets/row_keys.h"
#include "presentation/widgets/size_chips.h"

namespace kelvane {

namespace {

QString sizeText(std::int64_t bytes) { return QString::fromStdString(FileSizeFormatter::format(bytes)); }

}  // namespace

// Keeps the order of the text and any repeated folder; the browse button relies on the order when
// it takes the last entry. For example "C:\A ; D:\My Files" followed by two line breaks is cut
// into "C:\A ", " D:\My Files" and an empty piece, which leaves C:\A and D:\My Files. Spaces
// inside a path survive, as they do not separate.
QStringList DuplicateFilesScreen::splitDirectories(const QString& text) {
    // Static, so the pattern is compiled on the first call and reused afterwards.
    static const QRegularExpression separators(QStringLiteral("[;\\n]+"));
    QStringList pieces;
    for (const QString& piece : text.split(separators)) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty()) pieces << trimmed;
    }
    return pieces;
}

DuplicateFilesScreen::DuplicateFilesScreen(DuplicateProvider& provider, QWidget* parent)
    : QWidget(parent), _provider(provider), _model(new DuplicateGroupModel(provider, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);

    _title = titleBar("cleaning_services", this);
    setTextKey(_title.title, "duplicates.title");
    layout->addLayout(_title.row);
    connectScanToggle(_title.scan, _provider, this, [this] { _startSearch(); });
    connect(_title.clean, &QPushButton::clicked, this, [this] {
        // Said before the question; the holder refuses such a clean anyway.
        if (_provider.hasUnsafeSelection()) {
            emit snackBarRequested(appText("duplicates.keepOne"), 4000);
            return;
        }
        confirmThenClean(this, _provider, "duplicates.confirmBody");
    });
    connect(_title.stop, &QPushButton::clicked, &_provider, &DuplicateProvider::cancelClean);

    _filter = card(QStringLiteral("filterCard"), "container", this);
    auto* filterLayout = new QVBoxLayout(_filter);
    _directories = new QPlainTextEdit(_filter);
    _directories->setObjectName(QStringLiteral("directoriesField"));
    setPlaceholderKey(_directories, "duplicates.dirsHint");
    setNameKey(_directories, "duplicates.dirsLabel");
    // Two lines of text plus 16 pixels: with a line spacing of 17 the field is 50 pixels high. The
    // height is worked out once, so a later font change does not alter it, and a longer list
    // scrolls inside the field.
    _directories->setFixedHeight(_directories->fontMetrics().lineSpacing() * 2 + 16);
    // A plain text field takes Tab as a character by default, which would trap keyboard users here
    // and put tabs into paths.
    _directories->setTabChangesFocus(true);
    // The field handles its own key presses, so the screen has to see Ctrl+Enter before it does;
    // eventFilter below takes it.
    _directories->installEventFilter(this);
    remember(_directories, _provider.fields());
    const Captioned directories = captioned(_directories, _filter);
    setTextKey(directories.caption, "duplicates.dirsLabel");
    // A chosen folder joins the list on a line of its own.
    QPushButton* browse = browseButton(
        [this] {
            // Gives the last folder listed, or an empty string when the field holds none, since
            // back() must not be called on an empty list.
            const QStringList folders = splitDirectories(_directories->toPlainText());
            return folders.isEmpty() ? QString() : folders.back();
        },
        [this](const QString& folder) {
            QStringList folders = splitDirectories(_directories->toPlainText());
            // The comparison is by exact text, case included, so C:\Data and c:\data count as two
            // folders. Writing the pieces back also tidies the field: semicolons become line
            // breaks and blank lines go.
            if (!folders.contains(folder)) folders << folder;
            _directories->setPlainText(folders.join(u'\n'));
        },
        _filter);
    auto* directoriesRow = new QHBoxLayout;
    directoriesRow->addLayout(directories.layout, 1);
    directoriesRow->addWidget(browse, 0, Qt::AlignBottom);
    filterLayout->addLayout(directoriesRow);
    auto* chipRow = new QHBoxLayout;
    // Thresholds are in bytes with 1 KB taken as 1024: 256 × 1024 = 262,144 and 10 × 1024 × 1024 =
    // 10,485,760. Label and value are written separately, so change both together.
    _chips = new SizeChips({{QStringLiteral("≥ 256 KB"), 262'144},
                            {QStringLiteral("≥ 1 MB"), 1'048'576},
                            {QStringLiteral("≥ 10 MB"), 10'485'760},
                            {QStringLiteral("≥ 100 MB"), 104'857'600}},
                           _filter);
    // The choice goes to the provider, and _refresh marks the chip from minBytes(), so the row
    // shows the threshold that the provider holds.
    connect(_chips, &SizeChips::chosen, &_provider, &DuplicateProvider::setMinBytes);
    chipRow->addWidget(_chips);
    auto* note = new QLabel(_filter);
    setTextKey(note, "duplicates.note");
    note->setProperty("tone", QStringLiteral("variant"));
    // Wraps into whatever the chips leave rather than widening the page:
    // the English note is longer.
    note->setWordWrap(true);
    // Ignored takes the label's own width out of the layout's sums, which would let it shrink to
    // nothing; the minimum of 120 pixels keeps it readable.
    note->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    note->setMinimumWidth(120);
    note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    chipRow->addWidget(note, 1);
    filterLayout->addLayout(chipRow);
    layout->addWidget(_filter);

    _summary = summaryBar(this);
    layout->addLayout(_summary.row);
    _report = new ReportBanner(this);
    layout->addWidget(_report);
    layout->addWidget(divider(this));

    _results = resultList(QStringLiteral("groupList"), this);
    QPushButton* first = pageButton({}, "check", "text", QStringLiteral("keepFirstButton"), this);
    QPushButton* oldest = pageButton({}, "check", "text", QStringLiteral("keepOldestButton"), this);
    QPushButton* none = pageButton({}, "deselect", "text", QStringLiteral("selectNoneButton"), this);
    setTextKey(first, "duplicates.keepFirst");
    setTextKey(oldest, "duplicates.keepOldest");
    setTextKey(none, "page.selectNone");
    // These three change the selection in the provider and remove nothing; files go after the
    // clean button and its confirmation.
    connect(first, &QPushButton::clicked, &_provider, &DuplicateProvider::selectKeepFirstInEachGroup);
    connect(oldest, &QPushButton::clicked, &_provider, &DuplicateProvider::selectKeepOldestInEachGroup);
    connect(none, &QPushButton::clicked, &_provider, &DuplicateProvider::deselectAll);
    _results.tools->addWidget(first);
    _results.tools->addWidget(oldest);
    _results.tools->addWidget(none);
    _results.tools->addStretch();
    _groupCount = new QLabel(this);
    _groupCount->setObjectName(QStringLiteral("groupCount"));
    _results.tools->addWidget(_groupCount);
    // The tools are made after the list they sit over; Tab reaches them first.
    QWidget::setTabOrder(none, _results.list);
    // A Qt view owns neither its model nor its delegate. The model is a child of this screen and
    // the delegate a child of the list, so both are deleted with the page.
    _results.list->setModel(_model);
    auto* delegate = new DuplicateGroupDelegate(_provider, _results.list);
    connect(delegate, &DuplicateGroupDelegate::snackBarRequested, this, &DuplicateFilesScreen::snackBarRequested);
    _results.list->setItemDelegate(delegate);
    // Enter the handlers in this order: fold or unfold the row, open a menu for it (none here),
    // and take further keys, where _moveCopy returns true for a key it has used.
    giveRowKeys(_results.list, {[this](const QModelIndex& index) {
                                    _model->setData(index, !index.data(DuplicateGroupModel::ExpandedRole).toBool(),
                                                    DuplicateGroupModel::ExpandedRole);
                                },
                                {},
                                [this](QKeyEvent* key, const QModelIndex& index) { return _moveCopy(key, index); }});
    // A folded tile shrinks; the view must ask for its size again.
    connect(_model, &QAbstractItemModel::dataChanged, delegate,
            [delegate](const QModelIndex& first, const QModelIndex&, const QList<int>& roles) {
                // Only the first index of the range is passed on, so a change of ExpandedRole must
                // be announced row by row. Other roles, such as the focused copy, ask for no new
                // size.
                if (roles.contains(DuplicateGroupModel::ExpandedRole)) emit delegate->sizeHintChanged(first);
            });
    layout->addWidget(_results.stack, 1);
    setNameKey(_results.list, "duplicates.title");

    connect(&_provider, &DuplicateProvider::changed, this, &DuplicateFilesScreen::_refresh);
    // The provider can hold results from before this page was made, and changed reports only later
    // changes, so the first drawing has to be asked for.
    _refresh();
}

void DuplicateFilesScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) _retranslate();
    QWidget::changeEvent(event);
}

// Texts come from three places: those bound to a key, those of the model, and those _refresh puts
// together from counts and sizes, such as the status line. Leaving out one step would keep that
// part in the old language.
void DuplicateFilesScreen::_retranslate() {
    retranslateKeys(this);
    _model->relabel();
    _refresh();
}

bool DuplicateFilesScreen::eventFilter(QObject* watched, QEvent* event) {
    // Enter makes a new line in this field; Ctrl+Enter submits it.
    if (watched == _directories && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Qt calls the main key Key_Return and the one on the number pad Key_Enter. Control is
        // tested with & and not with ==, because the number pad key also carries the keypad
        // modifier.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier)) {
            _startSearch();
            // Returning true ends the event here, so the field does not get the keystroke as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool DuplicateFilesScreen::_moveCopy(QKeyEvent* key, const QModelIndex& index) {
    // Up and Down go through the copies of an unfolded group before they
    // leave it for the next group.
    const bool down = key->key() == Qt::Key_Down;
    // False hands the key back to the list's usual handling; this covers other keys and, on the
    // next line, folded groups, which have no visible copies to step through.
    if (!down && key->key() != Qt::Key_Up) return false;
    if (!index.data(DuplicateGroupModel::ExpandedRole).toBool()) return false;
    const int copies = int(_model->group(index.row()).paths.size());
    const int copy = index.data(DuplicateGroupModel::FocusedCopyRole).toInt() + (down ? 1 : -1);
    // With 3 copies and number 2 focused, Down gives 3, which is out of range, so the code below
    // moves to the next group. Up from number 0 gives -1 and leads to the group before.
    if (copy >= 0 && copy < copies) {
        _model->setData(index, copy, DuplicateGroupModel::FocusedCopyRole);
        return true;
    }
    const QModelIndex next = _model->index(index.row() + (down ? 1 : -1));
    // Past the first or last group there is nowhere to go; the key still counts as used, and the
    // focus stays on the copy it was on.
    if (!next.isValid()) return true;
    const int nextCopies = int(_model->group(next.row()).paths.size());
    // Going down enters the group at its first copy, going up at its last, so a group of 4 is
    // entered from below at number 3. The max keeps the number at 0 for a group without copies.
    // The copy is set before the row becomes current, so the row gains the focus with the right
    // copy marked.
    _model->setData(next, down ? 0 : std::max(0, nextCopies - 1), DuplicateGroupModel::FocusedCopyRole);
    _results.list->setCurrentIndex(next);
    return true;
}

void DuplicateFilesScreen::_startSearch() {
    const QStringList directories = splitDirectories(_directories->toPlainText());
    // Without a folder the provider is not called, so the results of an earlier search stay on the
    // page.
    if (directories.isEmpty()) {
        emit snackBarRequested(appText("duplicates.dirsMissing"), 4000);
        return;
    }
    std::vector<std::string> roots;
    // toStdString writes UTF-8, so folder names outside ASCII keep their characters.
    for (const QString& directory : directories) roots.push_back(directory.toStdString());
    _provider.scan(roots);
}

void DuplicateFilesScreen::_refresh() {
    const DuplicateStatus status = _provider.status();
    const bool scanning = status == DuplicateStatus::scanning;
    showWorkState(_title, _filter, _summary, _results, scanning, status == DuplicateStatus::cleaning,
                  _provider.selectedCount());
    _chips->setCurrent(_provider.minBytes());

    const qsizetype groups = qsizetype(_provider.groups().size());
    switch (status) {
        case DuplicateStatus::idle: _summary.status->setText(appText("duplicates.idle")); break;
        case DuplicateStatus::scanning:
            // A scan has no counts until its first progress arrives; until then a text without
            // numbers stands in.
            if (const auto& p = _provider.progress())
                _summary.status->setText(
                    appText("duplicates.progress", {{QStringLiteral("indexed"), qint64(p->indexed)},
                                                    {QStringLiteral("candidates"), qint64(p->candidates)},
                                                    {QStringLiteral("groups"), qint64(p->groups)},
                                                    {QStringLiteral("hashed"), sizeText(p->hashedBytes)}}));
            else
                _summary.status->setText(appText("duplicates.enumerating"));
            break;
        case DuplicateStatus::scanned:
        case DuplicateStatus::reported:
            // Both states read the counts from the provider at this moment; what a clean did is
            // told by the report banner further down.
            _summary.status->setText(withScanGaps(
                appText("duplicates.scanned", {{QStringLiteral("groups"), qint64(groups)},
                                               {QStringLiteral("files"), qint64(_provider.totalDuplicateFiles())},
                                               {QStringLiteral("size"), sizeText(_provider.reclaimableBytes())}}),
                _provider.gaps()));
            break;
        case DuplicateStatus::cleaning: _summary.status->setText(cleaningText(_provider.cleanProgress())); break;
        case DuplicateStatus::error:
            _summary.status->setText(
                appText("page.error",
                        {{QStringLiteral("err"), appText(_provider.error().value_or(Message{"page.unknownError"}))}}));
            break;
    }
    showCleanState(_summary.selected, _report, groups > 0, _provider.selectedCount(), _provider.selectedBytes(),
                   _provider.report());
    // A search that could not look is not an empty result: the list's place says why.
    _results.emptyText->setText(scanning                           ? QString()
                                : status == DuplicateStatus::idle  ? appText("page.notScanned")
                                : status == DuplicateStatus::error ? _summary.status->text()
                                                                   : appText("duplicates.none"));
    _groupCount->setText(appText("duplicates.groupCount", {{QStringLiteral("n"), qint64(groups)}}));
    // Page 1 holds the list and page 0 the text set above. The choice depends on the groups alone,
    // so any that the provider still holds stay in view while it cleans or after an error.
    _results.stack->setCurrentIndex(groups > 0 ? 1 : 0);
}

}  // namespace kelvane
