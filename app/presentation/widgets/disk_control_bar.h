#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvane {

class FieldMemory;

class ThemeProvider;

// What the next disk-map scan measures: the root folder and the depth kept.
// Both belong to the page and start over (empty, 6) whenever it is rebuilt.
class DiskControlBar : public QWidget {
    Q_OBJECT

public:
    DiskControlBar(ThemeProvider& theme, QWidget* parent = nullptr);

    QString rootText() const;
    int depth() const;
    void setTexts(const QString& rootLabel, const QString& depthLabel);
    void setInputEnabled(bool enabled);
    // The root field keeps its text in `memory`, starting with what it holds.
    void rememberIn(FieldMemory& memory);

signals:
    // Enter in the root field.
    void startRequested();

private:
    void _applyIcons();

    ThemeProvider& _theme;
    QLabel* _rootLabel;
    QLineEdit* _root;
    QPushButton* _browse;
    QLabel* _depthLabel;
    QComboBox* _depth;
};

}  // namespace kelvane
