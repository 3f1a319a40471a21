#!/usr/bin/env bash
# The browser build: `build` (install, libraries once, then the game), `serve` (local, isolated), `test` (headless Chromium).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=$root/build/web-deps
prefix=$deps/prefix
out=$root/build/web
port=${QH_WEB_PORT:-8917}

# Debian's emscripten finds its node modules (acorn, ...) here, and its tools must not see host libraries.
export NODE_PATH=/usr/share/nodejs
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:$prefix/share/pkgconfig

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

install_packages() {
  local packages=(emscripten chromium dpkg-dev cmake make pkg-config nodejs openssl python3
    libglm-dev nlohmann-json3-dev libtomlplusplus-dev libcli11-dev libstb-dev libopenal-dev fonts-dejavu-core)
  local missing=()
  # A Node.js that brings its own npm conflicts with Debian's npm package.
  command -v npm >/dev/null || packages+=(npm)
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    as_root apt-get update -qq
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# The three libraries come from Debian's own source packages; a deb-src twin of the apt entries exists only while fetching.
source_dir() { find "$deps/src" -maxdepth 1 -type d -name "$1-[0-9]*" -print -quit 2>/dev/null; }

fetch_sources() {
  local want=()
  for pkg in libsdl2 bullet recastnavigation; do [ -n "$(source_dir $pkg)" ] || want+=("$pkg"); done
  [ ${#want[@]} -eq 0 ] && return
  mkdir -p "$deps/src"
  local twin=/etc/apt/sources.list.d/quiet-halls-web-src.sources
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | as_root tee "$twin" >/dev/null
  local status=0
  as_root apt-get update -qq && (cd "$deps/src" && apt-get source -qq "${want[@]}") || status=$?
  as_root rm -f "$twin"
  as_root apt-get update -qq || true
  return $status
}

# One library: configure with emcmake into its own build folder, install into the prefix.
build_library() {
  local name=$1 pkg=$2 stamp=$prefix/.$1.done
  shift 2
  [ -f "$stamp" ] && return
  local dir=$deps/build-$name
  rm -rf "$dir"
  emcmake cmake -S "$(source_dir "$pkg")" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS="-pthread" -DCMAKE_CXX_FLAGS="-pthread" -DBUILD_SHARED_LIBS=OFF "$@" >"$dir.log" 2>&1 &&
    cmake --build "$dir" -j"${QH_WEB_JOBS:-8}" >>"$dir.log" 2>&1 &&
    cmake --install "$dir" >>"$dir.log" 2>&1 || { echo "web: building $name failed; see $dir.log" >&2; return 1; }
  touch "$stamp"
}

build_sdl2() {
  build_library sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=ON -DSDL_PTHREADS=ON
}
build_bullet() {
  build_library bullet bullet -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF
}
build_recast() {
  build_library recast recastnavigation -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
    -DRECASTNAVIGATION_EXAMPLES=OFF
}

# Header-only libraries from Debian's packages, seen through the prefix so no host include path is searched.
link_headers() {
  mkdir -p "$prefix/include"
  local h
  # Debian's OpenAL headers name what the toolchain's own WebAudio-backed OpenAL provides, extensions included.
  for h in glm nlohmann toml++ CLI stb AL; do ln -sfn "/usr/include/$h" "$prefix/include/$h"; done
}

build_game() {
  local dir=$root/build/web-build
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    emcmake cmake -S "$root" -B "$dir" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DQH_WEB_PREFIX="$prefix" \
      -DQH_BUILD_TESTS=OFF -DQH_BUILD_BENCH=OFF -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$out" >/dev/null
  fi
  cmake --build "$dir" -j"${QH_WEB_JOBS:-8}" --target quiet-halls
}

cmd_build() {
  local started=$SECONDS
  install_packages
  fetch_sources
  mkdir -p "$prefix"
  link_headers
  # SDL2's configure step is long and single-threaded: the other two build beside it.
  build_sdl2 & local sdl=$!
  build_bullet
  build_recast
  wait $sdl
  build_game
  echo "web: built $out/index.html in $((SECONDS - started)) s"
}

# A certificate of our own: a phone on the network needs https for the page's threads.
make_certificate() {
  local dir=$deps/cert
  [ -f "$dir/cert.pem" ] && return
  mkdir -p "$dir"
  openssl req -x509 -newkey rsa:2048 -nodes -days 825 -subj "/CN=Quiet Halls local" \
    -keyout "$dir/key.pem" -out "$dir/cert.pem" 2>/dev/null
}

cmd_serve() {
  [ -f "$out/index.html" ] || { echo "web: nothing built yet; run tools/web.sh build" >&2; exit 1; }
  if [ "${1:-}" = "--lan" ]; then
    make_certificate
    echo "web: on a phone in the same network open https://$(hostname -I 2>/dev/null | awk '{print $1}'):$port/"
    exec python3 "$root/tools/web/serve.py" --dir "$out" --host 0.0.0.0 --port "$port" \
      --cert "$deps/cert/cert.pem" --key "$deps/cert/key.pem"
  fi
  exec python3 "$root/tools/web/serve.py" --dir "$out" --host 127.0.0.1 --port "$port"
}

cmd_test() {
  [ -f "$out/index.html" ] || { echo "web: nothing built yet; run tools/web.sh build" >&2; exit 1; }
  install_packages
  local node_dir=$deps/node
  if [ ! -d "$node_dir/node_modules/playwright-core" ]; then
    mkdir -p "$node_dir"
    npm install --silent --no-audit --no-fund --prefix "$node_dir" playwright-core@1.66.1 >/dev/null
  fi
  NODE_PATH=$node_dir/node_modules QH_WEB_DIR=$out QH_SCREENSHOT_DIR=$root/docs/screenshots \
    node --test --test-concurrency=1 "$root/tools/web/browser.test.cjs"
}

case "${1:-}" in
  build) cmd_build ;;
  serve) shift; cmd_serve "$@" ;;
  test) cmd_test ;;
  *) echo "usage: tools/web.sh build | serve [--lan] | test" >&2; exit 2 ;;
esac
