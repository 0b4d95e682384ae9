/*
 * Collects the entries that other files register and resolves a command line to one of them.
 * Registration may run during static initialisation, in no fixed order across files, so listings
 * are built from sorted pointers into the registry. chooseHarness settles on an entry first and
 * then checks the extra options against it; their values are parsed later, through the context it
 * returns.
 */
#include "app/harness/HarnessRegistry.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "engine/core/Log.h"

namespace slots::harness {

namespace {

// Filled during static initialisation from every entry's file, so it is made on first use.
std::vector<HarnessEntry>& registry() {
    static std::vector<HarnessEntry> entries;
    return entries;
}

const char* kindName(HarnessKind kind) { return kind == HarnessKind::Scene ? "scene" : "script"; }

// The pointer leads into the registry's vector, so it holds only until the next registration,
// which may move the entries.
const HarnessEntry* find(HarnessKind kind, const std::string& name) {
    for (const HarnessEntry& e : registry())
        if (e.kind == kind && e.name == name) return &e;
    return nullptr;
}

bool plays(const HarnessEntry& scene, const std::string& script) {
    return std::any_of(scene.scripts.begin(), scene.scripts.end(), [&](const HarnessScript& s) { return s.name == script; });
}

std::string joined(const std::vector<std::string>& names) {
    if (names.empty()) return "none";
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

std::vector<std::string> namesOf(HarnessKind kind) {
    std::vector<std::string> names;
    for (const HarnessEntry* e : harnessEntries())
        if (e->kind == kind) names.push_back(e->name);
    return names;
}

// Every script --script can name: the script entries and the scenes' own scripts.
std::vector<std::string> allScripts() {
    std::vector<std::string> names = namesOf(HarnessKind::Script);
    // Several scenes may play a script of the same name; it is listed once.
    for (const HarnessEntry* e : harnessEntries())
        for (const HarnessScript& s : e->scripts)
            if (std::find(names.begin(), names.end(), s.name) == names.end()) names.push_back(s.name);
    std::sort(names.begin(), names.end());
    return names;
}

// Ranks compare strictly, so of two scenes with the same top rank the one registered first stays.
// Null when no scene has a rank above 0.
const HarnessEntry* standIn() {
    const HarnessEntry* best = nullptr;
    for (const HarnessEntry& e : registry())
        if (e.kind == HarnessKind::Scene && e.standInRank > 0 && (!best || e.standInRank > best->standInRank)) best = &e;
    return best;
}

}  // namespace

std::string HarnessContext::option(const std::string& name, const std::string& fallback) const {
    auto it = options.find(name);
    return it == options.end() ? fallback : it->second;
}

bool HarnessContext::intOption(const std::string& name, int min, int max, int* out, std::string& error) const {
    auto it = options.find(name);
    if (it == options.end()) return true;
    const std::string& text = it->second;
    // strtol reports overflow through errno and never clears it, hence the reset.
    errno = 0;
    char* end = nullptr;
    const long v = text.empty() || text[0] == ' ' || text[0] == '+' ? 0 : std::strtol(text.c_str(), &end, 10);
    // Empty text and a leading space or plus skip strtol and leave `end` null, so they must be
    // tested before `*end` is read. With a range of 0 to 2, "1" passes, "1x" stops at the x and
    // "3" is out of range. The range is checked on the long, so the cast to int below cannot cut
    // the value.
    if (text.empty() || text[0] == ' ' || text[0] == '+' || errno != 0 || *end != '\0' || v < min || v > max) {
        error = name + " wants a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", got '" +
                text + "'";
        return false;
    }
    *out = int(v);
    return true;
}

bool registerHarness(HarnessEntry entry) {
    if (find(entry.kind, entry.name)) {
        engine::logf(engine::LogLevel::Error, "harness %s '%s' is registered twice; keeping the first",
                     kindName(entry.kind), entry.name.c_str());
        // True for a refused entry too: the result gives a static something to be initialised with
        // and does not tell whether the entry was added.
        return true;
    }
    registry().push_back(std::move(entry));
    return true;
}

std::vector<const HarnessEntry*> harnessEntries() {
    std::vector<const HarnessEntry*> out;
    for (const HarnessEntry& e : registry()) out.push_back(&e);
    // Only the pointers are sorted; the registry keeps its registration order, which settles ties
    // in standIn.
    std::sort(out.begin(), out.end(), [](const HarnessEntry* a, const HarnessEntry* b) {
        return a->kind != b->kind ? a->kind == HarnessKind::Scene : a->name < b->name;
    });
    return out;
}

const HarnessOption* findHarnessOption(const std::string& name) {
    // Entries may share an option name, and the first one registered answers; whether the chosen
    // entry takes it is checked in chooseHarness.
    for (const HarnessEntry& e : registry())
        for (const HarnessOption& o : e.options)
            if (o.name == name) return &o;
    return nullptr;
}

std::optional<HarnessChoice> chooseHarness(const std::string& scene, const std::string& script,
                                           const std::map<std::string, std::string>& options, std::string& error) {
    const HarnessEntry* entry = nullptr;
    if (!scene.empty()) {
        entry = find(HarnessKind::Scene, scene);
        if (!entry) {
            error = "no scene '" + scene + "'; the scenes are: " + joined(namesOf(HarnessKind::Scene));
            return std::nullopt;
        }
        if (!script.empty() && !plays(*entry, script)) {
            std::vector<std::string> own;
            for (const HarnessScript& s : entry->scripts) own.push_back(s.name);
            error = "the scene '" + scene + "' plays no script '" + script + "'; its scripts are: " + joined(own);
            return std::nullopt;
        }
    } else if (!script.empty()) {
        entry = find(HarnessKind::Script, script);
        const HarnessEntry* fallback = standIn();
        if (!entry && fallback && plays(*fallback, script)) entry = fallback;
        if (!entry) {
            std::vector<const HarnessEntry*> players;
            for (const HarnessEntry* e : harnessEntries())
                if (e->kind == HarnessKind::Scene && plays(*e, script)) players.push_back(e);
            if (players.size() > 1) {
                std::vector<std::string> names;
                for (const HarnessEntry* e : players) names.push_back(e->name);
                error = "the script '" + script + "' plays on several scenes (" + joined(names) + "); name one with --scene";
                return std::nullopt;
            }
            if (players.empty()) {
                error = "no script '" + script + "'; the scripts are: " + joined(allScripts());
                return std::nullopt;
            }
            entry = players.front();
        }
    } else {
        entry = standIn();
        if (!entry) {
            error = "this build has no scene to show; the scenes are: " + joined(namesOf(HarnessKind::Scene));
            return std::nullopt;
        }
    }
    // Options can only be judged once the entry is known; one stray name refuses the whole choice.
    for (const auto& option : options) {
        const std::string& name = option.first;  // named: a lambda may not capture a structured binding
        const bool own = std::any_of(entry->options.begin(), entry->options.end(),
                                     [&](const HarnessOption& o) { return o.name == name; });
        if (!own) {
            error = name + " is not an option of the " + kindName(entry->kind) + " '" + entry->name + "'";
            return std::nullopt;
        }
    }
    HarnessChoice choice;
    choice.entry = entry;
    choice.context.script = script;
    choice.context.options = options;
    return choice;
}

std::string harnessUsage() {
    std::string out;
    auto line = [&](const std::string& left, const std::string& help) {
        std::string text = "  " + left;
        // Help starts after 24 characters: "  reels" has 7 and gets 17 spaces. Text already that
        // long gets two spaces instead, so name and help never run together.
        if (text.size() < 24) text.resize(24, ' ');
        else text += "  ";
        out += text + help + "\n";
    };
    for (HarnessKind kind : {HarnessKind::Scene, HarnessKind::Script}) {
        bool header = false;
        for (const HarnessEntry* e : harnessEntries()) {
            if (e->kind != kind) continue;
            // Printed with the first entry found, so a kind without entries leaves no empty
            // heading.
            if (!header) out += kind == HarnessKind::Scene ? "scenes (--scene NAME):\n" : "scripts (--script NAME):\n";
            header = true;
            line(e->name, e->help + (e->standInRank > 0 && e == standIn() ? " (plays a script named without --scene)" : ""));
            for (const HarnessScript& s : e->scripts) line("  --script " + s.name, s.help);
            for (const HarnessOption& o : e->options) line("  " + o.name + (o.value.empty() ? "" : " " + o.value), o.help);
        }
    }
    return out;
}

}  // namespace slots::harness
