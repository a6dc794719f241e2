#pragma once

#include <QTimer>
#include <QWidget>

namespace kelvane {

// A circular progress indicator of unknown duration, 40 x 40, turning only
// while it is shown.
class StartupBusyIndicator : public QWidget {
    Q_OBJECT

public:
    explicit StartupBusyIndicator(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer _timer;
    int _angle = 0;
};

}  // namespace kelvane
