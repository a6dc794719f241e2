/*
 * Puts a StartupProvider through scans, ticks and removals whose work is done by fake functions,
 * and checks the status, the items, the selection and the changed signals. A scan fills the item
 * list, toggles tick items by id, and removeSelected() hands the ticked ones to the removal
 * function and keeps its report or error. Scans and removals finish later than the call that
 * starts them, so the tests wait with QTRY_COMPARE before they read the outcome.
 */
#include <QSignalSpy>
#include <QTest>

#include <latch>
#include <stdexcept>

#include "startup_fixture.h"
#include "support/log_capture.h"

namespace kelvane {

using Status = StartupProvider::Status;
using test::folderStartupItem;
using test::registryStartupItem;

// Qt Test runs each private slot as a test of its own; ids() sits in the plain private section so
// that it is not taken for one.
class StartupProviderTest : public QObject {
    Q_OBJECT

    static std::vector<std::string> ids(const std::vector<StartupItem>& items) {
        std::vector<std::string> out;
        for (const auto& item : items) out.push_back(item.id);
        return out;
    }

private slots:
    void aScanListsItemsUnselectedInSevenGroups() {
        test::StartupFixture fixture;
        fixture.found = {registryStartupItem(StartupSource::registryRunCurrentUser, "A"),
                         registryStartupItem(StartupSource::registryRunWow6432, "B"),
                         folderStartupItem(StartupSource::startupFolderUser, "C")};
        auto provider = fixture.makeProvider();
        QSignalSpy changed(provider.get(), &StartupProvider::changed);

        provider->scan();
        // scan() has to return with the status already changed, before any result arrives.
        // QTRY_COMPARE then processes events until the scan is through.
        QCOMPARE(provider->status(), Status::scanning);
        QTRY_COMPARE(provider->status(), Status::scanned);

        // One signal for the move to scanning and one for the result.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(ids(provider->items()), ids(fixture.found));
        QCOMPARE(provider->selectedCount(), 0);
        QCOMPARE(provider->registryCount(), 2);
        QCOMPARE(provider->folderCount(), 1);
        const auto groups = provider->groupBySource();
        QCOMPARE(groups.size(), std::size_t(7));
        // The groups come in the order of kAllStartupSources, and a source without items still
        // gets its group. Three of the seven sources have an item here, so 7 - 3 = 4 are empty.
        int empty = 0;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            QVERIFY(groups[i].first == kAllStartupSources[i]);
            empty += groups[i].second.empty();
        }
        QCOMPARE(empty, 4);
        QCOMPARE(groups[4].second.front().name, std::string("B"));
    }

    void ticksCountAndTellWhenAdministratorRightsAreNeeded() {
        test::StartupFixture fixture;
        fixture.found = {registryStartupItem(StartupSource::registryRunCurrentUser, "U1"),
                         registryStartupItem(StartupSource::registryRunCurrentUser, "U2"),
                         registryStartupItem(StartupSource::registryRunLocalMachine, "M"),
                         folderStartupItem(StartupSource::startupFolderCommon, "All")};
        auto provider = fixture.makeProvider();
        provider->scan();
        QTRY_COMPARE(provider->status(), Status::scanned);
        const auto& items = provider->items();
        // The spy starts after the scan, whose own signals would otherwise be counted with those
        // of the toggles.
        QSignalSpy changed(provider.get(), &StartupProvider::changed);

        provider->toggle(items[0].id, true);
        provider->toggle(items[0].id, false);
        QCOMPARE(provider->selectedCount(), 0);
        QCOMPARE(changed.count(), 2);

        provider->toggle(items[0].id, true);
        QVERIFY(!provider->hasElevationRequiredSelection());
        provider->toggle(items[2].id, true);
        QVERIFY(provider->hasElevationRequiredSelection());
        provider->toggle(items[2].id, false);
        QVERIFY(!provider->hasElevationRequiredSelection());
        provider->toggle(items[3].id, true);  // the all-users folder is machine-wide too
        QVERIFY(provider->hasElevationRequiredSelection());

        // Unticks "All", the only tick left besides "U1". Ticking a whole source then sends one
        // signal for its two items, not one for each. "U1" was ticked already and stays so, which
        // makes the count 2.
        provider->toggleSource(StartupSource::startupFolderCommon, false);
        changed.clear();
        provider->toggleSource(StartupSource::registryRunCurrentUser, true);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(provider->selectedCount(), 2);
        QVERIFY(provider->isSelected(items[0].id) && provider->isSelected(items[1].id));
        QVERIFY(!provider->isSelected(items[2].id) && !provider->isSelected(items[3].id));
    }

