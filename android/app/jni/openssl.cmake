# OpenSSL's libcrypto (the encrypting store's MD5, AES-256-CBC and Base64) from its pinned
# source, configured for the device's ABI with the NDK's own clang (needs perl on the build
# machine).
include(ExternalProject)
set(_abi_targets arm64-v8a android-arm64 armeabi-v7a android-arm x86_64 android-x86_64 x86 android-x86)
list(FIND _abi_targets ${ANDROID_ABI} _at)
if(_at LESS 0)
  message(FATAL_ERROR "No OpenSSL target for the ABI ${ANDROID_ABI}")
endif()
math(EXPR _at "${_at} + 1")
list(GET _abi_targets ${_at} _openssl_target)
get_filename_component(_ndk_bin ${CMAKE_C_COMPILER} DIRECTORY)
set(_openssl_out ${CMAKE_BINARY_DIR}/openssl-${ANDROID_ABI})
ExternalProject_Add(openssl_build
  SOURCE_DIR ${BRAMBLIX_DEPS}/openssl
  BINARY_DIR ${_openssl_out}/build
  CONFIGURE_COMMAND ${CMAKE_COMMAND} -E env ANDROID_NDK_ROOT=${ANDROID_NDK} PATH=${_ndk_bin}:$ENV{PATH}
                    perl ${BRAMBLIX_DEPS}/openssl/Configure ${_openssl_target}
                    -D__ANDROID_API__=${ANDROID_PLATFORM_LEVEL} no-shared no-tests no-apps no-docs
                    --prefix=${_openssl_out}/install --libdir=lib
  BUILD_COMMAND ${CMAKE_COMMAND} -E env ANDROID_NDK_ROOT=${ANDROID_NDK} PATH=${_ndk_bin}:$ENV{PATH}
                make -j4 build_libs
  INSTALL_COMMAND make install_dev
  BUILD_BYPRODUCTS ${_openssl_out}/install/lib/libcrypto.a)
file(MAKE_DIRECTORY ${_openssl_out}/install/include)
add_library(OpenSSL::Crypto STATIC IMPORTED GLOBAL)
set_target_properties(OpenSSL::Crypto PROPERTIES
  IMPORTED_LOCATION ${_openssl_out}/install/lib/libcrypto.a
  INTERFACE_INCLUDE_DIRECTORIES ${_openssl_out}/install/include)
add_dependencies(OpenSSL::Crypto openssl_build)
