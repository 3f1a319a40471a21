/*
 * Reads prop models from a TOML file and looks them up by name. Load parses the file, then
 * ReadModel and ReadPart check each table through the small helpers, which throw a Failure at the
 * first problem; Load catches it and turns it into a LevelError, so no Failure leaves this code.
 * Shared keeps one catalogue for the game, and CheckLevelProps compares a level's props with the
 * catalogue it is given.
 */
#include "content/level/PropCatalogue.h"

#include <toml++/toml.h>

#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"
#include "AssetDir.h"

namespace qh {
namespace {

constexpr size_t kMaxCatalogueBytes = 256 * 1024;

struct Failure {
    int line;
    std::string message;
};

// Never returns, so callers can use a pointer right after testing it, with no else branch.
[[noreturn]] void Fail(const toml::node& n, std::string message) {
    throw Failure{static_cast<int>(n.source().begin.line), std::move(message)};
}

// Three (or, for a colour, three or four) finite numbers.
Vec4 Numbers(const toml::node& n, const std::string& what, bool colour) {
    const toml::array* a = n.as_array();
    const size_t count = a ? a->size() : 0;
    if (!a || count < 3 || count > (colour ? 4u : 3u))
        Fail(n, what + (colour ? " must be [r, g, b] or [r, g, b, a]" : " must be [x, y, z] in metres"));
    // All four start at 1, so a colour of three numbers is opaque: [0.4, 0.3, 0.2] gets an alpha
    // of 1.
    Vec4 v{1.0f};
    for (size_t i = 0; i < count; ++i) {
        auto d = (*a)[i].value<double>();
        if (!d || !std::isfinite(*d)) Fail(n, what + " must hold finite numbers");
        v[static_cast<int>(i)] = static_cast<float>(*d);
    }
    return v;
}

Vec3 Size(const toml::node& n, const std::string& what) {
    const Vec3 v = Numbers(n, what, false);
    // Numbers has already refused NaN, which would slip past these comparisons; 10 is accepted, 0
    // is not.
    if (v.x <= 0.0f || v.y <= 0.0f || v.z <= 0.0f || v.x > 10.0f || v.y > 10.0f || v.z > 10.0f)
        Fail(n, what + " must be above 0 and at most 10 m on each side");
    return v;
}

const toml::node& Need(const toml::table& t, std::string_view key, const toml::node& owner, const std::string& what) {
    const toml::node* n = t.get(key);
    // A missing key has no line of its own, so the error points at its owner.
    if (!n) Fail(owner, what + " needs " + std::string(key));
    return *n;
}

// Without this, a misspelt optional key such as textur would be ignored and the part drawn without
// its texture.
void OnlyKeys(const toml::table& t, std::initializer_list<std::string_view> allowed, const std::string& what) {
    for (auto&& [key, node] : t)
        if (std::find(allowed.begin(), allowed.end(), key.str()) == allowed.end())
            throw Failure{static_cast<int>(key.source().begin.line),
                          "unknown key '" + std::string(key.str()) + "' in " + what};
}

PropPart ReadPart(const toml::node& node, const std::string& what) {
    const toml::table* t = node.as_table();
    if (!t) Fail(node, what + ": each part must be a table { shape, size, at, color }");
    OnlyKeys(*t, {"shape", "size", "at", "color", "texture"}, what);
    PropPart part;
    const toml::node& shape = Need(*t, "shape", node, what);
    auto p = PrimitiveFromName(shape.value_or<std::string>(""));
    // Quad is refused even if the name lookup knows it.
    if (!p || *p == Primitive::Quad)
        Fail(shape,
             what + ": unknown shape '" + shape.value_or<std::string>("") + "' (box, cylinder, capsule, sphere)");
    part.shape = *p;
    part.size = Size(Need(*t, "size", node, what), what + " size");
    part.at = Vec3(Numbers(Need(*t, "at", node, what), what + " at", false));
    part.color = Numbers(Need(*t, "color", node, what), what + " color", true);
    if (const toml::node* tex = t->get("texture")) {
        auto s = SurfaceTextureFromName(tex->value_or<std::string>(""));
        if (!s) Fail(*tex, what + ": unknown texture '" + tex->value_or<std::string>("") + "'");
        part.texture = *s;
    }
    return part;
}

PropModel ReadModel(const std::string& name, const toml::node& node) {
    const std::string what = "prop '" + name + "'";
    const toml::table* t = node.as_table();
    if (!t) Fail(node, what + " must be a table with parts and a collider");
    OnlyKeys(*t, {"parts", "collider"}, what);
    PropModel model;
    const toml::array* parts = Need(*t, "parts", node, what).as_array();
    if (!parts || parts->empty() || parts->size() > 32) Fail(node, what + ": parts must be a list of 1 to 32 tables");
    for (const toml::node& p : *parts) model.parts.push_back(ReadPart(p, what));
    const toml::node& collider = Need(*t, "collider", node, what);
    const toml::table* c = collider.as_table();
    if (!c) Fail(collider, what + ": collider must be { size = [x, y, z] } with an optional at");
    OnlyKeys(*c, {"size", "at"}, what + " collider");
    model.colliderSize = Size(Need(*c, "size", collider, what + " collider"), what + " collider size");
    // Standing on the floor unless the catalogue says where it is.
    model.colliderAt = {0.0f, model.colliderSize.y / 2, 0.0f};
    // An explicit at replaces the whole centre, height included: a box 0.8 m high then loses its
    // default centre at 0.4 m.
    if (const toml::node* at = c->get("at")) model.colliderAt = Vec3(Numbers(*at, what + " collider at", false));
    return model;
}

}  // namespace

// All or nothing: the old models go first, and a failure leaves the catalogue empty. err is
// written only on failure.
bool PropCatalogue::Load(const std::string& path, LevelError& err) {
    models_.clear();
    const FileText file = ReadRegularFile(path, kMaxCatalogueBytes);
    if (file.status != FileText::Status::Ok) {
        err = LevelError{path, 0, file.error.empty() ? "cannot be read" : "cannot be read: " + file.error};
        return false;
    }
    try {
        toml::table root;
        // A syntax error becomes a Failure too, so both kinds take the same way out below.
        try {
            root = toml::parse(file.bytes);
        } catch (const toml::parse_error& e) {
            throw Failure{static_cast<int>(e.source().begin.line), std::string(e.description())};
        }
        for (auto&& [key, node] : root) models_[std::string(key.str())] = ReadModel(std::string(key.str()), node);
    } catch (const Failure& f) {
        models_.clear();
        err = LevelError{path, f.line, f.message};
        return false;
    }
    return true;
}

// The pointer leads into the map, so it holds only until the next Load or the end of the
// catalogue.
const PropModel* PropCatalogue::Find(const std::string& name) const {
    auto it = models_.find(name);
    return it == models_.end() ? nullptr : &it->second;
}

std::string PropCatalogue::Names() const {
    std::string out;
    // The map is ordered by name, so the list comes out sorted.
    for (const auto& [name, model] : models_) out += (out.empty() ? "" : ", ") + name;
    return out;
}

const PropCatalogue& PropCatalogue::Shared() {
    // Runs on the first call only; a failed load is not tried again.
    static const PropCatalogue catalogue = [] {
        PropCatalogue c;
        LevelError err;
        if (!c.Load(std::string(QH_ASSET_DIR) + "/props.toml", err)) Debug::LogError(err.ToString());
        return c;
    }();
    return catalogue;
}

// Stops at the first unknown prop. With an empty catalogue that is the level's first prop, while a
// level without props still passes.
bool CheckLevelProps(const LevelData& level, const PropCatalogue& catalogue, LevelError& err) {
    for (const LevelThing& t : level.things)
        if (t.kind == ThingKind::Prop && !catalogue.Find(t.prop)) {
            err = LevelError{level.file, t.line,
                             "unknown prop '" + t.prop + "' (the catalogue has " + catalogue.Names() + ")"};
            return false;
        }
    return true;
}

}  // namespace qh
