# Every dependency comes from Debian's packages; nothing is vendored or downloaded.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED CONFIG)
find_package(glm REQUIRED CONFIG)
find_package(Threads REQUIRED)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(Recast_LIB Recast REQUIRED)
find_library(Detour_LIB Detour REQUIRED)
find_library(DetourCrowd_LIB DetourCrowd REQUIRED)

add_library(wh_deps INTERFACE)
target_include_directories(wh_deps SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(wh_deps INTERFACE PkgConfig::BULLET SQLite::SQLite3 nlohmann_json::nlohmann_json
                      glm::glm Threads::Threads ${DetourCrowd_LIB} ${Detour_LIB} ${Recast_LIB})
target_compile_definitions(wh_deps INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)

if(WILDHAUL_SANITIZE)
  target_compile_options(wh_deps INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(wh_deps INTERFACE -fsanitize=address,undefined)
endif()
