/*
 * Turns a built NavMesh into a flat binary file and back, so that a level met before skips the
 * Recast build. Store writes a header, the Detour parameters, a tile count and then each tile as
 * its size and raw bytes; Load reads the same sequence, so the two must change together. KeyOf
 * gives the number that PathOf turns into the file name and that the header repeats. Islands are
 * not written, as Load derives them again from the loaded tiles.
 */
#include "platform/nav/NavMeshCache.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/WordHash.h"
#include "platform/nav/NavMesh.h"

namespace qh {
namespace {

constexpr char kMagic[8] = {'Q', 'H', 'N', 'A', 'V', 'M', 'S', 'H'};
// Load allocates a buffer of the file's size, so this bounds that allocation, at 256 MiB.
constexpr std::size_t kMaxFileSize = std::size_t{256} << 20;

// Copied to and from disk as raw memory, in the machine's own byte order. The fields leave no
// padding: 8 + 4 + 4 + 8 + 8 + 8 = 40 bytes.
struct Header {
    char magic[8];
    std::uint32_t format;
    std::uint32_t detourVersion;
    std::uint64_t key;
    std::uint64_t payloadHash;
    std::uint64_t payloadSize;
};

// The size Detour lays a tile out in, from the counts its header gives.
bool TileAddsUp(const unsigned char* data, std::size_t size) {
    if (size < sizeof(dtMeshHeader)) return false;
    // Copied out because the bytes sit at an arbitrary offset in the file buffer, which need not
    // suit the struct's alignment.
    dtMeshHeader h;
    std::memcpy(&h, data, sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
    const int counts[] = {h.vertCount,       h.polyCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    // Has to come before the sum: a negative count would turn into a huge unsigned size, and the
    // cap of about a million keeps each product small enough for the int that dtAlign4 works in.
    for (int c : counts)
        if (c < 0 || c > (1 << 20)) return false;
    const std::size_t expected =
        static_cast<std::size_t>(dtAlign4(sizeof(dtMeshHeader))) + dtAlign4(sizeof(float) * 3 * h.vertCount) +
        dtAlign4(sizeof(dtPoly) * h.polyCount) + dtAlign4(sizeof(dtLink) * h.maxLinkCount) +
        dtAlign4(sizeof(dtPolyDetail) * h.detailMeshCount) + dtAlign4(sizeof(float) * 3 * h.detailVertCount) +
        dtAlign4(4 * h.detailTriCount) + dtAlign4(sizeof(dtBVNode) * h.bvNodeCount) +
        dtAlign4(sizeof(dtOffMeshConnection) * h.offMeshConCount);
    return expected == size;
}

// Reads one value at the cursor and moves past it; on a short buffer both stay as they were. The
// subtraction is unsigned, so at must never exceed buf.size(), which holds because callers advance
// it only by amounts already checked.
template <class T>
bool Take(const std::vector<char>& buf, std::size_t& at, T& out) {
    if (buf.size() - at < sizeof out) return false;
    std::memcpy(&out, buf.data() + at, sizeof out);
    at += sizeof out;
    return true;
}

}  // namespace

NavMeshCache::NavMeshCache(std::string directory) : directory_(std::move(directory)) {}

std::uint64_t NavMeshCache::KeyOf(const std::vector<Vec3>& triangles, const NavMeshSettings& s) {
    WordHash h;
    h.Add(kFormatVersion);
    h.Add(DT_NAVMESH_VERSION);
    // Field by field: the thread count does not change what is built, and padding is not data.
    for (float f : {s.cellSize, s.cellHeight, s.wallClearance, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope,
                    s.minRegionSize, s.maxEdgeLength, s.maxEdgeError, s.detailSampleDistance, s.detailSampleMaxError})
        h.Add(f);
    h.Add(s.tileSize);
    h.Add(triangles.size());
    // Hashes the vertices as raw memory, which relies on Vec3 being three floats without padding,
    // as Recast does when Build hands it the same array.
    if (!triangles.empty()) h.Bytes(triangles.data(), triangles.size() * sizeof(Vec3));
    return h.value();
}

std::string NavMeshCache::PathOf(std::uint64_t key) const {
    // Room for 16 hex digits, the 8 characters of the extension and the terminator, 25 in all; key
    // 0x2a becomes 000000000000002a.navmesh.
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(key));
    return (std::filesystem::path(directory_) / name).string();
}

std::unique_ptr<NavMesh> NavMeshCache::Load(std::uint64_t key, const NavMeshSettings& settings,
                                            std::string& why) const {
    why.clear();
    const std::string path = PathOf(key);
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(path, ec);
    if (ec) return nullptr;  // none yet
    // Fills why and yields the null result, so each failed check below is a single return.
    auto bad = [&](const char* what) {
        why = "navmesh cache " + path + ": " + what + "; building it again";
        return nullptr;
    };
    if (fileSize < sizeof(Header) || fileSize > kMaxFileSize) return bad("wrong size");
    std::vector<char> buf(static_cast<std::size_t>(fileSize));
    std::ifstream in(path, std::ios::binary);
    if (!in.read(buf.data(), static_cast<std::streamsize>(buf.size()))) return bad("unreadable");
    Header head;
    std::memcpy(&head, buf.data(), sizeof head);
    if (std::memcmp(head.magic, kMagic, sizeof kMagic) != 0) return bad("not a navmesh file");
    if (head.format != kFormatVersion || head.detourVersion != DT_NAVMESH_VERSION) return bad("another version");
    if (head.key != key) return bad("made for other geometry");
    // The payload hash covers only what follows the header, so the header's own fields are
    // compared one by one.
    if (head.payloadSize != buf.size() - sizeof head) return bad("wrong size");
    WordHash h;
    h.Bytes(buf.data() + sizeof head, buf.size() - sizeof head);
    if (h.value() != head.payloadHash) return bad("damaged contents");

    std::size_t at = sizeof head;
    dtNavMeshParams params;
    std::uint32_t tileCount = 0;
    if (!Take(buf, at, params) || !Take(buf, at, tileCount)) return bad("wrong size");
    // Build gives maxTiles the whole grid, while Store counts only tiles that hold data: a 3 by 2
    // grid with one empty tile has maxTiles 6 and tileCount 5. The 1 << 14 limit matches the 14
    // tile bits Build allows.
    if (tileCount == 0 || tileCount > (1u << 14) || params.maxTiles < static_cast<int>(tileCount) ||
        params.maxTiles > (1 << 14) || params.maxPolys <= 0)
        return bad("impossible tile counts");
    // Owned from here on, so a failed check further down also frees the mesh and the tiles it has
    // already taken.
    std::unique_ptr<NavMesh> mesh(new NavMesh());
    // The file holds no settings; the caller's must be the ones the key was made from.
    mesh->settings_ = settings;
    mesh->mesh_ = dtAllocNavMesh();
    if (!mesh->mesh_ || dtStatusFailed(mesh->mesh_->init(&params))) return bad("impossible mesh parameters");
    for (std::uint32_t t = 0; t < tileCount; ++t) {
        std::uint32_t size = 0;
        if (!Take(buf, at, size) || buf.size() - at < size) return bad("wrong size");
        const auto* bytes = reinterpret_cast<const unsigned char*>(buf.data() + at);
        if (!TileAddsUp(bytes, size)) return bad("a damaged tile");
        // The mesh releases tiles added with DT_TILE_FREE_DATA through dtFree, so the copy has to
        // come from dtAlloc and cannot point into buf.
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(size), DT_ALLOC_PERM));
        if (!data) return bad("out of memory");
        std::memcpy(data, bytes, size);
        at += size;
        // Ownership passes to the mesh only on success; a refused tile is still ours to free.
        if (dtStatusFailed(mesh->mesh_->addTile(data, static_cast<int>(size), DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            return bad("a tile that does not fit");
        }
    }
    if (at != buf.size()) return bad("wrong size");
    // Must wait until all tiles are in, because the flood fill follows links that addTile makes
    // between neighbouring tiles.
    mesh->FindIslands();
    return mesh;
}

bool NavMeshCache::Store(std::uint64_t key, const NavMesh& mesh) const {
    const dtNavMesh& dt = mesh.detour();
    std::vector<char> payload;
    auto put = [&](const void* p, std::size_t n) {
        const auto* c = static_cast<const char*>(p);
        payload.insert(payload.end(), c, c + n);
    };
    put(dt.getParams(), sizeof(dtNavMeshParams));
    std::uint32_t tileCount = 0;
    // Uses the same test as the writing loop below; if the two differed, Load would run short or
    // find bytes left over.
    for (int i = 0; i < dt.getMaxTiles(); ++i)
        if (const dtMeshTile* t = dt.getTile(i); t && t->header && t->dataSize > 0) ++tileCount;
    put(&tileCount, sizeof tileCount);
    for (int i = 0; i < dt.getMaxTiles(); ++i) {
        const dtMeshTile* t = dt.getTile(i);
        if (!t || !t->header || t->dataSize <= 0) continue;
        const auto size = static_cast<std::uint32_t>(t->dataSize);
        put(&size, sizeof size);
        put(t->data, size);
    }
    Header head{};
    std::memcpy(head.magic, kMagic, sizeof kMagic);
    head.format = kFormatVersion;
    head.detourVersion = DT_NAVMESH_VERSION;
    head.key = key;
    WordHash h;
    h.Bytes(payload.data(), payload.size());
    head.payloadHash = h.value();
    head.payloadSize = payload.size();

    std::error_code ec;
    std::filesystem::create_directories(directory_, ec);
    const std::string path = PathOf(key), temp = path + ".part";
    {
        // Written under another name so that a partial file never carries the final one. The
        // enclosing block closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&head), sizeof head);
        out.write(payload.data(), static_cast<std::streamsize>(payload.size()));
        // Stream errors stick, so this one test also catches a failed open, a missing folder or
        // either write failing.
        if (!out.flush()) {
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    // The oldest go: a level edited over and over leaves one file per version.
    std::vector<std::filesystem::directory_entry> files;
    for (const auto& e : std::filesystem::directory_iterator(directory_, ec))
        if (e.path().extension() == ".navmesh") files.push_back(e);
    if (static_cast<int>(files.size()) > kKeep) {
        // Age counts from writing, since Load does not renew a file's time. A file whose time
        // cannot be read gets the minimum time and sorts first.
        std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
            std::error_code e1, e2;
            return a.last_write_time(e1) < b.last_write_time(e2);
        });
        // With 18 files and kKeep 16, i takes 0 and 1, so the two oldest are removed. The sum on
        // the left avoids an unsigned subtraction.
        for (std::size_t i = 0; i + kKeep < files.size(); ++i) std::filesystem::remove(files[i].path(), ec);
    }
    // Failures while pruning do not count, as the new file is already in place.
    return true;
}

}  // namespace qh
