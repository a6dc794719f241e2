/*
 * Checks how the provider filters, sorts and reloads the list of installed programs, without any
 * window. Each test hands the provider a function that returns made-up programs, so the registry
 * is not read. load() starts a refresh and runs the event loop until it has ended; after that,
 * programs() reflects the current query and sort. The class is started through the function at the
 * end rather than by a main() of its own.
 */
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

#include "presentation/providers/installed_programs_provider.h"

namespace kelvane {
namespace {

using Sort = InstalledProgramsProvider::Sort;
using Status = InstalledProgramsProvider::Status;

// A missing publisher and an empty one are different inputs, and the tests use both.
InstalledProgram program(std::string name, std::optional<std::string> publisher = std::nullopt) {
    InstalledProgram p;
    p.name = std::move(name);
    p.publisher = std::move(publisher);
    return p;
}

// Keeps the order, so comparing the result checks the sorting as well as the content.
QStringList names(const std::vector<InstalledProgram>& programs) {
    QStringList result;
    for (const auto& p : programs) result << QString::fromStdString(p.name);
    return result;
}

// False only when loading takes longer than ten seconds. A failed load also ends the wait and
// returns true, so callers that care check the status themselves.
bool load(InstalledProgramsProvider& provider) {
    provider.refresh();
    return QTest::qWaitFor([&] { return provider.status() != Status::loading; }, 10000);
}

}  // namespace

class InstalledProgramsProviderTest : public QObject {
    Q_OBJECT

private slots:
    // The expected lists are in name order, the sort in force when none was chosen. That order
    // ignores case too: otherwise "micro editor" would come after the names starting with a
    // capital.
    void queryMatchesNameOrPublisherInAnyCase() {
        InstalledProgramsProvider provider([] {
            return std::vector{program("Microsoft Edge"), program("Visual Studio Code", "Microsoft Corporation"),
                               program("Notepad++", "Don Ho"), program("micro editor"), program("Tool", std::string())};
        });
        QVERIFY(load(provider));
        QCOMPARE(provider.status(), Status::loaded);

        struct Case {
            QString query;
            QStringList expected;
        };
        // A blank query matches everything, even programs without a publisher. "MICRO" finds two
        // programs by name and Visual Studio Code by its publisher alone; "  don " is trimmed
        // before it is matched against "Don Ho".
        const Case cases[] = {
            {"   ", {"micro editor", "Microsoft Edge", "Notepad++", "Tool", "Visual Studio Code"}},
            {"MICRO", {"micro editor", "Microsoft Edge", "Visual Studio Code"}},
            {"  don ", {"Notepad++"}},
            {"nothing like it", {}},
        };
        for (const auto& c : cases) {
            provider.setQuery(c.query);
            QCOMPARE(names(provider.programs()), c.expected);
            QCOMPARE(provider.filteredCount(), c.expected.size());
        }
        // The query is kept as typed, blanks and all.
        provider.setQuery(QStringLiteral(" x "));
        QCOMPARE(provider.query(), QStringLiteral(" x "));
    }

    // Nothing is loaded here, so the signals come from the setters alone. The first "abc" gives
    // one, the repeat none, and sorting by name none because that is already the sort; changing to
    // publisher gives the second.
    void unchangedQueryOrSortNotifiesNobody() {
        InstalledProgramsProvider provider([] { return std::vector<InstalledProgram>{}; });
        QSignalSpy notified(&provider, &InstalledProgramsProvider::changed);
        provider.setQuery(QStringLiteral("abc"));
        provider.setQuery(QStringLiteral("abc"));
        provider.setSort(Sort::name);
        QCOMPARE(notified.count(), 1);
        provider.setSort(Sort::publisher);
        QCOMPARE(notified.count(), 2);
    }

