/*
 * Shows one junk category as a row whose right-hand side is a stack with one page per status.
 * setState is the way in: it takes the category's state and sets the tick, the visible page, the
 * figures and the items button from it. User actions go out as signals carrying the category type,
 * and the tile keeps no copy of the state. Fixed words come from _retranslate, while words that
 * depend on the state are written only by setState.
 */
#include "presentation/widgets/junk_category_tile.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <QEvent>
#include <algorithm>

#include "core/utils/file_size_formatter.h"
#include "presentation/providers/localization_scope.h"
#include "presentation/widgets/material_icon.h"
#include "presentation/widgets/page_parts.h"
#include "presentation/widgets/tick_box.h"

namespace kelvane {

namespace {

// The switch has no default, so compilers that check enum switches can point out a category added
// without a symbol. A value outside the enum falls through to an empty name.
std::string_view symbolOf(JunkCategoryType type) {
    switch (type) {
        case JunkCategoryType::tempFiles: return "folder_zip";
        case JunkCategoryType::browserCache: return "public";
        case JunkCategoryType::windowsLogs: return "description";
        case JunkCategoryType::thumbnailCache: return "image";
        case JunkCategoryType::recycleBin: return "delete";
        case JunkCategoryType::dnsCache: return "dns";
    }
    return {};
}

}  // namespace

JunkCategoryTile::JunkCategoryTile(JunkCategoryType type, QWidget* parent) : QFrame(parent), _type(type) {
    const std::string member = toString(type);
    // Keeps what follows the first dot, so "A.b" would give "b". Without a dot, find returns npos,
    // npos + 1 wraps to 0, and the whole name is kept.
    setObjectName(QStringLiteral("junkCategoryTile_") + QString::fromStdString(member.substr(member.find('.') + 1)));
    setProperty("surface", QStringLiteral("container"));
    auto* row = new QHBoxLayout(this);

    _check = new TickBox(this);
    _check->setObjectName(QStringLiteral("categoryCheck"));
    // clicked comes only from the user, unlike toggled, so the setChecked in setState does not
    // echo back as a selectionToggled signal.
    connect(_check, &QCheckBox::clicked, this, [this](bool value) { emit selectionToggled(_type, value); });
    row->addWidget(_check);

    QLabel* symbol = MaterialIcon::label(symbolOf(type), 24, this);
    symbol->setObjectName(QStringLiteral("categorySymbol"));
    symbol->setFixedSize(40, 40);
    row->addWidget(symbol);

    auto* texts = new QVBoxLayout;
    _name = new QLabel(this);
    _name->setObjectName(QStringLiteral("categoryName"));
    QFont bold = _name->font();
    bold.setBold(true);
    _name->setFont(bold);
    _description = new QLabel(this);
    _description->setObjectName(QStringLiteral("categoryDescription"));
    _description->setProperty("tone", QStringLiteral("variant"));
    _description->setWordWrap(true);
    texts->addWidget(_name);
    texts->addWidget(_description);
    row->addLayout(texts, 1);

    _trailing = new QStackedWidget(this);
    _trailing->setObjectName(QStringLiteral("categoryStatus"));
    // Room beside the busy indicator for a clean's figures in the hundreds of thousands.
    _trailing->setFixedWidth(160);
    // The page widgets are made without a parent; the holder layouts and the stack below adopt
    // them.
    _idle = new QLabel;
    _idle->setProperty("tone", QStringLiteral("variant"));
    const WorkingLine scanning = workingLine(QStringLiteral("categoryScanning"), nullptr);
    // Only the text label inside the working line is kept, as its words change later; the line's
    // whole widget goes into the stack.
    _scanning = scanning.text;
    auto* scanned = new QWidget;
    auto* scannedLayout = new QVBoxLayout(scanned);
    scannedLayout->setContentsMargins(0, 0, 0, 0);
    _size = new QLabel;
    _size->setObjectName(QStringLiteral("categorySize"));
    _size->setFont(bold);
    _count = new QLabel;
    _count->setObjectName(QStringLiteral("categoryCount"));
    _count->setProperty("tone", QStringLiteral("variant"));
    scannedLayout->addWidget(_size, 0, Qt::AlignRight);
    scannedLayout->addWidget(_count, 0, Qt::AlignRight);
    const WorkingLine cleaning = workingLine(QStringLiteral("categoryCleaning"), nullptr);
    _cleaning = cleaning.text;
    // A clean of many files wraps its figures under the word rather than cutting them.
    _cleaning->setWordWrap(true);
    _error = MaterialIcon::label("error", 24);
    _error->setObjectName(QStringLiteral("categoryError"));
    // The order is a contract: setState casts CategoryStatus straight to a page index, so these
    // pages must stand in the order of the enum's values. A status added in the middle needs its
    // page at the same place. The first page, _idle, shows until setState is called.
    for (QWidget* page : std::initializer_list<QWidget*>{_idle, scanning.widget, scanned, cleaning.widget, _error}) {
        auto* holder = new QWidget;
        auto* layout = new QHBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        // The stretch pushes each page to the right edge, so the statuses of tiles of equal width
        // line up.
        layout->addStretch();
        layout->addWidget(page);
        _trailing->addWidget(holder);
    }
    // Made without words, which _retranslate supplies, and hidden until setState finds something
    // to list.
    _items = pageButton({}, "find_in_page", "text", QStringLiteral("categoryItemsButton"), this);
    _items->hide();
    connect(_items, &QPushButton::clicked, this, [this] { emit itemsRequested(_type); });
    row->addWidget(_items);
    row->addWidget(_trailing);
    _retranslate();
}

void JunkCategoryTile::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) _retranslate();
    QFrame::changeEvent(event);
}

