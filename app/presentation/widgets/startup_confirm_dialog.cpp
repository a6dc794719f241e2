/*
 * A modal question whose fixed texts are bound to table keys, while the body, which contains a
 * count, is written by _retranslate. The constructor ends with that call and changeEvent repeats
 * it on a language change, so one method fills the texts in both cases. The button roles lead to
 * accept() or reject(), which gives the caller its answer.
 */
#include "presentation/widgets/startup_confirm_dialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "presentation/providers/localization_scope.h"
#include "presentation/style/startup_page_style.h"
#include "presentation/widgets/text_keys.h"

namespace kelvane {

StartupConfirmDialog::StartupConfirmDialog(int selectedCount, bool needsAdmin, QWidget* parent)
    : QDialog(parent), _selectedCount(selectedCount) {
    setObjectName(QStringLiteral("startupConfirmDialog"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(this);
    setTextKey(title, "startup.confirmDeleteTitle");
    title->setObjectName(QStringLiteral("dialogTitle"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(20);
    title->setFont(titleFont);
    layout->addWidget(title);

    auto* body = new QLabel(this);
    // _retranslate finds the label by this name, as no member points to it, so both places must
    // change together.
    body->setObjectName(QStringLiteral("confirmBody"));
    layout->addWidget(body);

    if (needsAdmin) {
        auto* warning = new QLabel(this);
        setTextKey(warning, "startup.confirmAdmin");
        warning->setObjectName(QStringLiteral("adminWarning"));
        warning->setWordWrap(true);
        QFont small = warning->font();
        small.setPixelSize(12);
        warning->setFont(small);
        QPalette palette = warning->palette();
        palette.setColor(QPalette::WindowText, startup_page::color(palette, "error"));
        warning->setPalette(palette);
        layout->addWidget(warning);
    }

    auto* buttons = new QDialogButtonBox(this);
    // Created without text because setTextKey writes it next. The role, not the order of adding,
    // decides whether a click ends in rejected or accepted.
    QPushButton* cancel = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    setTextKey(cancel, "common.cancel");
    cancel->setObjectName(QStringLiteral("cancelButton"));
    QPushButton* confirm = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    setTextKey(confirm, "startup.confirmDelete");
    confirm->setObjectName(QStringLiteral("confirmButton"));
    // Enter must not delete registry values by accident.
    cancel->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Has to come after the body label exists, or the label would stay empty until the next
    // language change.
    _retranslate();
}

void StartupConfirmDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) _retranslate();
    QDialog::changeEvent(event);
}

void StartupConfirmDialog::_retranslate() {
    setWindowTitle(appText("startup.confirmDeleteTitle"));
    // Reaches the title, the warning and both buttons through their stored keys. The window title
    // and the body have no key, so they are written separately here.
    retranslateKeys(this);
    if (auto* body = findChild<QLabel*>(QStringLiteral("confirmBody")))
        body->setText(appText("startup.confirmDeleteBody", {{QStringLiteral("n"), _selectedCount}}));
}

}  // namespace kelvane
