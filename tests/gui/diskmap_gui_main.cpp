// The disk map and installed programs pages, their holders and parts, on the
// offscreen platform. The installed registry is a file of this run's own.
#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>

int runDiskTreemapProviderTest(int argc, char** argv);
int runInstalledProgramsProviderTest(int argc, char** argv);
int runDiskAnalysisScreenTest(int argc, char** argv);
int runInstalledProgramsScreenTest(int argc, char** argv);

namespace {

const char* const kRegistry = R"(Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\FooEditor]
"DisplayName"="Foo Editor"
"Publisher"="Foo Corp"
"DisplayVersion"="1.2.3"
"InstallLocation"="C:\\Foo\\"
"InstallDate"="20240307"
"EstimatedSize"=dword:00000400
"UninstallString"="C:\\Foo\\uninstall.exe /S"

[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Uninstall\Plain]
"DisplayName"="Plain Tool"
)";

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir dir;
    const QString registry = dir.filePath(QStringLiteral("registry.reg"));
    std::ofstream(registry.toStdString()) << kRegistry;
    // Before anything reads the registry: it is loaded once, on first use.
    qputenv("KELVANE_REGISTRY_FILE", registry.toLocal8Bit());
    QApplication app(argc, argv);
    int failures = 0;
    failures += runDiskTreemapProviderTest(argc, argv);
    failures += runInstalledProgramsProviderTest(argc, argv);
    failures += runDiskAnalysisScreenTest(argc, argv);
    failures += runInstalledProgramsScreenTest(argc, argv);
    return failures == 0 ? 0 : 1;
}
