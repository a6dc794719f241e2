/*
 * Shows a disk scan as a treemap, with controls above and a status line below. User input goes to
 * the provider as scan, cancel, drill or reset calls, and nothing on the page changes directly in
 * reply: the provider's changed signal leads to _sync, which reads the whole state again and picks
 * one of four body pages. Language and colour changes end in _sync too, since some texts and icons
 * depend on the status. Hovering is the exception: it is kept here and touches only the status
 * line.
 */
#include "presentation/screens/disk_analysis_screen.h"
#include "presentation/style/app_style.h"

#include <QFrame>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

#include "core/utils/file_size_formatter.h"
#include "presentation/providers/disk_treemap_provider.h"
#include "presentation/providers/localization_scope.h"
#include "presentation/providers/theme_provider.h"
#include "presentation/widgets/scan_gaps_text.h"
#include "presentation/widgets/disk_breadcrumb.h"
#include "presentation/widgets/disk_control_bar.h"
#include "presentation/widgets/elided_label.h"
#include "presentation/widgets/material_icon.h"
#include "presentation/widgets/page_parts.h"
#include "presentation/widgets/show_in_folder.h"
#include "presentation/widgets/treemap_view.h"

namespace kelvane {
namespace {

constexpr int kSnackBarMs = 4000;

// These values are the indexes in the stacked body. The constructor must insert the pages in this
// order, since an index beyond the current count would just append and _sync would then show the
// wrong page.
enum BodyPage { idlePage, scanningPage, scannedPage, errorPage };

QString sizeText(qint64 bytes) { return QString::fromStdString(FileSizeFormatter::format(bytes)); }

QLabel* centredLabel(const char* objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// Takes over the widgets passed in, which may have no parent yet, and centres them between two
// equal stretches. The page itself has no parent until the stack adopts it.
QWidget* centredColumn(std::initializer_list<QWidget*> widgets) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(32, 16, 32, 16);
    column->addStretch(1);
    for (QWidget* widget : widgets) {
        widget->setParent(page);
        // Wrapping texts take the full width (they centre their own lines);
        // given only their hint width they would overlap the next line.
        auto* label = qobject_cast<QLabel*>(widget);
        column->addWidget(widget, 0, label && label->wordWrap() ? Qt::Alignment() : Qt::AlignHCenter);
    }
    column->addStretch(1);
    return page;
}

QFont smallFont(const QFont& base) {
    QFont font = base;
    AppStyle::scaleFont(font, base, 0.9);
    return font;
}

}  // namespace

DiskAnalysisScreen::DiskAnalysisScreen(DiskTreemapProvider& provider, ThemeProvider& theme, QWidget* parent)
    : QWidget(parent), _provider(provider), _theme(theme) {
    setObjectName(QStringLiteral("page.disk"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    const ActionBar topBar = actionBar(QStringLiteral("disk.action"), this);
    _title = topBar.title;
    _action = topBar.action;
    // One button both starts and cancels; the provider's status at the moment of the click
    // decides, not the label.
    connect(_action, &QPushButton::clicked, this, [this] {
        if (_provider.status() == DiskTreemapProvider::Status::scanning) {
            _provider.cancelScan();
        } else {
            _start();
        }
    });
    page->addWidget(topBar.bar);

    _controls = new DiskControlBar(theme, this);
    _controls->rememberIn(_provider.fields());
    connect(_controls, &DiskControlBar::startRequested, this, &DiskAnalysisScreen::_start);
    page->addWidget(_controls);

    page->addWidget(divider(this));

    _body = new QStackedWidget(this);
    _body->setObjectName(QStringLiteral("disk.body"));

    _idleIcon = centredLabel("disk.idleIcon", nullptr);
    _idleHint = centredLabel("disk.idleHint", nullptr);
    // The status line under the map says how to use it, from the start.
    _body->insertWidget(idlePage, centredColumn({_idleIcon, _idleHint}));

    _scanningPath = centredLabel("disk.scanningPath", nullptr);
    _scanningPath->setFont(smallFont(_scanningPath->font()));
    // Caps the path at two lines plus 2 pixels, so with a line spacing of 15 it is 32 high and a
    // long path can't keep moving the counts below it. The font has to be set first, as the
    // metrics come from it.
    _scanningPath->setMaximumHeight(_scanningPath->fontMetrics().lineSpacing() * 2 + 2);
    _scanningCounts = centredLabel("disk.scanningCounts", nullptr);
    const WorkingLine scanning =
        workingPage(QStringLiteral("disk.scanningTitle"), nullptr, {_scanningPath, _scanningCounts});
    // Kept because the title's text is set in _retranslate, not here.
    _scanningTitle = scanning.text;
    _body->insertWidget(scanningPage, scanning.widget);

    _scannedPage = new QWidget;
    auto* scanned = new QVBoxLayout(_scannedPage);
    scanned->setContentsMargins(8, 0, 8, 8);
    scanned->setSpacing(4);
    _breadcrumb = new DiskBreadcrumb(theme, _scannedPage);
    // Going up from the breadcrumb and by a secondary press on the map share the provider's
    // drillUp, so both follow the same path back through _sync.
    connect(_breadcrumb, &DiskBreadcrumb::upClicked, &_provider, &DiskTreemapProvider::drillUp);
    connect(_breadcrumb, &DiskBreadcrumb::resetClicked, &_provider, &DiskTreemapProvider::reset);
    scanned->addWidget(_breadcrumb);
    _treemap = new TreemapView(theme, _scannedPage);
    connect(_treemap, &TreemapView::tileTapped, this, [this](const DiskNode* node) { _provider.drillInto(*node); });
    connect(_treemap, &TreemapView::secondaryPressed, &_provider, &DiskTreemapProvider::drillUp);
    connect(_treemap, &TreemapView::hoverChanged, this, &DiskAnalysisScreen::_onHover);
    connect(_treemap, &TreemapView::tileMenuRequested, this, [this](const DiskNode* tile, const QPoint& at) {
        // The tile of what the map left out stands for many files, not one.
        if (tile->summarized) return;
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("disk.tileMenu"));
        // popup() returns at once, so the menu has to live on the heap and delete itself when
        // closed. Its parent frees it if the page goes first.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        addShowInFolder(menu, tile->path, this,
                        [this](const QString& text) { emit snackBarRequested(text, kSnackBarMs); });
        menu->popup(at);
    });
    scanned->addWidget(_treemap, 1);
    _body->insertWidget(scannedPage, _scannedPage);

    _errorIcon = centredLabel("disk.errorIcon", nullptr);
    _errorText = centredLabel("disk.errorText", nullptr);
    _body->insertWidget(errorPage, centredColumn({_errorIcon, _errorText}));
    page->addWidget(_body, 1);

    _statusLine = new ElidedLabel(this);
    _statusLine->setObjectName(QStringLiteral("disk.statusLine"));
    _statusLine->setFont(smallFont(_statusLine->font()));
    _statusLine->setContentsMargins(16, 6, 16, 6);
    page->addWidget(_statusLine);

    // Connected last because _sync and _applyColors use nearly all the widgets made above. The two
    // direct calls then show the provider's present state, so a page created during a scan opens
    // on the scanning page.
    connect(&_provider, &DiskTreemapProvider::changed, this, &DiskAnalysisScreen::_sync);
    connect(&_theme, &ThemeProvider::colorsChanged, this, &DiskAnalysisScreen::_applyColors);
    _applyColors();
    _retranslate();
}

void DiskAnalysisScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) _retranslate();
    QWidget::changeEvent(event);
}

