#include "presentation/widgets/report_banner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "presentation/widgets/material_icon.h"

namespace kelvane {

ReportBanner::ReportBanner(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("reportBanner"));
    setProperty("surface", QStringLiteral("secondary"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(MaterialIcon::label("check_circle", 22, this), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    _text = new QLabel(this);
    _text->setObjectName(QStringLiteral("reportText"));
    QFont bold = _text->font();
    bold.setBold(true);
    _text->setFont(bold);
    _detail = new QLabel(this);
    _detail->setObjectName(QStringLiteral("reportDetail"));
    _detail->setProperty("tone", QStringLiteral("variant"));
    texts->addWidget(_text);
    texts->addWidget(_detail);
    layout->addLayout(texts, 1);
    hide();
}

void ReportBanner::show(const QString& text, const QString& detail) {
    _text->setText(text);
    _detail->setText(detail);
    _detail->setVisible(!detail.isEmpty());
    QFrame::show();
}

}  // namespace kelvane
