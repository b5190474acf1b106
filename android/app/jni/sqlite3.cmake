# SQLite from its pinned source tree: the one-file amalgamation is made on the build machine
# (it needs a C compiler and tclsh there), then compiled for the device.
set(_sqlite_src ${BRAMBLIX_DEPS}/sqlite3)
set(_sqlite_gen ${CMAKE_BINARY_DIR}/sqlite3-amalgamation)
if(NOT EXISTS ${_sqlite_gen}/sqlite3.c)
  file(MAKE_DIRECTORY ${_sqlite_gen})
  find_program(TCLSH tclsh REQUIRED)
  execute_process(COMMAND ${_sqlite_src}/configure --disable-tcl
                  WORKING_DIRECTORY ${_sqlite_gen} RESULT_VARIABLE _configured
                  ENV_MODIFICATION CC=set:cc)
  execute_process(COMMAND make sqlite3.c WORKING_DIRECTORY ${_sqlite_gen} RESULT_VARIABLE _made)
  if(NOT _configured EQUAL 0 OR NOT _made EQUAL 0 OR NOT EXISTS ${_sqlite_gen}/sqlite3.c)
    message(FATAL_ERROR "SQLite's amalgamation could not be made in ${_sqlite_gen}")
  endif()
endif()
add_library(sqlite3 STATIC ${_sqlite_gen}/sqlite3.c)
target_include_directories(sqlite3 PUBLIC ${_sqlite_gen})
target_compile_definitions(sqlite3 PRIVATE SQLITE_THREADSAFE=1 SQLITE_DEFAULT_WAL_SYNCHRONOUS=1
                           SQLITE_OMIT_LOAD_EXTENSION)
add_library(SQLite::SQLite3 ALIAS sqlite3)