void DiskAnalysisScreen::_start() {
    // Trimmed first, so a root of blanks alone counts as empty and brings up the hint instead of a
    // scan.
    const QString root = _controls->rootText().trimmed();
    if (root.isEmpty()) {
        emit snackBarRequested(appText("disk.rootHint"), kSnackBarMs);
        return;
    }
    _provider.scan(root, _controls->depth());
}

// Copies the path and size instead of keeping the pointer, since the status line is rebuilt later,
// when the node's tree may have been replaced. A null node means nothing is hovered.
void DiskAnalysisScreen::_onHover(const DiskNode* node) {
    if (node) {
        _hovered = Hovered{QString::fromStdString(node->path), node->size};
    } else {
        _hovered.reset();
    }
    _syncStatusLine();
}

void DiskAnalysisScreen::_retranslate() {
    _title->setText(appText("disk.title"));
    _controls->setTexts(appText("disk.rootLabel"), appText("disk.depth"));
    _idleHint->setText(appText("disk.rootHint"));
    _scanningTitle->setText(appText("disk.scanning"));
    _breadcrumb->setTooltips(appText("disk.zoomOut"), appText("disk.zoomReset"));
    _sync();
}

// Runs on each step of a theme fade, not just once per switch, so it should stay cheap. Pixmaps
// and the style sheet hold fixed colours and must be made again; the action button's icon is
// renewed by _sync.
void DiskAnalysisScreen::_applyColors() {
    const QColor outline = _theme.color("outline");
    _idleIcon->setPixmap(MaterialIcon::pixmap("pie_chart", outline, 56));
    _errorIcon->setPixmap(MaterialIcon::pixmap("error", QColor(0xFF, 0x52, 0x52), 48));
    const QString outlineCss = QStringLiteral("color: %1;").arg(outline.name());
    _scanningPath->setStyleSheet(outlineCss);
    _sync();
}

