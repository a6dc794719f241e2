#include "presentation/screens/large_file_screen.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/utils/file_size_formatter.h"
#include "presentation/delegates/large_file_delegate.h"
#include "presentation/models/large_file_list_model.h"
#include "presentation/providers/localization_scope.h"
#include "presentation/widgets/scan_gaps_text.h"
#include "presentation/widgets/material_icon.h"
#include "presentation/widgets/page_parts.h"
#include "presentation/widgets/text_keys.h"
#include "presentation/widgets/report_banner.h"
#include "presentation/widgets/row_keys.h"
#include "presentation/widgets/size_chips.h"

namespace kelvane {

namespace {

QString sizeText(std::int64_t bytes) { return QString::fromStdString(FileSizeFormatter::format(bytes)); }
QString q(const std::string& text) { return QString::fromStdString(text); }

QLineEdit* field(const char* placeholderKey, std::string_view symbol, const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    setPlaceholderKey(edit, placeholderKey);
    edit->addAction(MaterialIcon::icon(symbol, schemeColor(parent, "onSurfaceVariant")), QLineEdit::LeadingPosition);
    return edit;
}

}  // namespace

LargeFileScreen::LargeFileScreen(LargeFileProvider& provider, QWidget* parent)
    : QWidget(parent), _provider(provider), _model(new LargeFileListModel(provider, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);

    _title = titleBar("cleaning_services", this);
    setTextKey(_title.title, "largeFiles.title");
    layout->addLayout(_title.row);
    connectScanToggle(_title.scan, _provider, this, [this] { _startSearch(); });
    connect(_title.clean, &QPushButton::clicked, this,
            [this] { confirmThenClean(this, _provider, "page.recycleConfirm"); });
    connect(_title.stop, &QPushButton::clicked, &_provider, &LargeFileProvider::cancelClean);

    _filter = card(QStringLiteral("filterCard"), "container", this);
    auto* filterLayout = new QVBoxLayout(_filter);
    auto* fields = new QHBoxLayout;
    _root = field("largeFiles.rootHint", "folder", QStringLiteral("rootField"), _filter);
    QPushButton* browse = browseButton([this] { return _root->text().trimmed(); },
                                       [this](const QString& folder) { _root->setText(folder); }, _filter);
    _extensions = field("largeFiles.extHint", "filter_list", QStringLiteral("extensionField"), _filter);
    const Captioned root = captioned(_root, _filter);
    const Captioned extensions = captioned(_extensions, _filter);
    setTextKey(root.caption, "largeFiles.rootLabel");
    setNameKey(_root, "largeFiles.rootLabel");
    setTextKey(extensions.caption, "largeFiles.extLabel");
    setNameKey(_extensions, "largeFiles.extLabel");
    fields->addLayout(root.layout, 3);
    fields->addWidget(browse, 0, Qt::AlignBottom);
    fields->addLayout(extensions.layout, 2);
    filterLayout->addLayout(fields);
    remember(_root, _provider.fields());
    remember(_extensions, _provider.fields());
    connect(_root, &QLineEdit::returnPressed, this, &LargeFileScreen::_startSearch);
    connect(_extensions, &QLineEdit::returnPressed, this, &LargeFileScreen::_startSearch);
    auto* chipRow = new QHBoxLayout;
    _chips = new SizeChips({{QStringLiteral("≥ 50 MB"), 52'428'800},
                            {QStringLiteral("≥ 100 MB"), 104'857'600},
                            {QStringLiteral("≥ 500 MB"), 524'288'000},
                            {QStringLiteral("≥ 1 GB"), 1'073'741'824}},
                           _filter);
    connect(_chips, &SizeChips::chosen, &_provider, &LargeFileProvider::setMinBytes);
    chipRow->addWidget(_chips);
    chipRow->addStretch();
    filterLayout->addLayout(chipRow);
    layout->addWidget(_filter);

    _summary = summaryBar(this);
    layout->addLayout(_summary.row);
    _report = new ReportBanner(this);
    layout->addWidget(_report);
    layout->addWidget(divider(this));

    _results = resultList(QStringLiteral("fileList"), this);
    QPushButton* all = pageButton({}, "select_all", "text", QStringLiteral("selectAllButton"), this);
    QPushButton* none = pageButton({}, "deselect", "text", QStringLiteral("selectNoneButton"), this);
    QPushButton* top = pageButton({}, "check", "text", QStringLiteral("selectTopButton"), this);
    setTextKey(all, "page.selectAll");
    setTextKey(none, "page.selectNone");
    setTextKey(top, "largeFiles.selectTop");
    connect(all, &QPushButton::clicked, this, [this] { _provider.toggleAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { _provider.toggleAll(false); });
    connect(top, &QPushButton::clicked, &_provider, &LargeFileProvider::selectTopN);
    _results.tools->addWidget(all);
    _results.tools->addWidget(none);
    _results.tools->addWidget(top);
    _results.tools->addStretch();
    _results.tools->addWidget(MaterialIcon::label("sort", 20, this));
    _sort = new QComboBox(this);
    _sort->setObjectName(QStringLiteral("sortBox"));
    setNameKey(_sort, "page.sort");
    for (LargeFileSort sort : kAllLargeFileSorts) _sort->addItem(appText(labelKey(sort)));
    connect(_sort, &QComboBox::activated, this,
            [this](int choice) { _provider.setSort(kAllLargeFileSorts[static_cast<std::size_t>(choice)]); });
    _results.tools->addWidget(_sort);
    // The tools are made after the list they sit over; Tab reaches them first.
    QWidget::setTabOrder(_sort, _results.list);
    _results.list->setModel(_model);
    _results.list->setUniformItemSizes(true);
    auto* delegate = new LargeFileDelegate(_provider, _results.list);
    connect(delegate, &LargeFileDelegate::snackBarRequested, this, &LargeFileScreen::snackBarRequested);
    _results.list->setItemDelegate(delegate);
    // A file row has no way in: Enter offers what the menu does.
    const auto menu = [delegate, view = _results.list](const QModelIndex& index, const QPoint& at) {
        delegate->popupMenu(index, view, at);
    };
    giveRowKeys(_results.list, {[menu, view = _results.list](const QModelIndex& index) {
                                    const QRect row = view->visualRect(index);
                                    menu(index, view->viewport()->mapToGlobal(QPoint(row.right() - 40, row.bottom())));
                                },
                                menu,
                                {}});
    layout->addWidget(_results.stack, 1);

    setNameKey(_results.list, "largeFiles.title");

    connect(&_provider, &LargeFileProvider::changed, this, &LargeFileScreen::_refresh);
    _refresh();
}

void LargeFileScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) _retranslate();
    QWidget::changeEvent(event);
}

void LargeFileScreen::_retranslate() {
    retranslateKeys(this);
    for (std::size_t i = 0; i < kAllLargeFileSorts.size(); ++i)
        _sort->setItemText(int(i), appText(labelKey(kAllLargeFileSorts[i])));
    _model->relabel();
    _refresh();
}

QString LargeFileScreen::_filterText() const {
    const QString size = sizeText(_provider.minBytes());
    const std::vector<std::string>& extensions = _provider.extensions();
    if (extensions.empty()) return appText("largeFiles.filter", {{QStringLiteral("size"), size}});
    QStringList list;
    for (const std::string& extension : extensions) list << q(extension);
    return appText("largeFiles.filterExtensions",
                   {{QStringLiteral("size"), size}, {QStringLiteral("extensions"), list.join(QStringLiteral(", "))}});
}

void LargeFileScreen::_startSearch() {
    const QString root = _root->text().trimmed();
    if (root.isEmpty()) {
        emit snackBarRequested(appText("largeFiles.rootMissing"), 4000);
        return;
    }
    _provider.setExtensionsFromText(_extensions->text().toStdString());
    _provider.scan(root.toStdString());
}

void LargeFileScreen::_refresh() {
    const LargeFileStatus status = _provider.status();
    const bool scanning = status == LargeFileStatus::scanning;
    showWorkState(_title, _filter, _summary, _results, scanning, status == LargeFileStatus::cleaning,
                  _provider.selectedCount());
    _chips->setCurrent(_provider.minBytes());

    const qsizetype count = qsizetype(_provider.storedItems().size());
    const QString total = sizeText(_provider.totalBytes());
    switch (status) {
        case LargeFileStatus::idle:
            _summary.status->setText(appText("largeFiles.idle", {{QStringLiteral("filter"), _filterText()}}));
            break;
        case LargeFileStatus::scanning:
            _summary.status->setText(
                appText("largeFiles.scanning", {{QStringLiteral("root"), q(_provider.root().value_or(""))},
                                                {QStringLiteral("n"), count},
                                                {QStringLiteral("size"), total}}));
            break;
        case LargeFileStatus::scanned:
        case LargeFileStatus::reported:
            _summary.status->setText(withScanGaps(
                appText("largeFiles.scanned",
                        {{QStringLiteral("n"), count},
                         {QStringLiteral("size"), total},
                         {QStringLiteral("filter"), _filterText()},
                         {QStringLiteral("engine"),
                          appText(_provider.engine() == ScanEngine::mft ? "engine.mft" : "engine.walk")}}),
                _provider.gaps()));
            break;
        case LargeFileStatus::cleaning: _summary.status->setText(cleaningText(_provider.cleanProgress())); break;
        case LargeFileStatus::error:
            _summary.status->setText(
                appText("page.error",
                        {{QStringLiteral("err"), appText(_provider.error().value_or(Message{"page.unknownError"}))}}));
            break;
    }
    showCleanState(_summary.selected, _report, count > 0, _provider.selectedCount(), _provider.selectedBytes(),
                   _provider.report());

    // A search that could not look is not an empty result: the list's place says why.
    _results.emptyText->setText(scanning                           ? QString()
                                : status == LargeFileStatus::idle  ? appText("page.notScanned")
                                : status == LargeFileStatus::error ? _summary.status->text()
                                                                   : appText("largeFiles.none"));
    _results.stack->setCurrentIndex(count > 0 ? 1 : 0);
    _sort->setCurrentIndex(static_cast<int>(_provider.sort()));
}

}  // namespace kelvane
