#include "presentation/screens/large_file_screen.h"

#include <QComboBox>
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
#include "presentation/widgets/material_icon.h"
#include "presentation/widgets/page_parts.h"
#include "presentation/widgets/report_banner.h"
#include "presentation/widgets/size_chips.h"

namespace kelvane {

namespace {

QString sizeText(std::int64_t bytes) { return QString::fromStdString(FileSizeFormatter::format(bytes)); }
QString q(const std::string& text) { return QString::fromStdString(text); }

QLineEdit* field(const QString& placeholder, std::string_view symbol, const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(placeholder);
    edit->addAction(MaterialIcon::icon(symbol, schemeColor(parent, "onSurfaceVariant")), QLineEdit::LeadingPosition);
    return edit;
}

}  // namespace

LargeFileScreen::LargeFileScreen(LargeFileProvider& provider, QWidget* parent)
    : QWidget(parent), _provider(provider), _model(new LargeFileListModel(provider, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);

    _title = titleBar(QStringLiteral("大文件查找"), "cleaning_services", this);
    layout->addLayout(_title.row);
    connectScanToggle(_title.scan, _provider, this, [this] { _startSearch(); });
    connect(_title.clean, &QPushButton::clicked, this, [this] {
        confirmThenClean(this, _provider, QStringLiteral("。\n\n文件会移入回收站，可在系统回收站中恢复。"));
    });

    _filter = card(QStringLiteral("filterCard"), "container", this);
    auto* filterLayout = new QVBoxLayout(_filter);
    auto* fields = new QHBoxLayout;
    _root =
        field(QStringLiteral("例如 D:\\ 或 C:\\Users\\me\\Downloads"), "folder", QStringLiteral("rootField"), _filter);
    _extensions = field(QStringLiteral("如 iso, mp4, zip"), "filter_list", QStringLiteral("extensionField"), _filter);
    fields->addLayout(captioned(QStringLiteral("扫描根目录"), _root, _filter), 3);
    fields->addLayout(captioned(QStringLiteral("后缀过滤（可选）"), _extensions, _filter), 2);
    filterLayout->addLayout(fields);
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
    QPushButton* all =
        pageButton(QStringLiteral("全选"), "select_all", "text", QStringLiteral("selectAllButton"), this);
    QPushButton* none =
        pageButton(QStringLiteral("全不选"), "deselect", "text", QStringLiteral("selectNoneButton"), this);
    QPushButton* top = pageButton(QStringLiteral("选前 10"), "check", "text", QStringLiteral("selectTopButton"), this);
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
    for (LargeFileSort sort : kAllLargeFileSorts) _sort->addItem(q(label(sort)));
    connect(_sort, &QComboBox::activated, this,
            [this](int choice) { _provider.setSort(kAllLargeFileSorts[static_cast<std::size_t>(choice)]); });
    _results.tools->addWidget(_sort);
    _results.list->setModel(_model);
    _results.list->setUniformItemSizes(true);
    auto* delegate = new LargeFileDelegate(_provider, _results.list);
    connect(delegate, &LargeFileDelegate::snackBarRequested, this, &LargeFileScreen::snackBarRequested);
    _results.list->setItemDelegate(delegate);
    layout->addWidget(_results.stack, 1);

    connect(&_provider, &LargeFileProvider::changed, this, &LargeFileScreen::_refresh);
    _refresh();
}

void LargeFileScreen::_startSearch() {
    const QString root = _root->text().trimmed();
    if (root.isEmpty()) {
        emit snackBarRequested(QStringLiteral("请先填写扫描根目录"), 4000);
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
            _summary.status->setText(QStringLiteral("设置好根目录与阈值后点击\"开始扫描\"。") +
                                     q(_provider.describeFilter()));
            break;
        case LargeFileStatus::scanning:
            _summary.status->setText(QStringLiteral("正在扫描 ") + q(_provider.root().value_or("")) +
                                     QStringLiteral(" … 已发现 ") + QString::number(count) + QStringLiteral(" 个 / ") +
                                     total);
            break;
        case LargeFileStatus::scanned:
        case LargeFileStatus::reported:
            _summary.status->setText(QStringLiteral("扫描完成：") + QString::number(count) +
                                     QStringLiteral(" 个文件 · 合计 ") + total + QStringLiteral("（") +
                                     q(_provider.describeFilter()) + QStringLiteral("） · ") +
                                     appText(_provider.engine() == ScanEngine::mft ? "engine.mft" : "engine.walk"));
            break;
        case LargeFileStatus::cleaning: _summary.status->setText(cleaningText(_provider.cleanProgress())); break;
        case LargeFileStatus::error:
            _summary.status->setText(QStringLiteral("出错：") + q(_provider.error().value_or("")));
            break;
    }
    showCleanState(_summary.selected, _report, count > 0, _provider.selectedCount(), _provider.selectedBytes(),
                   _provider.report());

    _results.emptyText->setText(scanning                          ? QString()
                                : status == LargeFileStatus::idle ? QStringLiteral("尚未扫描")
                                                                  : QStringLiteral("未找到符合条件的大文件"));
    _results.stack->setCurrentIndex(count > 0 ? 1 : 0);
    _sort->setCurrentIndex(static_cast<int>(_provider.sort()));
}

}  // namespace kelvane
