#include "presentation/widgets/report_banner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "presentation/widgets/material_icon.h"
#include "presentation/widgets/page_parts.h"

namespace kelvane {

ReportBanner::ReportBanner(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("reportBanner"));
    setProperty("surface", QStringLiteral("secondary"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(MaterialIcon::label("check_circle", 22, this), 0, Qt::AlignTop);
    Headline texts = headline(QStringLiteral("reportText"), QStringLiteral("reportDetail"), this);
    _text = texts.main;
    _detail = texts.detail;
    layout->addLayout(texts.layout, 1);
    hide();
}

void ReportBanner::show(const QString& text, const QString& detail) {
    _text->setText(text);
    _detail->setText(detail);
    _detail->setVisible(!detail.isEmpty());
    QFrame::show();
}

}  // namespace kelvane
