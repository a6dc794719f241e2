#pragma once

#include <functional>
#include <string>

class QMenu;
class QObject;
class QString;

namespace kelvane {

// What opens the file manager on an item: the platform's, unless a test put
// a recorder in its place (an empty function puts the platform's back).
using FolderOpener = std::function<bool(const std::string& path)>;
void setFolderOpener(FolderOpener opener);

// Opens the file manager on the folder of `path` with it selected; false
// when the shell would not.
bool showInFolder(const std::string& path);

// The "在文件夹中显示" (Show in folder) entry of a row's menu; when the shell
// will not open, `failed` gets the sentence to show.
void addShowInFolder(QMenu* menu, const std::string& path, QObject* context,
                     std::function<void(const QString&)> failed);

}  // namespace kelvane
