#pragma once

class QApplication;

namespace kelvane {

// Shared by the program, the GUI tests and the page renderer, so all three
// draw the same way. prepareGui() runs before the QApplication exists,
// finishGuiSetup() right after.
void prepareGui();
void finishGuiSetup(QApplication& app);

}  // namespace kelvane
