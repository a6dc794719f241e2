#pragma once

#include <QDialog>

namespace kelvane {

// Asks before selected startup items are deleted (the value deleted, the
// shortcut moved to the Recycle Bin). Accepted only by its delete button.
// Follows a language change while it is open.
class StartupConfirmDialog : public QDialog {
    Q_OBJECT

public:
    // `needsAdmin`: the selection touches machine-wide places, so the dialog
    // warns that removal fails without administrator rights.
    StartupConfirmDialog(int selectedCount, bool needsAdmin, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void _retranslate();

    int _selectedCount;
};

}  // namespace kelvane
