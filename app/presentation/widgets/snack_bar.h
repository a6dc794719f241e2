#pragma once

#include <QLabel>
#include <QTimer>

namespace kelvane {

// A short message at the bottom of its parent that goes away by itself.
// Pages ask for it through their snackBarRequested(QString, int) signal.
class SnackBar : public QLabel {
    Q_OBJECT

public:
    explicit SnackBar(QWidget* parent);

public slots:
    void showMessage(const QString& text, int durationMs = 1000);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void _place();
    QTimer _timer;
};

}  // namespace kelvane
