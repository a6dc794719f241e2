/*
 * Turns removal plans into JSON text and back, and holds the rules for which kinds and actions a
 * module may name. Writing goes from save() through toText() to entryJson(); reading goes from
 * load() through parse(), which takes each entry apart with stringField() and listField(). One bad
 * entry fails the whole plan, so a caller never receives part of one. The names written by
 * entryJson() and looked up by parse() must stay in step. entryNow() stands apart and looks a path
 * up in its folder's current listing.
 */
#include "cli/removal_plan.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cli/console_language.h"
#include "cli/report_json.h"
#include "core/utils/path_text.h"
#include "domain/entities/junk_category_type.h"
#include "domain/entities/startup_source.h"
#include "platform/files/atomic_file.h"

namespace kelvane {
namespace {

using Json = nlohmann::json;

ReportJson entryJson(const PlanEntry& e) {
    ReportJson j;
    j["module"] = e.module;
    j["kind"] = e.kind;
    j["path"] = e.path;
    j["size"] = e.size;
    // Null keeps "not known" apart from a real time of 0; parse() reads it back as no value.
    j["modifiedMs"] = e.modifiedMs ? ReportJson(*e.modifiedMs) : ReportJson(nullptr);
    if (e.identity.known()) {
        j["identity"] = {{"volume", e.identity.volume}, {"idHigh", e.identity.idHigh}, {"idLow", e.identity.idLow}};
    } else {
        j["identity"] = nullptr;
    }
    j["action"] = e.action;
    j["reason"] = e.reason;
    j["evidence"] = e.evidence;
    // Other modules leave these two out, and parse() reads the missing fields as empty.
    if (e.module == "dups") {
        j["group"] = e.group;
        j["keeps"] = e.keeps;
    }
    return j;
}

// Line and column (both from 1) of the byte before `offset`, where the parser
// gave up.
std::pair<std::size_t, std::size_t> lineAndColumn(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// Returns empty text both for an absent optional field and for an error, so the caller must look
// at `problem` to tell them apart. Null counts as absent. A present but empty string passes even
// when the field is required.
std::string stringField(const Json& entry, const char* key, bool required, std::string& problem) {
    auto it = entry.find(key);
    if (it == entry.end() || it->is_null()) {
        if (required) problem = consoleText("console.plan.missing-field", {{"key", key}});
        return {};
    }
    if (!it->is_string()) {
        problem = consoleText("console.plan.not-text", {{"key", key}});
        return {};
    }
    return it->get<std::string>();
}

// An absent or null list is an empty one. As with stringField, only `problem` tells an error from
// an empty result; one item that is not text discards the whole list.
std::vector<std::string> listField(const Json& entry, const char* key, std::string& problem) {
    std::vector<std::string> out;
    auto it = entry.find(key);
    if (it == entry.end() || it->is_null()) return out;
    if (!it->is_array()) {
        problem = consoleText("console.plan.not-list", {{"key", key}});
        return out;
    }
    for (const Json& item : *it) {
        if (!item.is_string()) {
            problem = consoleText("console.plan.list-not-text", {{"key", key}});
            return {};
        }
        out.push_back(item.get<std::string>());
    }
    return out;
}

}  // namespace

bool RemovalPlan::isKnownKind(std::string_view module, std::string_view kind) {
    if (module == "junk") return junkCategoryFromCliId(kind).has_value();
    if (module == "residue") return kind == "fileDir" || kind == "registryKey" || kind == "deadShortcut";
    if (module == "large" || module == "dups") return kind == "file";
    if (module == "startup") {
        // Startup kinds are the names toString gives the sources, so a source in
        // kAllStartupSources is accepted here without further change.
        for (StartupSource source : kAllStartupSources)
            if (toString(source) == kind) return true;
    }
    return false;
}

// Expects a pair that isKnownKind accepts: an unknown one would fall through to "recycleBin"
// instead of being reported.
std::string RemovalPlan::actionFor(std::string_view module, std::string_view kind) {
    if (module == "junk") {
        if (kind == "recycle-bin") return "emptyRecycleBin";
        if (kind == "dns-cache") return "flushDns";
        return "delete";
    }
    if (module == "residue" && kind == "registryKey") return "exportThenDelete";
    // A startup item is disabled, as the startup page does: the value or
    // shortcut stays and Windows is told not to run it.
    if (module == "startup") return "disable";
    return "recycleBin";
}

// Matches by prefix, so every kind whose name begins with "startupFolder" is treated as a shortcut
// file and the others as registry values.
std::string RemovalPlan::deleteActionFor(std::string_view kind) {
    return kind.starts_with("startupFolder") ? "recycleBin" : "deleteValue";
}

std::string RemovalPlan::toText() const {
    ReportJson head;
    head["kelvanePlan"] = kVersion;
    head["command"] = command;
    if (!roots.empty()) head["roots"] = roots;
    if (minBytes) head["minBytes"] = *minBytes;
    // An indent of -1 keeps the head on one line. The replace handler puts a substitute character
    // where text is not valid UTF-8; the default handler would throw.
    std::string text = head.dump(-1, ' ', false, ReportJson::error_handler_t::replace);
    text.pop_back();  // the closing brace: the entries follow
    // The head's own opening brace is dropped and written again with a line break. It always holds
    // the version and the command, so the comma before "entries" always follows a field.
    text = "{\n  " + text.substr(1) + ",\n  \"entries\": [\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The last entry gets no comma, since JSON allows none before the closing bracket.
        text += "    " + dumpReport(entryJson(entries[i])) + (i + 1 < entries.size() ? ",\n" : "\n");
    }
    return text + "  ]\n}\n";
}

// Checks the document from the outside in: syntax, version, head fields, then each entry in order,
// stopping at the first that fails. `name` only serves the messages. Every error from here carries
// exit code 65.
std::variant<RemovalPlan, PlanError> RemovalPlan::parse(std::string_view text, const std::string& name) {
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        auto [line, column] = lineAndColumn(text, e.byte);
        return PlanError{65, consoleText("console.plan.malformed", {{"file", name},
                                                                    {"line", std::to_string(line)},
                                                                    {"column", std::to_string(column)},
                                                                    {"detail", e.what()}})};
    }
    auto fail = [&](const std::string& what) {
        return PlanError{65, consoleText("console.plan.problem", {{"file", name}, {"problem", what}})};
    };
    if (!doc.is_object()) return fail(consoleText("console.plan.not-object"));
    auto version = doc.find("kelvanePlan");
    if (version == doc.end() || !version->is_number_integer()) return fail(consoleText("console.plan.no-version"));
    // Checked before the entries are read, so a plan of another version is reported as such and
    // not as a list of odd fields.
    if (*version != kVersion) return fail(consoleText("console.plan.version", {{"version", version->dump()}}));
    auto entries = doc.find("entries");
    if (entries == doc.end() || !entries->is_array()) return fail(consoleText("console.plan.no-entries"));

