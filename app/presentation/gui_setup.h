#pragma once

namespace kelvane {

// Shared by the program, the GUI tests and the page renderer, so all three
// draw the same way. prepareGui() runs before the QGuiApplication exists,
// finishGuiSetup() right after.
void prepareGui();
void finishGuiSetup();

}  // namespace kelvane
