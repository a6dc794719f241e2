/*
 * Lists the items of one junk category in a table, with a line of text in its place when there are
 * none. The constructor builds the whole dialog from the category's items; later only a language
 * change rewrites texts. A path can be copied or shown in two ways: the row menu takes the row
 * under the pointer, the buttons take the current row. What came of it goes out through
 * snackBarRequested, so the dialog shows no message itself.
 */
#include "presentation/widgets/junk_items_dialog.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "presentation/models/junk_item_model.h"
#include "presentation/providers/localization_scope.h"
#include "presentation/widgets/page_parts.h"
#include "presentation/widgets/show_in_folder.h"
#include "presentation/widgets/text_keys.h"

namespace kelvane {

JunkItemsDialog::JunkItemsDialog(const CategoryState& category, QWidget* parent)
    : QDialog(parent), _type(category.type), _model(new JunkItemModel(category.items, this)) {
    setObjectName(QStringLiteral("junkItemsDialog"));
    // The dialog frees itself once closed, through accept() too, so it has to be made with new,
    // and a plain pointer to it is stale afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(760, 460);
    auto* layout = new QVBoxLayout(this);
    _empty = new QLabel(this);
    _empty->setObjectName(QStringLiteral("emptyText"));
    _empty->setProperty("tone", QStringLiteral("variant"));
    setTextKey(_empty, "look.junkItemsEmpty");
    _view = new QTreeView(this);
    _view->setObjectName(QStringLiteral("junkItemList"));
    _view->setRootIsDecorated(false);
    // One measured row gives the height of the others, so a long list opens without asking the
    // delegate about each row.
    _view->setUniformRowHeights(true);
    _view->setModel(_model);
    _view->header()->setStretchLastSection(false);
    _view->header()->setSectionResizeMode(JunkItemModel::PathColumn, QHeaderView::Stretch);
    _view->header()->setSectionResizeMode(JunkItemModel::SizeColumn, QHeaderView::ResizeToContents);
    // A width of its own: sizing to contents would ask for the times of up
    // to a thousand rows, each a read of the disk, before the list is shown.
    _view->header()->setSectionResizeMode(JunkItemModel::ModifiedColumn, QHeaderView::Fixed);
    _view->header()->resizeSection(JunkItemModel::ModifiedColumn,
                                   _view->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00")) + 24);
    // A long path loses its middle, so its beginning and the file name at its end both stay
    // readable.
    _view->setTextElideMode(Qt::ElideMiddle);
    _view->setContextMenuPolicy(Qt::CustomContextMenu);
    setNameKey(_view, "look.junkItemsName");
    // The buttons act on the current row, so the first row is made current and they have a path to
    // work with from the start.
    if (_model->rowCount() > 0) _view->setCurrentIndex(_model->index(0, 0));
    connect(_view, &QTreeView::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = _view->indexAt(at);
        if (!index.isValid()) return;
        // Read now and captured by value: popup() below returns at once, and the action is
        // triggered after this handler and its index are gone.
        const QString path = index.data(JunkItemModel::PathRole).toString();
        auto* menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        connect(menu->addAction(appText("page.copyPath")), &QAction::triggered, this, [this, path] { _copy(path); });
        addShowInFolder(menu, path.toStdString(), this,
                        [this](const QString& text) { emit snackBarRequested(text, 4000); });
        menu->popup(_view->viewport()->mapToGlobal(at));
    });
    layout->addWidget(_empty);
    layout->addWidget(_view, 1);
    _empty->setVisible(_model->rowCount() == 0);
    _view->setVisible(_model->rowCount() > 0);

    auto* buttons = new QHBoxLayout;
    _copyButton = pageButton({}, "content_copy", "tonal", QStringLiteral("copyPathButton"), this);
    _showButton = pageButton({}, "folder_open", "tonal", QStringLiteral("showInFolderButton"), this);
    _close = pageButton({}, "check", "filled", QStringLiteral("closeButton"), this);
    setTextKey(_copyButton, "page.copyPath");
    setTextKey(_showButton, "look.showInFolder");
    setTextKey(_close, "look.close");
    _copyButton->setEnabled(_model->rowCount() > 0);
    _showButton->setEnabled(_model->rowCount() > 0);
    connect(_copyButton, &QPushButton::clicked, this, [this] { _copy(_currentPath()); });
    connect(_showButton, &QPushButton::clicked, this, [this] { _show(_currentPath()); });
    connect(_close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(_copyButton);
    buttons->addWidget(_showButton);
    buttons->addStretch();
    buttons->addWidget(_close);
    layout->addLayout(buttons);
    // Takes the same way as a language change, so the window title, which depends on the category,
    // is put together in one place.
    _retranslate();
}

void JunkItemsDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) _retranslate();
    QDialog::changeEvent(event);
}

// The title holds the category's own translated name, so it is put together again from _type; a
// single text key could not carry it. The model is told as well, as its labels are not widgets
// that retranslateKeys() could reach.
void JunkItemsDialog::_retranslate() {
    retranslateKeys(this);
    setWindowTitle(appText("look.junkItemsTitle",
                           {{QStringLiteral("category"), appText(QString::fromStdString(nameKey(_type)))}}));
    _model->relabel();
}

// An empty string stands for "no current row"; _copy() and _show() both return on it without a
// message.
QString JunkItemsDialog::_currentPath() const {
    const QModelIndex index = _view->currentIndex();
    return index.isValid() ? index.data(JunkItemModel::PathRole).toString() : QString();
}

void JunkItemsDialog::_copy(const QString& path) {
    if (path.isEmpty()) return;
    QGuiApplication::clipboard()->setText(path);
    emit snackBarRequested(appText("page.pathCopied"), 1000);
}

void JunkItemsDialog::_show(const QString& path) {
    if (path.isEmpty()) return;
    // Only a failure is reported, with the path in the text; when the folder opens, that is answer
    // enough.
    if (!showInFolder(path.toStdString()))
        emit snackBarRequested(appText("look.showFailed", {{QStringLiteral("path"), path}}), 4000);
}

}  // namespace kelvane
