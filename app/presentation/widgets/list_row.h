#pragma once

#include <QHBoxLayout>
#include <QLabel>
#include <QString>
#include <QWidget>

namespace kelvane {

class IconLabel;

// One row of a card: optional leading symbol, title over subtitle (children
// named "title" and "subtitle"), and whatever the caller adds on the right.
class ListRow : public QWidget {
    Q_OBJECT

public:
    explicit ListRow(QWidget* parent = nullptr);

    void setLeadingIcon(const QString& name);
    void setTitle(const QString& text) { _title->setText(text); }
    void setSubtitle(const QString& text);
    // The data directory: monospace and selectable with the mouse.
    void setSubtitleSelectable(bool monospace);
    void addTrailing(QWidget* widget);

    QLabel* title() const { return _title; }
    QLabel* subtitle() const { return _subtitle; }

private:
    IconLabel* _leading = nullptr;
    QHBoxLayout* _row;
    QLabel* _title;
    QLabel* _subtitle;
};

}  // namespace kelvane