    RemovalPlan plan;
    // The command is informative here: one that is missing or not text leaves the field empty and
    // does not fail the plan.
    if (auto command = doc.find("command"); command != doc.end() && command->is_string()) plan.command = *command;
    {
        std::string problem;
        plan.roots = listField(doc, "roots", problem);
        if (!problem.empty()) return fail(problem);
        if (auto min = doc.find("minBytes"); min != doc.end() && !min->is_null()) {
            if (!min->is_number_integer())
                return fail(consoleText("console.plan.not-whole-number", {{"key", "minBytes"}}));
            plan.minBytes = min->get<std::int64_t>();
        }
    }
    std::size_t number = 0;
    for (const Json& item : *entries) {
        // Counts from 1, so the message for the first entry says 1.
        ++number;
        std::string problem;
        auto entryFail = [&] {
            return fail(consoleText("console.plan.entry", {{"n", std::to_string(number)}, {"problem", problem}}));
        };
        if (!item.is_object()) {
            problem = consoleText("console.plan.entry-not-object");
            return entryFail();
        }
        PlanEntry e;
        // These reads share one `problem`, checked once after the last of them. If several fields
        // are wrong, the message names the one read last.
        e.module = stringField(item, "module", true, problem);
        e.kind = stringField(item, "kind", true, problem);
        e.path = stringField(item, "path", true, problem);
        e.action = stringField(item, "action", false, problem);
        e.reason = stringField(item, "reason", false, problem);
        e.group = stringField(item, "group", false, problem);
        e.evidence = listField(item, "evidence", problem);
        e.keeps = listField(item, "keeps", problem);
        if (!problem.empty()) return entryFail();
        auto size = item.find("size");
        // Unlike modifiedMs, the size is required, and null is refused. A number with a fraction,
        // such as 12.0, is not an integer to the parser and fails too.
        if (size == item.end() || !size->is_number_integer()) {
            problem = consoleText("console.plan.not-whole-number", {{"key", "size"}});
            return entryFail();
        }
        e.size = size->get<std::int64_t>();
        if (auto m = item.find("modifiedMs"); m != item.end() && !m->is_null()) {
            if (!m->is_number_integer()) {
                problem = consoleText("console.plan.not-whole-number", {{"key", "modifiedMs"}});
                return entryFail();
            }
            e.modifiedMs = m->get<std::int64_t>();
        }
        // A missing or null identity leaves the default, which stands for unknown. One that is
        // present must be complete, because half an identity could not be compared with an object
        // on disk.
        if (auto id = item.find("identity"); id != item.end() && !id->is_null()) {
            auto number = [&](const char* key, std::uint64_t& out) {
                auto it = id->find(key);
                // The parser stores whole numbers from 0 up as unsigned, so this refuses negative
                // numbers and fractions while allowing the full 64-bit range.
                if (it == id->end() || !it->is_number_unsigned()) return false;
                out = it->get<std::uint64_t>();
                return true;
            };
            if (!id->is_object() || !number("volume", e.identity.volume) || !number("idHigh", e.identity.idHigh) ||
                !number("idLow", e.identity.idLow)) {
                problem = consoleText("console.plan.bad-identity");
                return entryFail();
            }
        }
        if (e.module != "junk" && e.module != "residue" && e.module != "large" && e.module != "dups" &&
            e.module != "startup") {
            problem = consoleText("console.plan.unknown-module", {{"module", e.module}});
            return entryFail();
        }
        // Has to come before the action check, which relies on actionFor being given a known pair.
        if (!isKnownKind(e.module, e.kind)) {
            problem = consoleText("console.plan.unknown-kind", {{"kind", e.kind}, {"module", e.module}});
            return entryFail();
        }
        // The action is written for the reader; one that is not the module's
        // own means the entry was edited to ask for something else.
        // Startup plans written before items could be disabled say how they
        // delete; they still mean it.
        const bool startupDelete = e.module == "startup" && e.action == deleteActionFor(e.kind);
        // An empty action passes, as the field is optional. For junk of kind "temp" only "delete"
        // is accepted, so "recycleBin" there fails the plan.
        if (!e.action.empty() && e.action != actionFor(e.module, e.kind) && !startupDelete) {
            problem = consoleText("console.plan.wrong-action", {{"action", e.action},
                                                                {"module", e.module},
                                                                {"kind", e.kind},
                                                                {"expected", actionFor(e.module, e.kind)}});
            return entryFail();
        }
        if (e.path.empty()) {
            problem = consoleText("console.plan.empty-path");
            return entryFail();
        }
        plan.entries.push_back(std::move(e));
    }
    return plan;
}

