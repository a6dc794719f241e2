#include "presentation/widgets/startup_confirm_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "presentation/style/startup_page_style.h"

namespace kelvane {

StartupConfirmDialog::StartupConfirmDialog(int selectedCount, bool needsAdmin, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("startupConfirmDialog"));
    setWindowTitle(QStringLiteral("确认禁用"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("确认禁用"), this);
    title->setObjectName(QStringLiteral("dialogTitle"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(20);
    title->setFont(titleFont);
    layout->addWidget(title);

    auto* body = new QLabel(QStringLiteral("将禁用 %1 个启动项：\n"
                                           "· 注册表项：删除对应值（Run / RunOnce 子项的值名）\n"
                                           "· 启动文件夹快捷方式：移入回收站（可恢复）")
                                .arg(selectedCount),
                            this);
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
    QPushButton* confirm = buttons->addButton(QStringLiteral("禁用"), QDialogButtonBox::AcceptRole);
    confirm->setObjectName(QStringLiteral("confirmButton"));
    // Enter must not delete registry values by accident.
    cancel->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

}  // namespace kelvane
