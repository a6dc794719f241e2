#pragma once

#include <QDialog>

namespace kelvane {

// Asks before selected startup items are deleted (the value deleted, the
// shortcut moved to the Recycle Bin). Accepted only by its delete button.
class StartupConfirmDialog : public QDialog {
    Q_OBJECT

public:
    // `needsAdmin`: the selection touches machine-wide places, so the dialog
    // warns that removal fails without administrator rights.
    StartupConfirmDialog(int selectedCount, bool needsAdmin, QWidget* parent = nullptr);
};

}  // namespace kelvane
