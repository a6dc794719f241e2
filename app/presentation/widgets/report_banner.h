#pragma once

#include <QFrame>
#include <QString>

class QLabel;

namespace kelvane {

// The "清理完成：…" (cleaning finished) banner of the file pages.
class ReportBanner : public QFrame {
    Q_OBJECT

public:
    explicit ReportBanner(QWidget* parent = nullptr);
    void show(const QString& text, const QString& detail = {});

private:
    QLabel* _text;
    QLabel* _detail;
};

}  // namespace kelvane
