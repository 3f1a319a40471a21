// Goal: the navmesh of a 3-floor 40 x 40 m building (rooms, doorways, stairs) builds in
// under 50 ms, Recast pipeline and Detour mesh together. The argument is the number of
// build threads (0: one per core the process may run on, at most 8; 4: a typical phone;
// 2: a small CI runner). Run it under `taskset -c 0,1` to see a two-core machine.
#include <benchmark/benchmark.h>

#include "../tests/nav/BoxGeometry.h"
#include "platform/nav/NavMesh.h"

namespace {

void BM_NavMeshBuild3Floors40m(benchmark::State& state) {
    const std::vector<qh::Vec3> tris = qh::testgeo::Building{}.Triangles();
    qh::NavMeshSettings settings;
    settings.buildThreads = static_cast<int>(state.range(0));
    int polys = 0;
    for (auto _ : state) {
        auto mesh = qh::NavMesh::Build(tris, settings);
        if (!mesh) {
            state.SkipWithError("the navmesh did not build");
            return;
        }
        polys = mesh->polygonCount();
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["triangles"] = static_cast<double>(tris.size() / 3);
    state.counters["polygons"] = polys;
}
BENCHMARK(BM_NavMeshBuild3Floors40m)
    ->Arg(0)
    ->Arg(4)
    ->Arg(2)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