void DiskAnalysisScreen::_sync() {
    using Status = DiskTreemapProvider::Status;
    const Status status = _provider.status();
    const bool scanning = status == Status::scanning;
    // Icons follow the button's text colour, which differs for the two kinds.
    _action->setProperty("tonal", scanning);
    _action->setText(scanning ? appText("common.cancel") : appText("disk.start"));
    _action->setIcon(MaterialIcon::icon(scanning ? "stop" : "play_arrow", schemeColor(_action, "onPrimary")));
    _controls->setInputEnabled(!scanning);

    switch (status) {
        case Status::idle: _body->setCurrentIndex(idlePage); break;
        case Status::scanning:
            _scanningPath->setText(_provider.currentPath());
            _scanningCounts->setText(
                appText("disk.scanCounts", {{QStringLiteral("n"), qint64(_provider.entries())},
                                            {QStringLiteral("size"), sizeText(_provider.bytes())}}));
            _body->setCurrentIndex(scanningPage);
            break;
        case Status::scanned: {
            // Holding a shared pointer keeps the node alive while the widgets are filled, even if
            // the provider moves on to another one.
            std::shared_ptr<const DiskNode> shown = _provider.current();
            _breadcrumb->setTrail(_provider.breadcrumb(), shown ? shown->size : 0);
            _breadcrumb->setVisible(shown != nullptr);
            _treemap->setVisible(shown != nullptr);
            // The move leaves shown empty, so the breadcrumb and both visibility calls have to
            // read it before this line.
            _treemap->setNode(std::move(shown));
            _body->setCurrentIndex(scannedPage);
            break;
        }
        case Status::error:
            _treemap->setNode(nullptr);
            // With no error value set, a general failure text is shown.
            _errorText->setText(_provider.error() ? appText(*_provider.error()) : appText("common.failed"));
            _body->setCurrentIndex(errorPage);
            break;
    }
    // Covers idle and scanning as well, so the hidden map is not left with a node from an earlier
    // result.
    if (status != Status::scanned) _treemap->setNode(nullptr);
    _syncStatusLine();
}

// A hovered tile comes first, then the help text while there is no result, then the totals. The
// totals' size is taken from root(), not current(), so drilling into a folder leaves it unchanged;
// the size of the folder on show is in the breadcrumb.
void DiskAnalysisScreen::_syncStatusLine() {
    if (_hovered) {
        _statusLine->setFullText(_hovered->path + QStringLiteral("  ·  ") + sizeText(_hovered->size));
    } else if (!_provider.root()) {
        _statusLine->setFullText(appText("disk.help"));
    } else {
        _statusLine->setFullText(
            withScanGaps(appText("disk.totals",
                                 {{QStringLiteral("size"), sizeText(_provider.root()->size)},
                                  {QStringLiteral("n"), qint64(_provider.entries())},
                                  {QStringLiteral("ms"), qint64(_provider.elapsed().count())},
                                  {QStringLiteral("engine"), appText(_provider.engine() == ScanEngine::mft
                                                                         ? "engine.mft"
                                                                         : "engine.walk")}}),
                         _provider.gaps(), QStringLiteral("  ·  ")));
    }
}

}  // namespace kelvane
