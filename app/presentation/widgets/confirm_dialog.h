#pragma once

#include <QDialog>
#include <QString>
#include <utility>
#include <vector>

namespace kelvane {

// A modal question with "取消" and the filled "开始清理"; true only when the
// user chose the latter.
class ConfirmDialog : public QDialog {
    Q_OBJECT

public:
    // Each line is a text and whether it is the small muted kind.
    ConfirmDialog(const QString& title, const std::vector<std::pair<QString, bool>>& lines, QWidget* parent);
    static bool ask(QWidget* parent, const QString& title, const std::vector<std::pair<QString, bool>>& lines);
};

}  // namespace kelvane
