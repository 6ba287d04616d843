# Third-party libraries, all from Debian packages (scripts/setup installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(fmt REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Freetype REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n data)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2 egl)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

add_library(gulmora_thirdparty INTERFACE)
target_link_libraries(gulmora_thirdparty INTERFACE
  SDL2::SDL2 glm::glm nlohmann_json::nlohmann_json fmt::fmt OpenSSL::SSL OpenSSL::Crypto
  SQLite::SQLite3 Freetype::Freetype ICU::uc ICU::i18n ICU::data
  PkgConfig::BULLET PkgConfig::HARFBUZZ PkgConfig::GLES PkgConfig::IMGUI PkgConfig::STB Threads::Threads)
target_compile_definitions(gulmora_thirdparty INTERFACE GLM_FORCE_XYZW_ONLY)
# libcurl is opened by the HTTP client on its first request (engine/net/HttpClient.cpp), not linked: only its
# declarations are compiled in.
target_include_directories(gulmora_thirdparty SYSTEM INTERFACE $<TARGET_PROPERTY:CURL::libcurl,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(gulmora_thirdparty INTERFACE ${CMAKE_DL_LIBS})

if(GULMORA_TESTS)
  find_package(GTest REQUIRED)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
if(GULMORA_BENCH)
  find_package(benchmark REQUIRED)
endif()
