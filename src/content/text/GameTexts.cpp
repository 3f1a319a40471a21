#include "content/text/GameTexts.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <toml++/toml.h>

#include "AssetDir.h"
#include "platform/core/Log.h"

namespace qh {
namespace {

using Table = std::map<std::string, Translations, std::less<>>;

Translations StandIn(std::string_view key) {
    Translations t;
    t.fill(std::string(key));
    return t;
}

Table Parse(const toml::table& doc, const std::string& source) {
    Table out;
    for (const auto& [key, node] : doc) {
        const std::string name(key.str());
        // The line of the key goes into each message, as in "text/menu.toml:12".
        const std::string where = source + ":" + std::to_string(key.source().begin.line);
        const toml::table* langs = node.as_table();
        if (!langs) {
            Debug::LogError(where + ": text '" + name + "' must be a table of languages (en = \"...\")");
            continue;
        }
        Translations t;
        for (const auto& [lang, value] : *langs) {
            auto it = std::find(kLanguageKeys.begin(), kLanguageKeys.end(), lang.str());
            const auto* s = value.as_string();
            if (it == kLanguageKeys.end() || !s) {
                Debug::LogError(where + ": text '" + name + "' has a bad entry '" + std::string(lang.str()) + "'");
                continue;
            }
            // The slot is the position of the language in kLanguageKeys, so the order within the
            // file does not matter.
            t[static_cast<std::size_t>(it - kLanguageKeys.begin())] = s->get();
        }
        for (std::size_t i = 0; i < t.size(); ++i)
            if (t[i].empty()) {
                Debug::LogError(where + ": text '" + name + "' has no " + kLanguageKeys[i] + " text");
                // An empty slot takes the first language, or the key if that is empty too. Slot 0
                // is handled first: when it is missing it becomes the key, and later gaps then
                // copy the key from it.
                t[i] = t[0].empty() ? name : t[0];
            }
        out.emplace(name, std::move(t));
    }
    return out;
}

std::map<std::string, Table, std::less<>>& Files() {
    static std::map<std::string, Table, std::less<>> files;
    return files;
}

const Table* Load(std::string_view file) {
    auto& files = Files();
    // Tables put in by LoadGameTexts are found here as well, and the file on disk is then not
    // read.
    if (auto it = files.find(file); it != files.end()) return &it->second;
    const std::string source = "text/" + std::string(file) + ".toml";
    const std::string path = std::string(QH_ASSET_DIR) + "/" + source;
    if (!std::filesystem::exists(path)) {
        Debug::LogError("no text file " + source);
        // Nothing is stored for a missing file, so the next request looks for it again.
        return nullptr;
    }
    try {
        return &files.emplace(std::string(file), Parse(toml::parse_file(path), source)).first->second;
    } catch (const toml::parse_error& e) {
        Debug::LogError(source + ":" + std::to_string(e.source().begin.line) + ": " + std::string(e.description()));
        // A file that does not parse is stored as an empty table, so it is read and reported once;
        // its keys then count as missing.
        return &files.emplace(std::string(file), Table{}).first->second;
    }
}

}  // namespace

bool LoadGameTexts(std::string_view file, const std::string& tomlText, const std::string& source) {
    try {
        // Replaces the whole table, so references GameText gave out earlier for this file must not
        // be used afterwards. If parsing throws, the old table stays as it was. Bad entries are
        // only logged, so true means that the TOML itself was valid.
        Files()[std::string(file)] = Parse(toml::parse(tomlText, source), source);
        return true;
    } catch (const toml::parse_error& e) {
        Debug::LogError(source + ":" + std::to_string(e.source().begin.line) + ": " + std::string(e.description()));
        return false;
    }
}

const Translations& GameText(std::string_view file, std::string_view key) {
    static std::map<std::string, Translations, std::less<>> missing;
    if (const Table* table = Load(file)) {
        if (auto it = table->find(key); it != table->end()) return it->second;
        Debug::LogError("text/" + std::string(file) + ".toml has no text '" + std::string(key) + "'");
    }
    // The file is part of the id, so equal keys of two files stay apart. A missing "play" of
    // "menu" is stored as "menu.play" and reads "play" in every language.
    const std::string id = std::string(file) + "." + std::string(key);
    if (auto it = missing.find(id); it != missing.end()) return it->second;
    return missing.emplace(id, StandIn(key)).first->second;
}

std::vector<GameTextEntry> AllGameTexts() {
    std::vector<GameTextEntry> out;
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(std::string(QH_ASSET_DIR) + "/text"))
        if (f.path().extension() == ".toml") names.push_back(f.path().stem().string());
    // A directory is listed in no fixed order; sorting makes the result the same on every run.
    std::sort(names.begin(), names.end());
    for (const auto& name : names)
        if (const Table* table = Load(name))
            for (const auto& [key, texts] : *table) out.push_back({name, key, &texts});
    // The entries point into the stored tables and hold no texts of their own, so they are good
    // only until a table is replaced.
    return out;
}

}  // namespace qh
