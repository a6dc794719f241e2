// The keep-list card of the settings page, and pages as the machine policy
// lets them be. With KELVANE_SHOT_DIR set, the settings and startup pages are
// drawn there for a person to look at.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <nlohmann/json.hpp>

#include "data/policy/keep_list.h"
#include "gui_harness.h"
#include "presentation/gui_setup.h"
#include "presentation/providers/localization_scope.h"
#include "presentation/widgets/policy_frame.h"

using kelvane::test::GuiHarness;

namespace kelvane {
namespace {

// Position of the settings page as home()->select() counts pages; it has to follow any change in
// their order.
constexpr int kSettingsPage = 8;

// Looks the labels up anew on each call, since adding and removing entries changes which ones the
// card has.
QStringList entryTexts(QWidget* card) {
    QStringList texts;
    for (auto* label : card->findChildren<QLabel*>(QStringLiteral("keepEntryText"))) texts << label->text();
    return texts;
}

// Does nothing unless the folder is named. The wait processes events, so that pending layout and
// painting are done before the widget is grabbed.
void shoot(QWidget* widget, const QString& name) {
    const QString dir = qEnvironmentVariable("KELVANE_SHOT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    QTest::qWait(300);
    QVERIFY(widget->grab().toImage().save(dir + "/" + name));
}

}  // namespace

class TrustPagesTest : public QObject {
    Q_OBJECT

private slots:
    // What the card lists is what is stored and what every removal asks.
    void theKeepListIsEditedOnTheSettingsPage() {
        GuiHarness h(R"({"locale":"en","keep_list":["*.kdbx"]})");
        h.start();
        h.home()->select(kSettingsPage);
        QWidget* card = h.widget(QStringLiteral("keepListCard"));
        QVERIFY(card);
        QCOMPARE(entryTexts(card), QStringList{"*.kdbx"});
        // The list is asked for through current() after each edit, to show that the card changes
        // the list in force and not only its own labels.
        QVERIFY(KeepList::current()->holds("C:\\Users\\me\\vault.kdbx"));

        auto* input = qobject_cast<QLineEdit*>(h.widget(QStringLiteral("keepInput")));
        input->setText(QStringLiteral("  D:\\Projects\\  "));
        qobject_cast<QPushButton*>(h.widget(QStringLiteral("keepAddButton")))->click();
        input->setText(QStringLiteral("*.KDBX"));  // already listed, in another case
        qobject_cast<QPushButton*>(h.widget(QStringLiteral("keepAddButton")))->click();
        // The blanks around the folder are trimmed but its trailing backslash is kept, and the
        // duplicate adds nothing: three entries in all, two listed.
        QCOMPARE(entryTexts(card), (QStringList{"*.kdbx", "D:\\Projects\\"}));
        // A folder entry holds what lies anywhere below it, whatever the case of the letters.
        QVERIFY(KeepList::current()->holds("d:\\projects\\app\\x.obj"));

        // The first remove button belongs to the first entry, "*.kdbx".
        card->findChildren<QToolButton*>(QStringLiteral("keepRemove")).front()->click();
        QCOMPARE(entryTexts(card), QStringList{"D:\\Projects\\"});
        QVERIFY(!KeepList::current()->holds("C:\\Users\\me\\vault.kdbx"));
        const auto stored = nlohmann::json::parse(h.settingsText());
        // dump() writes JSON, where a backslash is escaped: each pair in this raw string is one
        // backslash of the stored path.
        QCOMPARE(QString::fromStdString(stored["keep_list"].dump()), QStringLiteral(R"(["D:\\Projects\\"])"));
        QVERIFY(!h.widget(QStringLiteral("keepPolicyText"))->isVisible());

        shoot(h.home(), QStringLiteral("en-settings-keep-list.png"));
        h.home()->select(4);
        shoot(h.home(), QStringLiteral("en-startup.png"));
    }

    // Under plans only the page's clean and delete buttons stay disabled
    // however the page sets them, and say why; a module turned off shows
    // only that.
    void aPolicyLocksCleanButtonsAndTurnsModulesOff() {
        // The scope is local and setCurrent() gets its address, so the test ends by setting the
        // current scope back to null.
        LocalizationScope en(QStringLiteral("en"));
        LocalizationScope::setCurrent(&en);
        MachinePolicy policy = MachinePolicy::parse(R"({"plansOnly": true, "modulesOff": ["dups"]})");
        QPushButton* clean = nullptr;
        QPushButton* scan = nullptr;
        std::unique_ptr<QWidget> page(pageUnderPolicy(
            policy, "large",
            [&](QWidget* parent) {
                auto* made = new QWidget(parent);
                clean = new QPushButton(QStringLiteral("Clean"), made);
                // The clean button has an object name and the scan button has none; the policy
                // must lock the first and leave the second enabled.
                clean->setObjectName(QStringLiteral("cleanButton"));
                scan = new QPushButton(QStringLiteral("Scan"), made);
                return made;
            },
            nullptr));
        const QString why =
            QStringLiteral("Managed by your organisation: this computer makes plans only, nothing is removed");
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("policyBanner"))->text(), why);
        QVERIFY(!clean->isEnabled());
        clean->setEnabled(true);  // as the page does once something is ticked
        QVERIFY(!clean->isEnabled());
        QCOMPARE(clean->toolTip(), why);
        QVERIFY(scan->isEnabled());

        // Set by the builder, so it shows whether the builder ran: a module that is turned off
        // must not have its page built at all.
        bool made = false;
        std::unique_ptr<QWidget> off(pageUnderPolicy(
            policy, "dups", [&](QWidget* parent) { return made = true, new QWidget(parent); }, nullptr));
        QVERIFY(!made);
        QCOMPARE(off->findChild<QLabel*>(QStringLiteral("policyBanner"))->text(),
                 QStringLiteral("Managed by your organisation: this feature is turned off"));

        MachinePolicy categories = MachinePolicy::parse(R"({"junkCategoriesOff": ["browser-cache", "dns-cache"]})");
        std::unique_ptr<QWidget> junk(pageUnderPolicy(
            categories, "junk", [](QWidget* parent) { return new QPushButton(parent); }, nullptr));
        QCOMPARE(
            junk->findChild<QLabel*>(QStringLiteral("policyBanner"))->text(),
            QStringLiteral("Managed by your organisation: these categories are turned off: browser-cache, dns-cache"));
        // Turning off single categories adds the banner but still builds the page and locks
        // nothing on it.
        QVERIFY(junk->findChild<QPushButton*>()->isEnabled());

        // Text that is not JSON does not make parse() throw; the policy it returns carries the
        // reason, which policyHoldText() shows. A default policy holds nothing and gives an empty
        // text.
        MachinePolicy broken = MachinePolicy::parse("{");
        QVERIFY(policyHoldText(broken).startsWith("The organisation's policy file cannot be read (not JSON"));
        QVERIFY(policyHoldText(MachinePolicy{}).isEmpty());
        LocalizationScope::setCurrent(nullptr);
    }
};

}  // namespace kelvane

// Written out instead of QTEST_MAIN because the setup has two halves: prepareGui() runs before the
// QApplication exists, finishGuiSetup() needs it.
int main(int argc, char** argv) {
    kelvane::prepareGui();
    QApplication app(argc, argv);
    kelvane::finishGuiSetup(app);
    kelvane::TrustPagesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "trust_pages_test.moc"
