/*
 * Sends requests to reveal a path through one replaceable function or, when that is empty, the
 * platform's, and builds the menu action that makes such a request.
 */
#include "presentation/widgets/show_in_folder.h"

#include <QMenu>

#include "platform/shell/show_in_folder.h"
#include "presentation/providers/localization_scope.h"

namespace kelvane {

namespace {

FolderOpener& opener() {
    static FolderOpener current;
    return current;
}

}  // namespace

void setFolderOpener(FolderOpener replacement) { opener() = std::move(replacement); }

bool showInFolder(const std::string& path) { return opener() ? opener()(path) : platform::showInFolder(path); }

void addShowInFolder(QMenu* menu, const std::string& path, QObject* context,
                     std::function<void(const QString&)> failed) {
    QAction* action = menu->addAction(appText("look.showInFolder"));
    action->setObjectName(QStringLiteral("showInFolderAction"));
    // The path and callback are captured by copy because the action fires after this call has
    // returned; destroying `context` disconnects it.
    QObject::connect(action, &QAction::triggered, context, [path, failed] {
        if (!showInFolder(path) && failed)
            failed(appText("look.showFailed", {{QStringLiteral("path"), QString::fromStdString(path)}}));
    });
}

}  // namespace kelvane
