#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kelvane {

class KeepListProvider;
class ListRow;

// The settings card of the keep-list: one row per entry with a remove
// button, the policy's entries marked as managed by the organisation (and
// not removable here), a line to add an entry, and what the policy holds
// back when it allows plans only or cannot be read.
class KeepListCard : public QWidget {
    Q_OBJECT

public:
    explicit KeepListCard(KeepListProvider& provider, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void _rebuild();
    void _add();

    KeepListProvider& _provider;
    ListRow* _header;
    QWidget* _rows;
    QVBoxLayout* _rowsLayout;
    QLabel* _policyText;
    QLineEdit* _input;
    QPushButton* _addButton;
};

}  // namespace kelvane
