# Unity batches: a target's sources compile a batch at a time (one generated file includes a
# handful of .cpp files), so the headers they share and the templates those instantiate (JSON,
# the field registry, gtest) are compiled once a batch rather than once a file. A cold build
# costs about a third as much.
#
# Files of one batch share one translation unit, so two of them must not define the same name at
# file scope (a `kBodySize` in each template's anonymous namespace) and one must not define a
# name another uses from a header. Nobody has to keep that in mind: each file is read here for
# the names it defines at file scope (clang-format keeps those in column 0) and only goes into a
# batch none of whose files defines or mentions any of them (and which mentions none of its own).
# A file starts at the batch picked by a hash of its path, so adding a file seldom moves others.
# A file that still cannot share (a `using namespace` another file trips over) is excluded with
# the SKIP_UNITY_BUILD_INCLUSION source property.
#
# `cmake --preset dev -DBRAMBLIX_UNITY=OFF` compiles file by file (quicker single-file rebuilds
# while working on one file).
option(BRAMBLIX_UNITY "Compile sources in batches (unity build)" ON)
set(BRAMBLIX_UNITY_BATCH 12 CACHE STRING "Most files in one unity batch, on average")

if(BRAMBLIX_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ treats every included .cpp as a header: types of a .cpp's anonymous namespace used in
  # its own classes would be reported as if a header exposed them.
  add_compile_options(-Wno-subobject-linkage)
endif()

set(_bramblix_ident "[A-Za-z_][A-Za-z0-9_]*")

# The names `src` defines at file scope (out_defs) and every identifier it mentions (out_words).
function(_bramblix_unity_names src out_defs out_words)
  file(READ "${src}" text)
  # Comments and string literals name nothing.
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  string(REGEX REPLACE "\"([^\"\\\\\n]|\\\\.)*\"" "\"\"" text "${text}")
  string(REGEX MATCHALL "${_bramblix_ident}" words "${text}")
  list(REMOVE_DUPLICATES words)
  # One list element per line: no semicolons, brackets or backslashes left to bind lines.
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\\" " " text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(defs "")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[A-Za-z_#]")
      continue()  # indented (inside a function or class), a brace or blank
    endif()
    if(line MATCHES "^#[ ]*define[ ]+(${_bramblix_ident})")
      list(APPEND defs "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^(struct|class|union|enum class|enum struct|enum|concept) +(${_bramblix_ident})")
      list(APPEND defs "${CMAKE_MATCH_2}")
    elseif(line MATCHES "^(template +<[^>]*> +)?using +(${_bramblix_ident}) *=")
      list(APPEND defs "${CMAKE_MATCH_2}")
    elseif(line MATCHES "^(#|namespace|using|template|extern|typedef|static_assert|${_bramblix_ident} *\\()")
      # Preprocessor lines, namespaces, macro calls such as TEST_F(...) at file scope.
    elseif(line MATCHES "^[^=({,]*[^A-Za-z0-9_:~](${_bramblix_ident}) *[=({,]")
      # A variable or a function: the name before its initialiser or parameters ("Foo::Bar("
      # defines a member, no file-scope name).
      if(NOT CMAKE_MATCH_1 STREQUAL "operator")
        list(APPEND defs "${CMAKE_MATCH_1}")
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES defs)
  set(${out_defs} "${defs}" PARENT_SCOPE)
  set(${out_words} "${words}" PARENT_SCOPE)
endfunction()

# True in `out` when some of `names` is in `words`.
function(_bramblix_unity_meets names words out)
  foreach(name IN LISTS names)
    list(FIND words "${name}" at)
    if(at GREATER -1)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

function(bramblix_unity_batches target)
  if(NOT BRAMBLIX_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(SORT sources)
  list(LENGTH sources count)
  # The fewest batches, a power of two, that keep the average at most BRAMBLIX_UNITY_BATCH: the
  # count only changes when the target's file count doubles.
  set(batches 1)
  math(EXPR most "${batches} * ${BRAMBLIX_UNITY_BATCH}")
  while(most LESS count)
    math(EXPR batches "${batches} * 2")
    math(EXPR most "${batches} * ${BRAMBLIX_UNITY_BATCH}")
  endwhile()
  math(EXPR last "${batches} - 1")
  foreach(b RANGE ${last})
    set(defs_${b} "")
    set(words_${b} "")
  endforeach()
  foreach(src IN LISTS sources)
    get_source_file_property(skip "${src}" TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
    if(skip)
      continue()
    endif()
    _bramblix_unity_names("${src}" defs words)
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${src}")
    string(MD5 hash "${rel}")
    string(SUBSTRING "${hash}" 0 6 hash)
    math(EXPR first "0x${hash} % ${batches}")
    set(chosen "")
    foreach(step RANGE ${last})
      math(EXPR b "(${first} + ${step}) % ${batches}")
      _bramblix_unity_meets("${defs}" "${words_${b}}" clash)
      if(NOT clash)
        _bramblix_unity_meets("${defs_${b}}" "${words}" clash)
      endif()
      if(NOT clash)
        set(chosen ${b})
        break()
      endif()
    endforeach()
    if(chosen STREQUAL "")
      continue()  # shares with no batch: compiled on its own
    endif()
    list(APPEND defs_${chosen} ${defs})
    list(APPEND words_${chosen} ${words})
    list(REMOVE_DUPLICATES words_${chosen})
    set_property(SOURCE "${src}" TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP "batch${chosen}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()
