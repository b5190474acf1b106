# Unity batches: a target's sources compile a batch at a time (one generated file includes a
# handful of .cpp files), so the headers they share and the templates those instantiate (JSON,
# the field registry, gtest) are compiled once a batch rather than once a file. A cold build
# costs about a third as much.
#
# A file's batch is chosen by a hash of its path, among a number of batches that only changes
# when the target's file count doubles: adding a file never moves the others, so files that
# already build together keep doing so, and a clash can only involve the file just added or
# edited. Files of one batch share one translation unit: two of them must not both define the
# same name at file scope (a `kGravity` constant, a `Quoted()` helper in an anonymous
# namespace); give such helpers distinct names. A file that truly cannot share is excluded
# with SKIP_UNITY_BUILD_INCLUSION.
#
# `cmake --preset dev -DBRAMBLIX_UNITY=OFF` compiles file by file (quicker single-file
# rebuilds while working on one file).
option(BRAMBLIX_UNITY "Compile sources in batches (unity build)" ON)
set(BRAMBLIX_UNITY_BATCH 12 CACHE STRING "Most files in one unity batch, on average")

if(BRAMBLIX_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ treats every included .cpp as a header: types of a .cpp's anonymous namespace used in
  # its own classes would be reported as if a header exposed them.
  add_compile_options(-Wno-subobject-linkage)
endif()

function(bramblix_unity_batches target)
  if(NOT BRAMBLIX_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  # The fewest batches, a power of two, that keep the average at most BRAMBLIX_UNITY_BATCH.
  set(batches 1)
  math(EXPR most "${batches} * ${BRAMBLIX_UNITY_BATCH}")
  while(most LESS count)
    math(EXPR batches "${batches} * 2")
    math(EXPR most "${batches} * ${BRAMBLIX_UNITY_BATCH}")
  endwhile()
  foreach(src IN LISTS sources)
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${src}")
    string(MD5 hash "${rel}")
    string(SUBSTRING "${hash}" 0 6 hash)
    math(EXPR batch "0x${hash} % ${batches}")
    set_property(SOURCE "${src}" TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP "batch${batch}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()
