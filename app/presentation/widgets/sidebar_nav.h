#pragma once

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

namespace kelvane {

// The always-extended navigation bar: the program mark, then one entry per
// destination (buttons named "nav.<index>") with its symbol and label.
class SidebarNav : public QWidget {
    Q_OBJECT

public:
    struct Entry {
        QString icon;
        QString selectedIcon;
        QString label;
    };

    explicit SidebarNav(QWidget* parent = nullptr);

    void setEntries(const QList<Entry>& entries);
    void setLabels(const QStringList& labels);
    void setSelectedIndex(int index);
    int selectedIndex() const { return _selected; }
    QAbstractButton* entry(int index) const { return _buttons.value(index); }

signals:
    void chosen(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class EntryButton;
    QList<QAbstractButton*> _buttons;
    int _selected = 0;
};

}  // namespace kelvane