std::optional<std::string> RemovalPlan::save(const std::string& path) const {
    return platform::replaceFileAtomically(path, toText());
}

// Looks at the type before opening, because opening a pipe could block. The error_code overload
// keeps status() from throwing; a status that cannot be determined counts as not existing and
// gives 66. Links are followed, so a link to a regular file is accepted.
std::variant<RemovalPlan, PlanError> RemovalPlan::load(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(toFsPath(path), error);
    if (!std::filesystem::exists(status))
        return PlanError{66, consoleText("console.plan.cannot-open", {{"file", path}})};
    if (!std::filesystem::is_regular_file(status))
        return PlanError{65, consoleText("console.plan.not-regular", {{"file", path}})};
    // Binary mode avoids line-end translation on Windows, so the parser's byte offsets match the
    // file.
    std::ifstream in(toFsPath(path), std::ios::binary);
    if (!in) return PlanError{66, consoleText("console.plan.cannot-open", {{"file", path}})};
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return PlanError{66, consoleText("console.plan.cannot-read", {{"file", path}})};
    return parse(text, path);
}

std::optional<platform::DirEntry> entryNow(const std::string& path) {
    auto cut = path.find_last_of("/\\");
    // A bare name has no folder to list, and a path ending in a separator has no name to look for.
    if (cut == std::string::npos || cut + 1 == path.size()) return std::nullopt;
    // Keeps the separator when it is the whole folder: "/a" is looked up in "/", while "/tmp/a" is
    // looked up in "/tmp".
    std::string dir = cut == 0 ? path.substr(0, 1) : path.substr(0, cut);
    if (dir.size() == 2 && dir[1] == ':') dir += path[cut];  // "C:" alone names the current folder there
    std::string name = path.substr(cut + 1);
    for (platform::DirEntry& entry : platform::realFileSystem().list(dir).entries) {
        // The comparison is exact, so a path spelled in another letter case finds nothing, even
        // where the file system would open it.
        if (entry.name == name) return std::move(entry);
    }
    return std::nullopt;
}

}  // namespace kelvane
