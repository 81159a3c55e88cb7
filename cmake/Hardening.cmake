# Hardening for our own code, as Debian's dpkg-buildflags sets it for a package
# (the shipped converter is Debian's own ffmpeg and comes hardened already):
# fortified libc calls, stack protector, full RELRO with bind-now, and PIE.
# Included before any target, so every target of the project gets it.

# _FORTIFY_SOURCE needs the optimiser; an unoptimised (Debug) build would only
# warn on every file. Undefined first, in case the compiler defines a level of
# its own, as Ubuntu's does.
# These are GCC and Clang flags for ELF systems; other toolchains harden
# their own way.
if(MSVC OR NOT CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
  return()
endif()

add_compile_options(
  "$<$<AND:$<COMPILE_LANGUAGE:CXX>,$<NOT:$<CONFIG:Debug>>>:-U_FORTIFY_SOURCE>"
  "$<$<AND:$<COMPILE_LANGUAGE:CXX>,$<NOT:$<CONFIG:Debug>>>:-D_FORTIFY_SOURCE=2>"
  -fstack-protector-strong)

# Full RELRO: the relocation tables go read-only once every symbol is bound at
# start (bind-now).
add_link_options(-Wl,-z,relro -Wl,-z,now)

# PIE, as Debian's compiler builds by default: position independent code for
# every target, and executables linked with -pie where the toolchain can.
include(CheckPIESupported)
check_pie_supported(OUTPUT_VARIABLE _pie_output LANGUAGES CXX)
if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
  message(WARNING "The linker cannot make PIE executables: ${_pie_output}")
endif()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
