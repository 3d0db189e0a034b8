# zv_package(<name> [DEPS <targets>...] [SYSTEM_LIBS <libs>...] [TEST_LIBS <libs>...])
#
# Declares one package of the tree as the static library zv_<name>: sources are
# every .cpp under source/common (and source/ios), public headers live under
# include/. Tests in tests/*.cpp become zv_<name>_tests, registered with CTest
# under the label <name> so `ctest -L <name>` runs one package. Every test binary
# links zv_testsupport; TEST_LIBS adds more, such as zv_testsupport_gl.
function(zv_package name)
  cmake_parse_arguments(ARG "" "" "DEPS;SYSTEM_LIBS;TEST_LIBS" ${ARGN})
  set(target zv_${name})
  set_property(GLOBAL APPEND PROPERTY ZV_PACKAGES ${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/source/common/*.cpp"
       "${CMAKE_CURRENT_SOURCE_DIR}/source/ios/*.cpp")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/include"
                               PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/source")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM_LIBS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${CMAKE_CURRENT_SOURCE_DIR}/include")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS} ${ARG_SYSTEM_LIBS})
  endif()

  zv_register_package_files(${name} "${CMAKE_CURRENT_SOURCE_DIR}/include" ""
                            "${CMAKE_CURRENT_SOURCE_DIR}/include" "${CMAKE_CURRENT_SOURCE_DIR}/source")

  zv_package_tests(${name} "${CMAKE_CURRENT_SOURCE_DIR}/tests" TEST_LIBS ${ARG_TEST_LIBS})
endfunction()

# zv_register_package_files(<name> <include root> <header folders> <file folders>...)
#
# What the include check of zv_check_layering needs of a package: its public headers, each under the
# name an include gives it (its path below <include root>; only the folders <header folders> below
# it, a ;-list, or all of it when empty), and the folders of its own headers and sources, whose
# includes are checked.
function(zv_register_package_files name root headerFolders)
  set(patterns "")
  if(headerFolders)
    foreach(folder ${headerFolders})
      list(APPEND patterns "${root}/${folder}/*.h" "${root}/${folder}/*.hpp" "${root}/${folder}/*.inl")
    endforeach()
  else()
    set(patterns "${root}/*.h" "${root}/*.hpp" "${root}/*.inl")
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${patterns})
  foreach(header ${headers})
    file(RELATIVE_PATH included "${root}" "${header}")
    set_property(GLOBAL APPEND PROPERTY "ZV_HEADER_OWNERS:${included}" ${name})
  endforeach()
  foreach(folder ${ARGN})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS "${folder}/*.h" "${folder}/*.hpp" "${folder}/*.inl" "${folder}/*.cpp")
    set_property(GLOBAL APPEND PROPERTY ZV_PACKAGE_FILES_${name} ${files})
  endforeach()
endfunction()

# zv_package_tests(<name> <folder> [TEST_LIBS <libs>...])
# The tests of package <name>: every .cpp in <folder> becomes zv_<name>_tests, registered with CTest
# under the label <name>. Test data lives in <folder>/data.
function(zv_package_tests name folder)
  cmake_parse_arguments(ARG "" "" "TEST_LIBS" ${ARGN})
  set(target zv_${name})
  if(ZV_BUILD_TESTS)
    file(GLOB test_sources CONFIGURE_DEPENDS "${folder}/*.cpp")
    if(test_sources)
      add_executable(${target}_tests ${test_sources})
      target_include_directories(${target}_tests PRIVATE "${folder}")
      target_link_libraries(${target}_tests PRIVATE ${target} ${ARG_TEST_LIBS} zv_testsupport
                            GTest::gtest GTest::gmock GTest::gtest_main)
      target_compile_definitions(${target}_tests PRIVATE
        ZV_TEST_DATA_DIR="${folder}/data"
        ZV_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
      # Mesa's GL driver keeps thread-local storage that ASan's __tls_get_addr interception
      # mishandles, which crashes LeakSanitizer's end-of-process check; leaks are still checked.
      gtest_discover_tests(${target}_tests
        PROPERTIES LABELS ${name} ENVIRONMENT "ASAN_OPTIONS=intercept_tls_get_addr=0"
        DISCOVERY_TIMEOUT 60)
    endif()
  endif()
endfunction()

# zv_game_package(<name> FOLDERS <folders>... [DEPS <targets>...] [SYSTEM_LIBS <libs>...]
#                 [TEST_LIBS <libs>...])
#
# A package of the game as the static library zv_<name>. The game's packages share its folders:
# every package owns some folders below them, each with its subfolders (folders of two packages
# never nest), with sources under source/common/<folder> and source/ios/<folder>
# of ZV_GAME_ROOT and public headers under include/<folder>, all reached from the one include/
# root. Tests in tests/<name>/ become zv_<name>_tests with the label <name>.
function(zv_game_package name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPS;SYSTEM_LIBS;TEST_LIBS" ${ARGN})
  set(target zv_${name})
  set_property(GLOBAL APPEND PROPERTY ZV_PACKAGES ${name})
  set(sources "")
  foreach(folder ${ARG_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         "${ZV_GAME_ROOT}/source/common/${folder}/*.cpp"
         "${ZV_GAME_ROOT}/source/ios/${folder}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  # Folders of different packages never nest, so every file has exactly one package.
  get_property(owned GLOBAL PROPERTY ZV_GAME_OWNED_FOLDERS)
  foreach(folder ${ARG_FOLDERS})
    foreach(other ${owned})
      string(FIND "${folder}/" "${other}/" inside)
      string(FIND "${other}/" "${folder}/" around)
      if(inside EQUAL 0 OR around EQUAL 0)
        message(FATAL_ERROR "${target}: folder ${folder} overlaps ${other}, which another game package owns")
      endif()
    endforeach()
    set_property(GLOBAL APPEND PROPERTY ZV_GAME_OWNED_FOLDERS ${folder})
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${ZV_GAME_ROOT}/include"
                               PRIVATE "${ZV_GAME_ROOT}/source")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM_LIBS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${ZV_GAME_ROOT}/include")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS} ${ARG_SYSTEM_LIBS})
  endif()
  set(ownFolders "")
  foreach(folder ${ARG_FOLDERS})
    list(APPEND ownFolders "${ZV_GAME_ROOT}/include/${folder}" "${ZV_GAME_ROOT}/source/common/${folder}"
                           "${ZV_GAME_ROOT}/source/ios/${folder}")
  endforeach()
  zv_register_package_files(${name} "${ZV_GAME_ROOT}/include" "${ARG_FOLDERS}" ${ownFolders})
  zv_package_tests(${name} "${ZV_GAME_ROOT}/tests/${name}" TEST_LIBS ${ARG_TEST_LIBS})
endfunction()

# zv_check_includes(<package> <layers> <out-var>)
#
# Sets <out-var> to the includes by which a header or source of <package> reaches a public header
# of a package that is not below it in <layers>, one line each (empty when there are none). An include is taken by its name, as the compiler's
# include path finds it; a name that is a file beside the including file is its own. Includes of
# headers no package declares (system and third-party headers, private headers) are not checked.
function(zv_check_includes package layers outVar)
  list(FIND layers ${package} level)
  set(problems "")
  get_property(files GLOBAL PROPERTY ZV_PACKAGE_FILES_${package})
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]+[>\"]")
    get_filename_component(folder "${file}" DIRECTORY)
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" included "${line}")
      if(EXISTS "${folder}/${included}")
        continue()
      endif()
      get_property(owners GLOBAL PROPERTY "ZV_HEADER_OWNERS:${included}")
      if(NOT owners)
        continue()
      endif()
      # The include resolves when one of the packages that declare the name is this one or below it.
      set(below FALSE)
      foreach(owner IN LISTS owners)
        list(FIND layers ${owner} ownerLevel)
        if(owner STREQUAL package OR (NOT ownerLevel EQUAL -1 AND ownerLevel LESS level))
          set(below TRUE)
        endif()
      endforeach()
      if(NOT below)
        list(JOIN owners ", " ownersText)
        string(APPEND problems "\n  ${file} includes \"${included}\", a header of ${ownersText}")
      endif()
    endforeach()
  endforeach()
  set(${outVar} "${problems}" PARENT_SCOPE)
endfunction()

# zv_check_layering(<package>...)
#
# The packages from the lowest to the highest. Run once every package is declared: fails the
# configuration when a package is missing from the list, when a package links a zv_ library that
# is not a package below it (DEPS or a later target_link_libraries alike), so a dependency cycle
# between the static libraries cannot come back, or when it includes a header of a package that is
# not below it (zv_check_includes).
function(zv_check_layering)
  set(layers ${ARGN})
  set(includeProblems "")
  list(JOIN layers " " layersText)
  get_property(packages GLOBAL PROPERTY ZV_PACKAGES)
  foreach(package IN LISTS packages)
    list(FIND layers ${package} level)
    if(level EQUAL -1)
      message(FATAL_ERROR "Package '${package}' has no place in the package layering: add it to "
                          "ZV_PACKAGE_LAYERS in ${PROJECT_SOURCE_DIR}/CMakeLists.txt, above every "
                          "package it uses.")
    endif()
    set(links "")
    get_target_property(type zv_${package} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct zv_${package} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface zv_${package} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link IN LISTS links)
      # Private links of a static library are listed as $<LINK_ONLY:target>.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(NOT link MATCHES "^zv_(.+)$")
        continue()
      endif()
      set(used ${CMAKE_MATCH_1})
      list(FIND layers ${used} usedLevel)
      if(usedLevel EQUAL -1 OR NOT usedLevel LESS level)
        message(FATAL_ERROR "Package '${package}' links ${link}, which is not a package below it "
                            "(layering, lowest first: ${layersText}). A package uses only the packages "
                            "below it; move the code that needs ${link} up, or what it needs down.")
      endif()
    endforeach()
    zv_check_includes(${package} "${layers}" problems)
    if(problems)
      string(APPEND includeProblems "\nPackage '${package}' includes headers of packages that are not below it:${problems}")
    endif()
  endforeach()
  if(includeProblems)
    message(FATAL_ERROR "${includeProblems}\n(layering, lowest first: ${layersText}). A package uses only the "
                        "packages below it, in its includes as in its links; move the code that needs such a "
                        "header up, or the header down.")
  endif()
endfunction()

# zv_fuzz_target(<name> SOURCE <file> LIBS <targets> CORPUS <dir> [DICT <files>] [SECONDS <n>])
# A libFuzzer target (clang, ZV_BUILD_FUZZ) run by CTest over its seed corpus and then for a few
# seconds of fresh inputs. DICT names the dictionaries of the formats it reads (from
# fuzz/dictionaries/); they are joined into one file in the build tree, given to the test run with
# -dict and kept there for longer campaigns (build/<preset>/.../fuzz_<name>.dict).
function(zv_fuzz_target name)
  cmake_parse_arguments(ARG "" "SOURCE;CORPUS;SECONDS" "LIBS;DICT" ${ARGN})
  if(NOT ZV_BUILD_FUZZ)
    return()
  endif()
  if(NOT ARG_SECONDS)
    set(ARG_SECONDS 5)
  endif()
  add_executable(fuzz_${name} ${ARG_SOURCE})
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_LIBS})
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  set(dictOption "")
  if(ARG_DICT)
    set(dict "${CMAKE_CURRENT_BINARY_DIR}/fuzz_${name}.dict")
    set(joined "")
    foreach(file IN LISTS ARG_DICT)
      set(path "${PROJECT_SOURCE_DIR}/fuzz/dictionaries/${file}")
      if(NOT EXISTS "${path}")
        message(FATAL_ERROR "fuzz target ${name}: no dictionary ${path}")
      endif()
      file(READ "${path}" text)
      string(APPEND joined "${text}")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${path}")
    endforeach()
    file(WRITE "${dict}" "${joined}")
    set(dictOption "-dict='${dict}'")
  endif()
  # New inputs go to a corpus folder in the build tree; the seeds stay untouched. The files a
  # target writes for its readers (its fuzz folder in $TMPDIR) go to a memory file system where the
  # machine has one: on a disk, the readers' synced writes cost most of the run.
  set(work "${CMAKE_CURRENT_BINARY_DIR}/fuzz_${name}_corpus")
  set(tmp "")
  if(IS_DIRECTORY /dev/shm)
    set(tmp "TMPDIR=/dev/shm ")
  endif()
  add_test(NAME fuzz.${name}
           COMMAND sh -c "mkdir -p '${work}' && ${tmp}exec '$<TARGET_FILE:fuzz_${name}>' ${dictOption} -max_total_time=${ARG_SECONDS} -timeout=10 -rss_limit_mb=2048 -artifact_prefix='${CMAKE_CURRENT_BINARY_DIR}/fuzz_${name}_' '${work}' '${ARG_CORPUS}'")
  set_tests_properties(fuzz.${name} PROPERTIES LABELS "fuzz")
endfunction()
