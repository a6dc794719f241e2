#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace kelvane {

// Stands in for a feature page until that feature is built.
class PlaceholderScreen : public QWidget {
    Q_OBJECT

public:
    PlaceholderScreen(const QString& labelKey, const QString& icon, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void _retranslate();

    QString _labelKey;
    QLabel* _label;
    QLabel* _empty;
};

}  // namespace kelvane
