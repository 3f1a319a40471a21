# The navmesh of every shipped level is built by the game itself once it is linked, each level
# on its own (so make -j bakes them side by side, and only what changed is baked again), into
# QH_BAKED_NAVMESH_DIR/<level>/. The game reads them before its data-dir cache.
file(GLOB QH_LEVEL_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/levels/*.toml)
set(QH_NAVMESH_STAMPS)
foreach(level_file ${QH_LEVEL_FILES})
  get_filename_component(level ${level_file} NAME_WE)
  set(out ${QH_BAKED_NAVMESH_DIR}/${level})
  set(scratch ${CMAKE_BINARY_DIR}/navmesh-bake/${level})
  add_custom_command(
    OUTPUT ${scratch}/baked
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${out} ${scratch}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${scratch}
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
            $<TARGET_FILE:quiet-halls> --headless --frames 1 --level-file ${level_file}
            --data-dir ${scratch} --navmesh-dir ${out} --log-out ${scratch}/log.txt
    COMMAND ${CMAKE_COMMAND} -E touch ${scratch}/baked
    DEPENDS quiet-halls ${level_file} ${CMAKE_SOURCE_DIR}/assets/props.toml
    COMMENT "Baking the navmesh of level ${level}"
    VERBATIM)
  list(APPEND QH_NAVMESH_STAMPS ${scratch}/baked)
endforeach()
add_custom_target(qh_navmeshes ALL DEPENDS ${QH_NAVMESH_STAMPS})