    // One mixed list serves all the sorts. Each program fills in only the field its own sort looks
    // at, so in the other sorts it stands for a missing value.
    void sortsByTheirOwnKeys() {
        auto sized = [](std::string name, std::optional<std::uint32_t> kb) {
            InstalledProgram p = program(std::move(name));
            p.estimatedSizeKb = kb;
            return p;
        };
        auto dated = [](std::string name, std::optional<std::string> date) {
            InstalledProgram p = program(std::move(name));
            p.installDate = std::move(date);
            return p;
        };
        const std::vector<InstalledProgram> all{
            sized("none", std::nullopt),
            sized("small", 1),
            sized("big", 4096),
            // Stored sizes are never 0, but the order must still put "no size" last.
            sized("zero", 0),
            dated("month13", "20241301"),
            dated("old", "20200101"),
            dated("new", "20240307"),
            dated("sevenDigits", "2024030"),
            program("lower", "apple"),
            program("upper", "Zebra"),
            program("emoji", "\xF0\x9F\x98\x80"),
            program("fullwidth", "\xEF\xBC\x81"),
            program("empty", ""),
        };
        InstalledProgramsProvider provider([all] { return all; });
        QVERIFY(load(provider));

        provider.setSort(Sort::sizeDesc);
        // The programs without a size tie, and "none" leads them because it comes first in the
        // loaded list. Hence only four names are compared.
        QCOMPARE(names(provider.programs()).mid(0, 4), (QStringList{"big", "small", "zero", "none"}));

        provider.setSort(Sort::installDateDesc);
        QCOMPARE(names(provider.programs()).mid(0, 2), (QStringList{"new", "old"}));
        const QStringList byDate = names(provider.programs());
        // Compared as plain text, "20241301" would be the newest and "2024030" would fall between
        // the two real dates. Both must count as no date and come after them; indexOf gives -1 for
        // a missing name, so this also proves they are in the list.
        QVERIFY(byDate.indexOf("month13") > 1 && byDate.indexOf("sevenDigits") > 1);

        // No case folding; code units, so the surrogate pair (0xD83D...) comes
        // before U+FF01; no publisher sorts with the empty one, first.
        provider.setQuery(QString());
        provider.setSort(Sort::publisher);
        const QStringList byPublisher = names(provider.programs());
        // "Zebra" precedes "apple" because capitals have lower codes. Comparing UTF-8 bytes would
        // swap the last two, as EF sorts before F0.
        QCOMPARE(byPublisher.mid(byPublisher.size() - 4), (QStringList{"upper", "lower", "emoji", "fullwidth"}));
        QVERIFY(byPublisher.indexOf("empty") < byPublisher.indexOf("upper"));

        provider.setSort(Sort::name);
        QCOMPARE(names(provider.programs()).first(), QStringLiteral("big"));
    }

    // The loader succeeds on its first call and throws on its second, so the refresh fails while
    // there is a list to keep.
    void refreshKeepsTheOldListWhileLoadingAndAfterAFailure() {
        int calls = 0;
        InstalledProgramsProvider provider([&calls]() -> std::vector<InstalledProgram> {
            if (++calls == 2) throw std::runtime_error("registry unreadable");
            return {program("One")};
        });
        QCOMPARE(provider.status(), Status::idle);
        QVERIFY(load(provider));
        QCOMPARE(names(provider.programs()), QStringList{"One"});

        QSignalSpy notified(&provider, &InstalledProgramsProvider::changed);
        // Called directly instead of through load(), so the provider can be examined while it is
        // still loading.
        provider.refresh();
        QCOMPARE(provider.status(), Status::loading);
        QCOMPARE(names(provider.programs()), QStringList{"One"});
        provider.refresh();  // ignored while loading
        QTRY_COMPARE(provider.status(), Status::error);
        QCOMPARE(provider.error().value_or(QString()), QStringLiteral("registry unreadable"));
        QCOMPARE(names(provider.programs()), QStringList{"One"});
        // One signal for the change to loading and one for the error. The ignored refresh adds
        // neither a signal nor a loader call.
        QCOMPARE(notified.count(), 2);
        QCOMPARE(calls, 2);
    }
};

}  // namespace kelvane

#include "installed_programs_provider_test.moc"

// Called from a main() elsewhere, which must have created the application object first. Returns
// the number of failed tests, 0 if all passed.
int runInstalledProgramsProviderTest(int argc, char** argv) {
    kelvane::InstalledProgramsProviderTest test;
    return QTest::qExec(&test, argc, argv);
}
