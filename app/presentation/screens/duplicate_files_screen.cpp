#include "presentation/screens/duplicate_files_screen.h"

#include <QHBoxLayout>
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
#include "presentation/widgets/page_parts.h"
#include "presentation/widgets/report_banner.h"
#include "presentation/widgets/size_chips.h"

namespace kelvane {

namespace {

QString sizeText(std::int64_t bytes) { return QString::fromStdString(FileSizeFormatter::format(bytes)); }

}  // namespace

QStringList DuplicateFilesScreen::splitDirectories(const QString& text) {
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

    _title = titleBar(QStringLiteral("重复文件检测"), "cleaning_services", this);
    layout->addLayout(_title.row);
    connectScanToggle(_title.scan, _provider, this, [this] { _startSearch(); });
    connect(_title.clean, &QPushButton::clicked, this, [this] {
        // Said before the question; the holder refuses such a clean anyway.
        if (_provider.hasUnsafeSelection()) {
            emit snackBarRequested(QStringLiteral("某组所有副本都被勾选 —— 至少保留一份"), 4000);
            return;
        }
        confirmThenClean(
            this, _provider,
            QStringLiteral("。\n\n文件会移入回收站，可在系统回收站中恢复。\n每组至少保留一份未勾选副本。"));
    });

    _filter = card(QStringLiteral("filterCard"), "container", this);
    auto* filterLayout = new QVBoxLayout(_filter);
    _directories = new QPlainTextEdit(_filter);
    _directories->setObjectName(QStringLiteral("directoriesField"));
    _directories->setPlaceholderText(QStringLiteral("例如：D:\\Downloads;D:\\Photos 或 C:\\Users\\me\\Documents"));
    _directories->setFixedHeight(_directories->fontMetrics().lineSpacing() * 2 + 16);
    _directories->setTabChangesFocus(true);
    _directories->installEventFilter(this);
    filterLayout->addLayout(captioned(QStringLiteral("扫描目录（多个用 ; 或换行分隔）"), _directories, _filter));
    auto* chipRow = new QHBoxLayout;
    _chips = new SizeChips({{QStringLiteral("≥ 256 KB"), 262'144},
                            {QStringLiteral("≥ 1 MB"), 1'048'576},
                            {QStringLiteral("≥ 10 MB"), 10'485'760},
                            {QStringLiteral("≥ 100 MB"), 104'857'600}},
                           _filter);
    connect(_chips, &SizeChips::chosen, &_provider, &DuplicateProvider::setMinBytes);
    chipRow->addWidget(_chips);
    chipRow->addStretch();
    auto* note = new QLabel(QStringLiteral("基于 size 预筛 + SHA1 哈希。小于阈值的文件忽略。"), _filter);
    note->setProperty("tone", QStringLiteral("variant"));
    chipRow->addWidget(note);
    filterLayout->addLayout(chipRow);
    layout->addWidget(_filter);

    _summary = summaryBar(this);
    layout->addLayout(_summary.row);
    _report = new ReportBanner(this);
    layout->addWidget(_report);
    layout->addWidget(divider(this));

    _results = resultList(QStringLiteral("groupList"), this);
    QPushButton* first =
        pageButton(QStringLiteral("保留首项"), "check", "text", QStringLiteral("keepFirstButton"), this);
    QPushButton* oldest =
        pageButton(QStringLiteral("保留最旧"), "check", "text", QStringLiteral("keepOldestButton"), this);
    QPushButton* none =
        pageButton(QStringLiteral("全不选"), "deselect", "text", QStringLiteral("selectNoneButton"), this);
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
    _results.list->setModel(_model);
    auto* delegate = new DuplicateGroupDelegate(_provider, _results.list);
    connect(delegate, &DuplicateGroupDelegate::snackBarRequested, this, &DuplicateFilesScreen::snackBarRequested);
    _results.list->setItemDelegate(delegate);
    // A folded tile shrinks; the view must ask for its size again.
    connect(_model, &QAbstractItemModel::dataChanged, delegate,
            [delegate](const QModelIndex& first, const QModelIndex&, const QList<int>& roles) {
                if (roles.contains(DuplicateGroupModel::ExpandedRole)) emit delegate->sizeHintChanged(first);
            });
    layout->addWidget(_results.stack, 1);

    connect(&_provider, &DuplicateProvider::changed, this, &DuplicateFilesScreen::_refresh);
    _refresh();
}

bool DuplicateFilesScreen::eventFilter(QObject* watched, QEvent* event) {
    // Enter makes a new line in this field; Ctrl+Enter submits it.
    if (watched == _directories && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier)) {
            _startSearch();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DuplicateFilesScreen::_startSearch() {
    const QStringList directories = splitDirectories(_directories->toPlainText());
    if (directories.isEmpty()) {
        emit snackBarRequested(QStringLiteral("请填写至少一个扫描目录"), 4000);
        return;
    }
    std::vector<std::string> roots;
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
        case DuplicateStatus::idle:
            _summary.status->setText(
                QStringLiteral("填好目录后点击\"开始扫描\"。先按文件大小分桶预筛，再对候选做 SHA1。"));
            break;
        case DuplicateStatus::scanning:
            if (const auto& p = _provider.progress())
                _summary.status->setText(QStringLiteral("扫描中：已索引 ") + QString::number(p->indexed) +
                                         QStringLiteral(" · 候选 ") + QString::number(p->candidates) +
                                         QStringLiteral(" · 组 ") + QString::number(p->groups) +
                                         QStringLiteral(" · 已 hash ") + sizeText(p->hashedBytes));
            else
                _summary.status->setText(QStringLiteral("扫描中：正在枚举…"));
            break;
        case DuplicateStatus::scanned:
        case DuplicateStatus::reported:
            _summary.status->setText(QString::number(groups) + QStringLiteral(" 组 / ") +
                                     QString::number(_provider.totalDuplicateFiles()) +
                                     QStringLiteral(" 文件 · 可释放 ") + sizeText(_provider.reclaimableBytes()));
            break;
        case DuplicateStatus::cleaning: _summary.status->setText(cleaningText(_provider.cleanProgress())); break;
        case DuplicateStatus::error:
            _summary.status->setText(QStringLiteral("出错：") + QString::fromStdString(_provider.error().value_or("")));
            break;
    }
    showCleanState(_summary.selected, _report, groups > 0, _provider.selectedCount(), _provider.selectedBytes(),
                   _provider.report());
    _results.emptyText->setText(scanning                          ? QString()
                                : status == DuplicateStatus::idle ? QStringLiteral("尚未扫描")
                                                                  : QStringLiteral("未发现重复文件"));
    _groupCount->setText(QStringLiteral("共 ") + QString::number(groups) + QStringLiteral(" 组"));
    _results.stack->setCurrentIndex(groups > 0 ? 1 : 0);
}

}  // namespace kelvane
