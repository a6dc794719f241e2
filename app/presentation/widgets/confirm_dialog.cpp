#include "presentation/widgets/confirm_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "presentation/style/app_style.h"

namespace kelvane {

ConfirmDialog::ConfirmDialog(const QString& title, const std::vector<std::pair<QString, bool>>& lines, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("confirmDialog"));
    setWindowTitle(title);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    QFont font = heading->font();
    AppStyle::scaleFont(font, font, 1.3);
    heading->setFont(font);
    layout->addWidget(heading);
    for (const auto& [text, muted] : lines) {
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        if (muted) label->setProperty("tone", QStringLiteral("variant"));
        label->setObjectName(QStringLiteral("dialogLine"));
        layout->addWidget(label);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setProperty("kind", QStringLiteral("text"));
    auto* confirm = new QPushButton(QStringLiteral("开始清理"), this);
    confirm->setObjectName(QStringLiteral("confirmButton"));
    confirm->setProperty("kind", QStringLiteral("filled"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);
}

bool ConfirmDialog::ask(QWidget* parent, const QString& title, const std::vector<std::pair<QString, bool>>& lines) {
    ConfirmDialog dialog(title, lines, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace kelvane
