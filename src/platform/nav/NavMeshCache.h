#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavMeshSettings.h"

namespace qh {

class NavMesh;

// Navmeshes built before, one file each in a folder, named by a hash of the triangles and
// settings they were built from: an edited level has other geometry, so another name.
// A file is used only when its size, format and Detour versions, name hash and content
// hash all agree and every tile's layout adds up; anything else is reported and rebuilt.
class NavMeshCache {
public:
    explicit NavMeshCache(std::string directory);

    static std::uint64_t KeyOf(const std::vector<Vec3>& triangles, const NavMeshSettings& settings);
    std::string PathOf(std::uint64_t key) const;

    // Null when there is no file for the key (why empty) or it is unusable (why says so).
    std::unique_ptr<NavMesh> Load(std::uint64_t key, const NavMeshSettings& settings, std::string& why) const;
    // Written whole or not at all; the oldest files go once there are more than kKeep.
    bool Store(std::uint64_t key, const NavMesh& mesh) const;

    static constexpr std::uint32_t kFormatVersion = 2;  // bump whenever the build's output changes
    static constexpr int kKeep = 16;

private:
    std::string directory_;
};

}  // namespace qh