// Covers only words that need no state. The cleaning text, the item count and the error tooltip
// keep the old language until the next setState.
void JunkCategoryTile::_retranslate() {
    // Set first, because the accessible names of the tick and the items button are read back from
    // this label.
    _name->setText(appText(QString::fromStdString(nameKey(_type))));
    _description->setText(appText(QString::fromStdString(descriptionKey(_type))));
    // A screen reader names the tick after its category.
    _check->setAccessibleName(_name->text());
    _idle->setText(appText("junk.notScanned"));
    _scanning->setText(appText("page.scanning"));
    _items->setText(appText("look.junkItems"));
    _items->setAccessibleName(appText("look.junkItemsTitle", {{QStringLiteral("category"), _name->text()}}));
}

void JunkCategoryTile::mouseDoubleClickEvent(QMouseEvent* event) {
    // The button's visibility stands for "there is something to list", so a double click works
    // exactly when the button is offered. A directly connected slot runs before the base call
    // below and must not delete the tile.
    if (_items->isVisible()) emit itemsRequested(_type);
    QFrame::mouseDoubleClickEvent(event);
}

// Can be called repeatedly with any status, as each call sets the tick, the page and the button
// anew. The error symbol's colour is also fixed here as a plain value, so a new scheme reaches it
// only with the next call.
void JunkCategoryTile::setState(const CategoryState& state, bool locked) {
    // Figures appear only once a total is known: 3 done of 10 gives the progress text, while no
    // progress or a total of 0 gives the plain word.
    _cleaning->setText(
        state.cleanProgress && state.cleanProgress->total > 0
            ? appText("junk.cleaningProgress", {{QStringLiteral("done"), qint64(state.cleanProgress->done)},
                                                {QStringLiteral("n"), qint64(state.cleanProgress->total)}})
            : appText("junk.cleaning"));
    _check->setChecked(state.selected);
    // The tick can be changed only after a scan that found bytes to free, and not while locked. A
    // scanned category of 0 bytes stays disabled, though the line above still shows its stored
    // selection.
    _check->setEnabled(!locked && state.status == CategoryStatus::scanned && state.totalBytes() > 0);
    _trailing->setCurrentIndex(static_cast<int>(state.status));
    setProperty("status", QString::fromStdString(toString(state.status)));
    // Only files can be listed: the bin and the DNS cache are one entry each.
    _items->setVisible(
        state.status == CategoryStatus::scanned &&
        std::any_of(state.items.begin(), state.items.end(), [](const JunkItem& item) { return !item.isVirtual; }));
    // In other statuses the two labels keep their old text, which is not seen because their page
    // is not the current one. The count includes virtual items.
    if (state.status == CategoryStatus::scanned) {
        _size->setText(QString::fromStdString(FileSizeFormatter::format(state.totalBytes())));
        _count->setText(appText("junk.itemCount", {{QStringLiteral("n"), qint64(state.items.size())}}));
    }
    // Its own sheet: the window's sheet colours symbols with the primary colour.
    _error->setStyleSheet(QStringLiteral("color: %1;").arg(schemeColor(this, "error").name()));
    // Written on every call, but seen only on the error page; a state without an error gets the
    // general text.
    _error->setToolTip(state.error ? appText(*state.error) : appText("page.unknownError"));
}

}  // namespace kelvane
