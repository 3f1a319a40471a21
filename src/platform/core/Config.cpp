/*
 * Keeps the game's settings in one global Values object, which starts with built-in defaults that
 * a TOML file may override. Load reads the file and gives its text to LoadFromString, which goes
 * back to the defaults, parses the text and hands the table to Apply. Apply has a Reader check
 * each key on its own, so a bad value costs a warning and keeps its default while the other keys
 * still count. The accessors at the end only read the global object.
 */
#include "platform/core/Config.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <toml++/toml.h>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"

namespace qh {
namespace {

// An ad longer than this is a typing error, not a test of a long ad.
constexpr double kMaxAdSeconds = 3600.0;
// 1 MiB, the size limit handed to ReadRegularFile.
constexpr std::size_t kMaxConfigBytes = 1u << 20;

// The member initialisers are the defaults, so a fresh Values is the default configuration. A new
// setting needs its default here, a read in Apply and its name in the matching list of known keys.
struct Values {
    std::string remotePageUrl;  // empty: the game asks no page
    std::string rateUrl = "https://play.google.com/store/apps/details?id=com.quiethalls.game";
    std::string moreGamesUrl = "https://play.google.com/store/apps/developer?id=Quiet+Halls";
    std::string gameId = "5102317";
    std::string fallbackSdkKey =
        "qh-local-sdk-key_000000000000000000000000000000000000000000000000000000000000000000000";
    std::string interstitialAdUnitId = "a1b2c3d4e5f60718";
    std::string rewardedAdUnitId = "b2c3d4e5f6071829";
    std::string bannerAdUnitId = "c3d4e5f60718293a";
    Config::PrimaryAds primary;
    Config::FallbackAds fallback;
    Config::Practice practice;
};
// The accessors return references into this object. A caller that keeps one sees its value change
// with the next load or reset; a copy is needed to hold on to the old value.
Values g;

// Exactly 16 characters, digits or lower-case a to f; an id with capital letters is refused.
bool IsHexId(const std::string& s) {
    if (s.size() != 16) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f')) return false;
    return true;
}

// Checks only the form: 86 characters, each a letter, a digit, '-' or '_'.
bool IsSdkKey(const std::string& s) {
    if (s.size() != 86) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

// Any non-empty text without blanks or control characters will do; it need not be a number.
bool IsGameId(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c))) return false;
    return true;
}

// The text of a rejected value for the log. A secret is replaced before the node is looked at, so
// a mistyped key never reaches the log; strings are quoted so that blanks at their ends can be
// seen.
std::string Shown(const toml::node& node, bool secret) {
    if (secret) return "(hidden)";
    std::ostringstream out;
    if (auto s = node.value<std::string>())
        out << '"' << *s << '"';
    else
        node.visit([&](const auto& n) { out << n; });
    return out.str();
}

// Copies checked values from a table into settings. A missing key is passed over in silence and a
// bad one is reported; in both cases the destination keeps what it held, which is the default
// because LoadFromString resets first.
class Reader {
public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    void Bad(const std::string& key, const toml::node& node, bool secret = false) {
        Debug::LogWarning(source_ + ": bad value for " + key + ": " + Shown(node, secret) + "; using the default");
    }

    void String(const toml::table& t, const std::string& prefix, const char* key, std::string& dst,
                const std::function<bool(const std::string&)>& valid, bool secret = false) {
        const toml::node* node = t.get(key);
        if (!node) return;
        auto s = node->value<std::string>();
        // A value that is not a string leaves `s` empty, and the test on it comes first so that
        // the validator is not given an empty optional.
        if (!s || !valid(*s)) return Bad(prefix + key, *node, secret);
        dst = *s;
    }

    // A choice between two words, "ok"/"fail" or "completed"/"skipped".
    void Choice(const toml::table& t, const std::string& prefix, const char* key, bool& dst, const char* yes,
                const char* no) {
        const toml::node* node = t.get(key);
        if (!node) return;
        auto s = node->value<std::string>();
        if (s && *s == yes)
            dst = true;
        else if (s && *s == no)
            dst = false;
        else
            Bad(prefix + key, *node);
    }

    void Flag(const toml::table& t, const std::string& prefix, const char* key, bool& dst) {
        const toml::node* node = t.get(key);
        if (!node) return;
        // The type is tested before reading because value() may convert between types: no_enemy =
        // 1 is reported, not taken as true.
        if (!node->is_boolean()) return Bad(prefix + key, *node);
        dst = node->value<bool>().value_or(dst);
    }

    void Seconds(const toml::table& t, const std::string& prefix, const char* key, float& dst) {
        const toml::node* node = t.get(key);
        if (!node) return;
        std::optional<double> v;
        // Whole numbers and decimals both count, so 30 and 30.5 are read, while the string "30" is
        // reported as bad.
        if (node->is_integer() || node->is_floating_point()) v = node->value<double>();
        // TOML allows nan, for which every comparison is false; the negated tests refuse it along
        // with 0, negative numbers and inf. Exactly 3600 still passes.
        if (!v || !(*v > 0.0) || !(*v <= kMaxAdSeconds)) return Bad(prefix + key, *node);
        dst = static_cast<float>(*v);
    }

    // Only warns, so a misspelt key shows up in the log while its setting stays at the default.
    // The list must name all keys read from this table, or a valid one would be reported as
    // ignored.
    void Unknown(const toml::table& t, const std::string& prefix, std::initializer_list<std::string_view> known) {
        for (const auto& [k, v] : t) {
            bool found = false;
            for (auto name : known) found = found || k.str() == name;
            if (!found) Debug::LogWarning(source_ + ": unknown key " + prefix + std::string(k.str()) + " ignored");
        }
    }

private:
    std::string source_;
};

