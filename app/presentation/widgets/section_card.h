#pragma once

#include <QVBoxLayout>
#include <QWidget>

namespace kelvane {

// A flat card: no shadow, rounded corners and a faint outline; its rows
// stack inside with a small vertical inset.
class SectionCard : public QWidget {
    Q_OBJECT

public:
    explicit SectionCard(const QString& objectName, QWidget* parent = nullptr);
    void addRow(QWidget* row) { _rows->addWidget(row); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* _rows;
};

}  // namespace kelvane
