# The page: the game, its assets preloaded into the browser's file system, and the shell around it.
set(QH_WEB_SHELL ${CMAKE_SOURCE_DIR}/src/platform/browser/page)
set_target_properties(quiet-halls PROPERTIES OUTPUT_NAME index SUFFIX .html)
target_link_options(quiet-halls PRIVATE
  "SHELL:--shell-file ${QH_WEB_SHELL}/shell.html"
  "SHELL:--pre-js ${QH_WEB_SHELL}/storage.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  # The UI font, at the path the game reads it from.
  "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  -sMINIFY_HTML=0
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
  # Workers are started with the page: a thread started later would need the frame to return first.
  -sPTHREAD_POOL_SIZE=10
  -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=[ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8,addRunDependency,removeRunDependency]
  -sEXPORTED_FUNCTIONS=[_main,_qh_state_json,_qh_widget_rect,_qh_browser_back,_malloc,_free])
set_property(TARGET quiet-halls APPEND PROPERTY LINK_DEPENDS
  ${QH_WEB_SHELL}/shell.html ${QH_WEB_SHELL}/storage.js)
