#pragma once

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

namespace kelvane {

// A row of segments with exactly one selected; the selected one shows a tick
// in place of its symbol. Each segment is a button named
// "<selector's objectName>.<value>".
class SegmentedSelector : public QWidget {
    Q_OBJECT

public:
    struct Segment {
        QString value;
        QString icon;  // empty: none
        QString label;
    };

    explicit SegmentedSelector(const QString& objectName, QWidget* parent = nullptr);

    // Keeps the buttons when only the labels change (a language switch).
    void setSegments(const QList<Segment>& segments);
    void setCurrent(const QString& value);
    QString current() const { return _current; }

signals:
    void chosen(const QString& value);

private:
    class SegmentButton;
    QList<SegmentButton*> _buttons;
    QString _current;
};

}  // namespace kelvane
