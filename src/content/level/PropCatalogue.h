#pragma once
#include <map>
#include <string>
#include <vector>

#include "content/level/LevelData.h"
#include "content/level/LevelError.h"
#include "platform/render/Primitive.h"
#include "platform/render/SurfaceTexture.h"

namespace qh {

// One drawn piece of a prop, placed from the prop's foot point (its local frame).
struct PropPart {
    Primitive shape = Primitive::Box;
    Vec3 size{1.0f};
    Vec3 at{0.0f};  // the piece's centre
    Vec4 color{1.0f};
    SurfaceTexture texture = SurfaceTexture::None;
};

// A piece of furniture: what it looks like and the one static box that stops people,
// rays and the navmesh.
struct PropModel {
    std::vector<PropPart> parts;
    Vec3 colliderSize{0.0f};
    Vec3 colliderAt{0.0f};
};

// The furniture designers name in level files (`prop = "desk"`), read from assets/props.toml.
class PropCatalogue {
public:
    // Reads a catalogue; false with the file, line and problem when it is malformed.
    bool Load(const std::string& path, LevelError& err);
    const PropModel* Find(const std::string& name) const;
    std::string Names() const;  // "bed, chair, ..." for error messages

    // The game's catalogue, read once; a broken catalogue is logged and stays empty.
    static const PropCatalogue& Shared();

private:
    std::map<std::string, PropModel> models_;
};

// Every prop of the level names a model of the catalogue; otherwise the error names the
// first that does not, at its line.
bool CheckLevelProps(const LevelData& level, const PropCatalogue& catalogue, LevelError& err);

}  // namespace qh
