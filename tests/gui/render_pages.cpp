// Draws every page of the window to PNG, in light and dark, Chinese and
// English, at the smallest window and at 1920 x 1080, plus the reminder
// dialog, so a person can look at them.
// Usage: kelvane_render_pages <output-folder>   (offscreen platform)
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <cstdio>
#include <iterator>

#include "gui_harness.h"
#include "presentation/gui_setup.h"
#include "presentation/providers/disk_treemap_provider.h"

using kelvane::test::GuiHarness;

namespace {

const char* const kPages[] = {"junk", "residue",  "large-files", "duplicates", "startup",
                              "disk", "programs", "history",     "settings"};
constexpr int kSettingsPage = 8;

bool save(GuiHarness& h, const QString& path) {
    QTest::qWait(350);  // lets the theme fade and the snack bar settle
    const QImage image = h.home()->grab().toImage();
    if (image.isNull() || !image.save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool renderSet(const QString& folder, const QString& language, const QString& theme) {
    const QString prefix = folder + "/" + language + "-" + theme + "-";
    bool ok = true;
    for (const QSize size : {QSize(960, 600), QSize(1920, 1080)}) {
        GuiHarness h("{\"locale\":\"" + language.toStdString() + "\"}", theme);
        h.start();
        h.home()->resize(size);
        // A typed root, so the field shows its clear button.
        h.app().diskMap().fields().set(QStringLiteral("disk.rootField"), QStringLiteral("C:\\Users\\me\\Downloads"));
        const QString sized = size.width() == 960 ? prefix : prefix + QStringLiteral("1920-");
        for (int i = 0; i < int(std::size(kPages)); ++i) {
            h.home()->select(i);
            ok &= save(h, sized + QString::number(i) + "-" + kPages[i] + ".png");
        }
    }
    {
        // Reminder on and due: the dialog, then the settings page with the
        // frequency row showing.
        GuiHarness h("{\"locale\":\"" + language.toStdString() +
                         "\",\"schedule.enabled\":true,\"schedule.lastRunMs\":1700000000000}",
                     theme);
        h.start();
        QObject* dialog = h.object(QStringLiteral("reminderDialog"));
        if (!QTest::qWaitFor([&] { return dialog->property("opened").toBool(); }, 5000)) {
            std::fprintf(stderr, "the reminder did not appear\n");
            return false;
        }
        ok &= save(h, prefix + "reminder.png");
        h.key(Qt::Key_Escape);
        h.home()->select(kSettingsPage);
        ok &= save(h, prefix + "8-settings-reminder-on.png");
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output-folder>\n", argv[0]);
        return 64;
    }
    kelvane::prepareGui();
    QApplication app(argc, argv);
    kelvane::finishGuiSetup(app);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    bool ok = true;
    for (const char* language : {"zh", "en"}) {
        for (const char* theme : {"light", "dark"}) {
            ok &= renderSet(folder, QString::fromLatin1(language), QString::fromLatin1(theme));
        }
    }
    return ok ? 0 : 1;
}
