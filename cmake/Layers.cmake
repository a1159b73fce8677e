# One library (or program) per layer, built from whole folders of src/, with a build step
# that refuses an include from a layer above (LayerCheck.cmake).

# The sources (.cpp) and headers of FOLDERS under src/, the windows/ folders left out;
# with WINDOWS, every windows/ folder of the subsystems instead.
function(talvora_collect out_sources out_headers)
  cmake_parse_arguments(C "WINDOWS" "" "FOLDERS;EXCLUDE" ${ARGN})
  set(sources)
  set(headers)
  if(C_WINDOWS)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*/windows/*.cpp)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*/windows/*.h)
  else()
    foreach(folder IN LISTS C_FOLDERS)
      file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
      file(GLOB_RECURSE h CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
      list(APPEND sources ${s})
      list(APPEND headers ${h})
    endforeach()
    list(FILTER sources EXCLUDE REGEX "/windows/")
    list(FILTER headers EXCLUDE REGEX "/windows/")
  endif()
  foreach(e IN LISTS C_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/${e})
  endforeach()
  set(${out_sources} ${sources} PARENT_SCOPE)
  set(${out_headers} ${headers} PARENT_SCOPE)
endfunction()

# Adds the include check to `target` over `files`: every "a/b.h" include must match one of
# `allowed` (regular expressions).
function(talvora_layer_check target files allowed)
  set(dir ${CMAKE_BINARY_DIR}/layers)
  set(list ${dir}/${target}.files)
  set(stamp ${dir}/${target}.stamp)
  string(REPLACE ";" "\n" content "${files}")
  file(CONFIGURE OUTPUT ${list} CONTENT "${content}\n" @ONLY)
  string(REPLACE ";" "," allowedText "${allowed}")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DNAME=${target} -DLIST=${list} -DALLOWED=${allowedText}
      -DSTAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/cmake/LayerCheck.cmake
    DEPENDS ${files} ${list} ${CMAKE_SOURCE_DIR}/cmake/LayerCheck.cmake
    COMMENT "Checking the includes of ${target}"
    VERBATIM)
  # A target of its own: a command attached to the library would wait for every library
  # below it to be archived, and the layers would compile one after another.
  add_custom_target(${target}_layers DEPENDS ${stamp})
  add_dependencies(${target} ${target}_layers)
endfunction()

function(talvora_library name)
  cmake_parse_arguments(L "WINDOWS" "" "FOLDERS;EXCLUDE;ALLOWED;LINKS" ${ARGN})
  if(L_WINDOWS)
    talvora_collect(sources headers WINDOWS)
  else()
    talvora_collect(sources headers FOLDERS ${L_FOLDERS} EXCLUDE ${L_EXCLUDE})
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${L_LINKS})
  talvora_pch(${name})
  talvora_unity(${name})
  talvora_layer_check(${name} "${sources};${headers}" "${L_ALLOWED}")
endfunction()

function(talvora_program name)
  cmake_parse_arguments(L "" "" "FOLDERS;ALLOWED;LINKS" ${ARGN})
  talvora_collect(sources headers FOLDERS ${L_FOLDERS})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${L_LINKS})
  talvora_pch(${name})
  talvora_unity(${name})
  talvora_layer_check(${name} "${sources};${headers}" "${L_ALLOWED}")
endfunction()

# Precompiled Qt headers: the widget set where the target links Qt Widgets. Not with unity
# batches: a library then parses Qt's headers a few times only, less than building its header.
function(talvora_pch target)
  if(NOT TALVORA_PCH OR TALVORA_UNITY)
    return()
  endif()
  get_target_property(links ${target} LINK_LIBRARIES)
  set(headers ${TALVORA_PCH_CORE})
  if("${links}" MATCHES "talvora_(ui|windows|gui)|Qt6::Widgets")
    set(headers ${TALVORA_PCH_WIDGETS})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# With TALVORA_UNITY, the target's sources compiled in batches of TALVORA_UNITY_BATCH.
function(talvora_unity target)
  if(TALVORA_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TALVORA_UNITY_BATCH})
  endif()
endfunction()
