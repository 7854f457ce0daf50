# The Linux-phone platform layer (engine/linux) and the phone program brioluz-phone: the app on a real
# Wayland phone with the session's own services (D-Bus notifications, the desktop portal, XDG folders).
# Built natively beside the simulator, and for arm64 with cmake/aarch64-linux-gnu.cmake.

# The layer and the phone's entry point are built here, not into the engine and app libraries.
foreach(target brioluz_engine brioluz_app)
    if(TARGET ${target})
        get_target_property(sources ${target} SOURCES)
        list(FILTER sources EXCLUDE REGEX "/engine/linux/|/src/PhoneMain\\.cpp$")
        set_target_properties(${target} PROPERTIES SOURCES "${sources}")
    endif()
endforeach()

pkg_check_modules(GIO IMPORTED_TARGET gio-2.0 gio-unix-2.0)
if(NOT GIO_FOUND)
    message(STATUS "No GIO: the Linux-phone program is not built")
    return()
endif()
pkg_check_modules(FEEDBACK IMPORTED_TARGET libfeedback-0.0)

file(GLOB LINUX_PHONE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/linux/*.cpp)
add_library(brioluz_linux STATIC ${LINUX_PHONE_SOURCES})
target_link_libraries(brioluz_linux PUBLIC brioluz_engine PkgConfig::SDL2 PkgConfig::GIO)
target_compile_options(brioluz_linux PRIVATE ${BRIOLUZ_LIBRARY_DEBUG_OPTIONS})
if(FEEDBACK_FOUND)
    target_compile_definitions(brioluz_linux PRIVATE BRIOLUZ_HAPTICS=1)
    target_link_libraries(brioluz_linux PRIVATE PkgConfig::FEEDBACK)
else()
    message(STATUS "No libfeedback: the Linux-phone program is built without haptics")
endif()
if(TARGET brioluz_sdl_library_headers)
    target_precompile_headers(brioluz_linux REUSE_FROM brioluz_sdl_library_headers)
endif()

# The layer linked whole against the engine core alone: a call into the simulator fails the build here.
add_executable(layer_check_linux ${LAYER_CHECK_MAIN})
target_link_libraries(layer_check_linux PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,brioluz_linux>")

add_executable(brioluz-phone ${CMAKE_SOURCE_DIR}/src/PhoneMain.cpp)
target_link_libraries(brioluz-phone PRIVATE brioluz_app brioluz_linux)
target_compile_options(brioluz-phone PRIVATE ${BRIOLUZ_LIBRARY_DEBUG_OPTIONS})

# Compares two screenshots pixel by pixel (the phone checks compare the arm64 and x86-64 ones).
add_executable(brioluz-png-diff EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tools/phone/PngDiff.cpp)
target_link_libraries(brioluz-png-diff PRIVATE brioluz_engine)

# Real Wayland pointer input for the phone session checks, through the compositor's virtual-pointer extension.
pkg_check_modules(WAYLAND_CLIENT IMPORTED_TARGET wayland-client)
find_program(WAYLAND_SCANNER wayland-scanner)
if(WAYLAND_CLIENT_FOUND AND WAYLAND_SCANNER)
    set(POINTER_XML ${CMAKE_SOURCE_DIR}/tools/phone/virtual-pointer.xml)
    set(POINTER_GENERATED ${CMAKE_BINARY_DIR}/generated/phone)
    add_custom_command(OUTPUT ${POINTER_GENERATED}/virtual-pointer-client.h ${POINTER_GENERATED}/virtual-pointer.c
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${POINTER_GENERATED}
                       COMMAND ${WAYLAND_SCANNER} client-header ${POINTER_XML} ${POINTER_GENERATED}/virtual-pointer-client.h
                       COMMAND ${WAYLAND_SCANNER} private-code ${POINTER_XML} ${POINTER_GENERATED}/virtual-pointer.c
                       DEPENDS ${POINTER_XML})
    add_executable(brioluz-pointer EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tools/phone/PointerScript.cpp
                   ${POINTER_GENERATED}/virtual-pointer.c)
    target_include_directories(brioluz-pointer PRIVATE ${POINTER_GENERATED})
    target_link_libraries(brioluz-pointer PRIVATE PkgConfig::WAYLAND_CLIENT)
endif()
