#include "content/hud/HudTexts.h"

#include <map>
#include <toml++/toml.h>

#include "platform/core/Log.h"
#include "AssetDir.h"

namespace qh {
namespace {

constexpr const char* kLanguage = "en";

struct Table {
    bool loaded = false;
    std::map<std::string, std::string, std::less<>> texts;
};

Table& Texts() {
    static Table table;
    return table;
}

bool Parse(const toml::table& doc, const std::string& source) {
    const toml::table* lang = doc[kLanguage].as_table();
    if (!lang) {
        Debug::LogError(source + ": no [" + kLanguage + "] table of HUD texts");
        return false;
    }
    Table& t = Texts();
    t.texts.clear();
    for (const auto& [key, value] : *lang) {
        if (const auto* s = value.as_string())
            t.texts.emplace(std::string(key.str()), s->get());
        else
            Debug::LogError(source + ": HUD text '" + std::string(key.str()) + "' is not a string");
    }
    t.loaded = true;
    return true;
}

void LoadShipped() {
    const std::string path = std::string(QH_ASSET_DIR) + "/text/hud.toml";
    try {
        Parse(toml::parse_file(path), "text/hud.toml");
    } catch (const toml::parse_error& e) {
        Debug::LogError("text/hud.toml:" + std::to_string(e.source().begin.line) + ": " + std::string(e.description()));
    }
    Texts().loaded = true;  // one attempt: the keys stand in for a missing file
}

}  // namespace

bool LoadHudTexts(const std::string& tomlText, const std::string& source) {
    try {
        return Parse(toml::parse(tomlText, source), source);
    } catch (const toml::parse_error& e) {
        Debug::LogError(source + ":" + std::to_string(e.source().begin.line) + ": " + std::string(e.description()));
        return false;
    }
}

const std::string& HudText(std::string_view key) {
    Table& t = Texts();
    if (!t.loaded) LoadShipped();
    auto it = t.texts.find(key);
    if (it == t.texts.end()) {
        Debug::LogWarning("no HUD text '" + std::string(key) + "'");
        it = t.texts.emplace(std::string(key), std::string(key)).first;
    }
    return it->second;
}

}  // namespace qh
