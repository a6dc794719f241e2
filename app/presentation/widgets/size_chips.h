#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <utility>
#include <vector>

class QButtonGroup;
class QLabel;
class QPushButton;

namespace kelvane {

// "最小尺寸：" (Minimum size) and one choice among fixed byte sizes ("≥ 50 MB" …); the
// choice equal to the holder's value is shown chosen.
class SizeChips : public QWidget {
    Q_OBJECT

public:
    SizeChips(const std::vector<std::pair<QString, std::int64_t>>& choices, QWidget* parent = nullptr);
    void setCurrent(std::int64_t bytes);

signals:
    void chosen(std::int64_t bytes);

protected:
    void changeEvent(QEvent* event) override;

private:
    QLabel* _caption;
    QButtonGroup* _group;
    std::vector<std::pair<QPushButton*, std::int64_t>> _chips;
};

}  // namespace kelvane
