# The browser build links the libraries tools/web.sh built into QH_WEB_PREFIX, and the
# header-only ones it linked there from Debian's packages; no host path is searched.
set(QH_WEB_PREFIX "" CACHE PATH "Where tools/web.sh installed the browser builds of the libraries")
if(NOT EXISTS "${QH_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "QH_WEB_PREFIX='${QH_WEB_PREFIX}' holds no browser SDL2; build with tools/web.sh build")
endif()
set(THREADS_PREFER_PTHREAD_FLAG ON)
find_package(Threads REQUIRED)

function(qh_web_library name)
  cmake_parse_arguments(A "" "" "INCLUDES;LIBS;DEFINES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${A_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${A_LIBS}" INTERFACE_COMPILE_DEFINITIONS "${A_DEFINES}"
    INTERFACE_LINK_OPTIONS "${A_OPTIONS}")
endfunction()

set(P ${QH_WEB_PREFIX})
set(QH_BROWSER_INCLUDE ${CMAKE_SOURCE_DIR}/src/platform/browser/include)
qh_web_library(SDL2::SDL2 INCLUDES ${P}/include/SDL2 LIBS ${P}/lib/libSDL2.a)
qh_web_library(glm::glm INCLUDES ${P}/include)
qh_web_library(nlohmann_json::nlohmann_json INCLUDES ${P}/include)
qh_web_library(tomlplusplus::tomlplusplus INCLUDES ${P}/include DEFINES TOML_HEADER_ONLY=1)
qh_web_library(CLI11::CLI11 INCLUDES ${P}/include)
qh_web_library(PkgConfig::STB INCLUDES ${P}/include/stb)
# WebGL 2 is OpenGL ES 3.0: the GL header stand-in points the renderer at it.
qh_web_library(PkgConfig::EPOXY INCLUDES ${QH_BROWSER_INCLUDE} OPTIONS -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
# The toolchain's own OpenAL plays through WebAudio; Debian's alext.h supplies the extension names.
qh_web_library(OpenAL::OpenAL INCLUDES ${P}/include OPTIONS -lopenal)
qh_web_library(CURL::libcurl OPTIONS -sFETCH=1)
qh_web_library(PkgConfig::BULLET INCLUDES ${P}/include/bullet
  LIBS ${P}/lib/libBulletDynamics.a ${P}/lib/libBulletCollision.a ${P}/lib/libLinearMath.a)
foreach(lib DetourCrowd Detour Recast)
  qh_web_library(RecastNavigation::${lib} INCLUDES ${P}/include/recastnavigation LIBS ${P}/lib/lib${lib}.a)
endforeach()
unset(P)

# Every file: threads, exceptions (the game throws and catches), and the stand-ins for the library's gaps.
add_compile_options(-pthread -fexceptions "SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/browser/LibraryGaps.h")
include_directories(BEFORE SYSTEM ${QH_BROWSER_INCLUDE})
add_link_options(-pthread -fexceptions)