    void aRemovalKeepsFailedItemsListedAndSelected() {
        test::StartupFixture fixture;
        StartupItem noPath = folderStartupItem(StartupSource::startupFolderUser, "NoPath");
        fixture.found = {registryStartupItem(StartupSource::registryRunCurrentUser, "Gone"),
                         registryStartupItem(StartupSource::registryRunLocalMachine, "Denied"),
                         folderStartupItem(StartupSource::startupFolderUser, "Unticked"), noPath};
        // A failure named by the id, as the cleaner reports a shortcut without a path.
        auto remove = [&fixture, noPath](const std::vector<StartupItem>& items) {
            fixture.removals.push_back(items);
            CleanReport report;
            for (const auto& item : items) {
                // The provider has to match both ways of naming a failure to its item: "Denied"
                // comes back under failureKey(), "NoPath" under its plain id. Only "Gone" counts
                // as deleted.
                if (item.name == "Denied")
                    report.failures.push_back({item.failureKey(), RemovalOutcome::valueDeleteFailed, ""});
                else if (item.id == noPath.id)
                    report.failures.push_back({item.id, RemovalOutcome::emptyShortcut, ""});
                else
                    ++report.itemsDeleted;
            }
            return report;
        };
        StartupProvider holder([&](std::stop_token) { return fixture.found; }, remove);
        holder.scan();
        QTRY_COMPARE(holder.status(), Status::scanned);
        for (const auto& item : holder.items()) {
            if (item.name != "Unticked") holder.toggle(item.id, true);
        }
        QSignalSpy changed(&holder, &StartupProvider::changed);

        holder.removeSelected();
        QCOMPARE(holder.status(), Status::removing);
        QTRY_COMPARE(holder.status(), Status::reported);

        QCOMPARE(changed.count(), 2);
        QCOMPARE(fixture.removals.back().size(), std::size_t(3));
        // "Gone" alone has left the list, and the rest keep their order. "Unticked" was not handed
        // over at all, so the selection is the two failed items: 3 ticked - 1 deleted = 2.
        std::vector<std::string> left;
        for (const auto& item : holder.items()) left.push_back(item.name);
        QCOMPARE(left, (std::vector<std::string>{"Denied", "Unticked", "NoPath"}));
        QCOMPARE(holder.selectedCount(), 2);
        QVERIFY(holder.isSelected(holder.items()[0].id));
        QVERIFY(holder.report().has_value());
        QCOMPARE(holder.report()->itemsDeleted, 1);
        QCOMPARE(holder.report()->failures.size(), std::size_t(2));
    }

    void removingNothingChangesNothing() {
        test::StartupFixture fixture;
        fixture.found = {registryStartupItem(StartupSource::registryRunCurrentUser, "A")};
        auto provider = fixture.makeProvider();
        QSignalSpy changed(provider.get(), &StartupProvider::changed);
        provider->removeSelected();  // before any scan
        provider->scan();
        QTRY_COMPARE(provider->status(), Status::scanned);
        changed.clear();

        provider->removeSelected();
        provider->toggle(provider->items()[0].id, false);  // an entry, but false
        changed.clear();
        // The selection may hold an entry by now, but its value is false. Nothing is ticked, so
        // this must neither start a removal nor signal.
        provider->removeSelected();

        QCOMPARE(changed.count(), 0);
        QCOMPARE(provider->status(), Status::scanned);
        // Covers all three calls, the one before the scan included.
        QVERIFY(fixture.removals.empty());
        QVERIFY(!provider->report().has_value());
    }

    void failuresOfAScanOrARemovalBecomeTheErrorState() {
        test::LogCapture log;
        // Holds the first scan inside its function, so that the second scan() surely comes while
        // it runs. Once counted down, a latch stays open, and the later scan passes wait() at
        // once.
        std::latch release(1);
        std::atomic<int> scans{0};
        bool throwNext = true;
        StartupProvider provider(
            [&](std::stop_token) -> std::vector<StartupItem> {
                ++scans;
                release.wait();
                if (throwNext) throw std::runtime_error("registry gone");
                return {registryStartupItem(StartupSource::registryRunCurrentUser, "A")};
            },
            [](const std::vector<StartupItem>&) -> CleanReport { throw std::runtime_error("shell gone"); });

        provider.scan();
        provider.scan();  // refused while the first runs
        release.count_down();
        QTRY_COMPARE(provider.status(), Status::error);
        QCOMPARE(scans.load(), 1);
        QCOMPARE(provider.errorText(), QStringLiteral("registry gone"));
        QVERIFY(provider.items().empty());
        QVERIFY(log.contains("startup scan failed", "StartupProvider"));

        throwNext = false;
        provider.scan();
        QTRY_COMPARE(provider.status(), Status::scanned);
        QVERIFY(!provider.error().has_value());
        provider.toggle(provider.items()[0].id, true);
        provider.removeSelected();
        QTRY_COMPARE(provider.status(), Status::error);
        QCOMPARE(provider.errorText(), QStringLiteral("shell gone"));
        // A removal that throws gives no report to tell deleted items from failed ones, so the
        // item stays listed and ticked.
        QCOMPARE(provider.items().size(), std::size_t(1));
        QCOMPARE(provider.selectedCount(), 1);
        QVERIFY(log.contains("startup remove failed", "StartupProvider"));
    }
};

}  // namespace kelvane

QTEST_GUILESS_MAIN(kelvane::StartupProviderTest)
#include "startup_provider_test.moc"
