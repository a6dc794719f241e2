#pragma once

#include <QDialog>

namespace kelvane {

// Asks before selected startup items are disabled (deleted or moved to the
// Recycle Bin). Accepted only by its "禁用" button.
class StartupConfirmDialog : public QDialog {
    Q_OBJECT

public:
    // `needsAdmin`: the selection touches machine-wide places, so the dialog
    // warns that removal fails without administrator rights.
    StartupConfirmDialog(int selectedCount, bool needsAdmin, QWidget* parent = nullptr);
};

}  // namespace kelvane