// Expects `g` to hold the defaults already, as it writes only the keys that pass. With ad_seconds
// = 0 under [primary_ads], the log names primary_ads.ad_seconds, that default stays, and reading
// goes on with the next key.
void Apply(const toml::table& root, const std::string& source) {
    Reader r(source);
    auto url = [](const std::string& s) { return Application::IsOpenableUrl(s); };
    // Only the remote page may be set to empty text, which turns it off; the other addresses must
    // be openable.
    auto urlOrNone = [](const std::string& s) { return s.empty() || Application::IsOpenableUrl(s); };
    r.String(root, "", "remote_page_url", g.remotePageUrl, urlOrNone);
    r.String(root, "", "rate_url", g.rateUrl, url);
    r.String(root, "", "more_games_url", g.moreGamesUrl, url);
    r.String(root, "", "game_id", g.gameId, IsGameId);
    r.String(root, "", "fallback_sdk_key", g.fallbackSdkKey, IsSdkKey, true);
    r.String(root, "", "fallback_interstitial_ad_unit_id", g.interstitialAdUnitId, IsHexId);
    r.String(root, "", "fallback_rewarded_ad_unit_id", g.rewardedAdUnitId, IsHexId);
    r.String(root, "", "fallback_banner_ad_unit_id", g.bannerAdUnitId, IsHexId);
    // The names of the three tables belong in this list too, since they are keys of the root.
    r.Unknown(root, "",
              {"remote_page_url", "rate_url", "more_games_url", "game_id", "fallback_sdk_key",
               "fallback_interstitial_ad_unit_id", "fallback_rewarded_ad_unit_id", "fallback_banner_ad_unit_id",
               "primary_ads", "fallback_ads", "practice"});

    if (const toml::node* node = root.get("primary_ads")) {
        // A plain value under a table's name, such as primary_ads = 3, is reported as a whole and
        // the table's defaults stay.
        if (const toml::table* t = node->as_table()) {
            const std::string p = "primary_ads.";
            r.Choice(*t, p, "initialize", g.primary.initializeOk, "ok", "fail");
            r.Choice(*t, p, "load", g.primary.loadOk, "ok", "fail");
            r.Choice(*t, p, "show", g.primary.showOk, "ok", "fail");
            r.Choice(*t, p, "banner", g.primary.bannerOk, "ok", "fail");
            r.Choice(*t, p, "rewarded", g.primary.rewardedCompleted, "completed", "skipped");
            r.Seconds(*t, p, "ad_seconds", g.primary.adSeconds);
            r.Unknown(*t, p, {"initialize", "load", "show", "banner", "rewarded", "ad_seconds"});
        } else {
            r.Bad("primary_ads", *node);
        }
    }
    if (const toml::node* node = root.get("fallback_ads")) {
        if (const toml::table* t = node->as_table()) {
            const std::string p = "fallback_ads.";
            r.Choice(*t, p, "load", g.fallback.loadOk, "ok", "fail");
            r.Choice(*t, p, "show", g.fallback.showOk, "ok", "fail");
            r.Seconds(*t, p, "ad_seconds", g.fallback.adSeconds);
            r.Unknown(*t, p, {"load", "show", "ad_seconds"});
        } else {
            r.Bad("fallback_ads", *node);
        }
    }
    if (const toml::node* node = root.get("practice")) {
        if (const toml::table* t = node->as_table()) {
            r.Flag(*t, "practice.", "no_enemy", g.practice.noEnemy);
            r.Unknown(*t, "practice.", {"no_enemy"});
        } else {
            r.Bad("practice", *node);
        }
    }
}

}  // namespace

// False only when the text is not valid TOML; bad or unknown keys are logged and still give true.
bool Config::LoadFromString(const std::string& text, const std::string& source) {
    // Comes before parsing, so that nothing from an earlier load survives, neither after a syntax
    // error nor for keys the new text leaves out.
    ResetToDefaults();
    toml::table root;
    try {
        root = toml::parse(text, std::string_view(source));
    } catch (const toml::parse_error& e) {
        Debug::LogError(source + ":" + std::to_string(e.source().begin.line) + ": " + std::string(e.description()) +
                        "; using the default configuration");
        return false;
    }
    Apply(root, source);
    return true;
}

bool Config::Load(const std::string& path) {
    const FileText file = ReadRegularFile(path, kMaxConfigBytes);
    // Having no file is a normal case: the defaults apply and the load counts as a success, unlike
    // a file that exists but cannot be read.
    if (file.status == FileText::Status::Missing) {
        ResetToDefaults();
        return true;
    }
    if (file.status != FileText::Status::Ok) {
        ResetToDefaults();
        Debug::LogError(path + ": cannot be read (" + file.error + "); using the default configuration");
        return false;
    }
    return LoadFromString(file.bytes, path);
}

void Config::ResetToDefaults() { g = Values{}; }

const std::string& Config::remotePageUrl() { return g.remotePageUrl; }
const std::string& Config::rateUrl() { return g.rateUrl; }
const std::string& Config::moreGamesUrl() { return g.moreGamesUrl; }
const std::string& Config::gameId() { return g.gameId; }
const std::string& Config::fallbackSdkKey() { return g.fallbackSdkKey; }
const std::string& Config::fallbackInterstitialAdUnitId() { return g.interstitialAdUnitId; }
const std::string& Config::fallbackRewardedAdUnitId() { return g.rewardedAdUnitId; }
const std::string& Config::fallbackBannerAdUnitId() { return g.bannerAdUnitId; }
const Config::PrimaryAds& Config::primaryAds() { return g.primary; }
const Config::FallbackAds& Config::fallbackAds() { return g.fallback; }
const Config::Practice& Config::practice() { return g.practice; }

}  // namespace qh
