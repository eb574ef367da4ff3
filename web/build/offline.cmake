# Installable and offline: the manifest, the icons and the favicon join the
# site (offline.js, which registers the worker, is in the page's bundle);
# once the site is assembled the worker is written with the list of its
# files and a hash of their contents (stamp_worker.mjs), so every changed
# build gets a new cache.
find_program(PAILOOM_NODE NAMES node nodejs REQUIRED)

set(offline_outputs "")
function(pailoom_site_copy from to)
  add_custom_command(OUTPUT ${PAILOOM_WEB_SITE}/${to}
    COMMAND ${CMAKE_COMMAND} -E copy ${from} ${PAILOOM_WEB_SITE}/${to}
    DEPENDS ${from})
  set(offline_outputs ${offline_outputs} ${PAILOOM_WEB_SITE}/${to} PARENT_SCOPE)
endfunction()
pailoom_site_copy(${CMAKE_CURRENT_SOURCE_DIR}/page/pailoom.webmanifest pailoom.webmanifest)
pailoom_site_copy(${PAILOOM_RES_DIR}/pailoom.ico favicon.ico)
foreach(f icon-192.png icon-512.png apple-touch-icon.png)
  pailoom_site_copy(${PAILOOM_RES_DIR}/icons/${f} icons/${f})
endforeach()
add_custom_target(pailoom_web_offline_files ALL DEPENDS ${offline_outputs})

# Runs at every build, after everything else that writes into the site;
# then every file, the worker too, gets its gzip copy (precompress.mjs).
find_program(PAILOOM_ZOPFLI NAMES zopfli REQUIRED)
add_custom_target(pailoom_web_worker ALL
  COMMAND ${PAILOOM_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/build/stamp_worker.mjs
    ${CMAKE_CURRENT_SOURCE_DIR}/page/sw.js ${PAILOOM_WEB_SITE}
  COMMAND ${PAILOOM_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/build/precompress.mjs ${PAILOOM_WEB_SITE}
  VERBATIM)
add_dependencies(pailoom_web_worker pailoom_web pailoom_web_page pailoom_web_offline_files)
