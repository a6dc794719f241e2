#include "presentation/widgets/startup_confirm_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "presentation/providers/localization_scope.h"
#include "presentation/style/startup_page_style.h"

namespace kelvane {

StartupConfirmDialog::StartupConfirmDialog(int selectedCount, bool needsAdmin, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("startupConfirmDialog"));
    setWindowTitle(appText("startup.confirmDeleteTitle"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(appText("startup.confirmDeleteTitle"), this);
    title->setObjectName(QStringLiteral("dialogTitle"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(20);
    title->setFont(titleFont);
    layout->addWidget(title);

    auto* body = new QLabel(appText("startup.confirmDeleteBody", {{"n", selectedCount}}), this);
    body->setObjectName(QStringLiteral("confirmBody"));
    layout->addWidget(body);

    if (needsAdmin) {
        auto* warning =
            new QLabel(QStringLiteral("含 HKLM / 全局启动项 —— 若 Kelvane 非管理员启动，删除会失败。"), this);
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
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    QPushButton* confirm = buttons->addButton(appText("startup.confirmDelete"), QDialogButtonBox::AcceptRole);
    confirm->setObjectName(QStringLiteral("confirmButton"));
    // Enter must not delete registry values by accident.
    cancel->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

}  // namespace kelvane
