# The converter ships beside the executable as "trackmill.dll". It is ffmpeg
# built from Debian's current source package with only what Tunelift needs
# (scripts/build-converter), once per source version, and kept in
# converter/<version>/ of the build tree. Where that source cannot be had, the
# build says so and ships a copy of Debian's own ffmpeg, as it always did.
# Either way the SHA-1 of the very copy shipped becomes a build setting, so
# the program can tell its own tool from a stranger that took its place: a few
# bytes of Debian's ffmpeg are shared by hundreds of its programs (ffprobe
# among them), its whole content by none.
#
# Debian's full ffmpeg (TUNELIFT_FFMPEG) stays what the tests make their media
# with and compare against; it is never the shipped file's source when the
# lean one builds.
find_program(TUNELIFT_FFMPEG ffmpeg REQUIRED)
option(TUNELIFT_LEAN_CONVERTER
       "Build the converter from Debian's source of ffmpeg (else ship Debian's ffmpeg)" ON)

set(_keep ${CMAKE_BINARY_DIR}/converter)
set(TUNELIFT_CONVERTER_BUILT OFF)
if(TUNELIFT_LEAN_CONVERTER)
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/build-converter ${_keep}
                  OUTPUT_VARIABLE _version OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE _rc)
  string(REGEX REPLACE "^[0-9]+:" "" _folder "${_version}")
  if(_rc EQUAL 0 AND EXISTS ${_keep}/${_folder}/ffmpeg)
    set(TUNELIFT_CONVERTER_BUILT ON)
    set(_converter ${_keep}/${_folder}/ffmpeg)
    set(TUNELIFT_CONVERTER_VERSION "${_version}")
  else()
    message(WARNING "The converter could not be built from Debian's source of ffmpeg "
                    "(see above why); shipping a copy of Debian's own ffmpeg instead.")
  endif()
  # apt-get update may bring a newer source (a security update): the next
  # build looks again, and rebuilds the converter if so.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${CMAKE_SOURCE_DIR}/scripts/build-converter)
  if(EXISTS /var/lib/apt/lists)
    file(GLOB _sources_lists /var/lib/apt/lists/*_Sources*)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 /var/lib/apt/lists ${_sources_lists})
  endif()
endif()
if(NOT TUNELIFT_CONVERTER_BUILT)
  set(_converter ${TUNELIFT_FFMPEG})
  execute_process(COMMAND dpkg-query -S ${TUNELIFT_FFMPEG}
                  OUTPUT_VARIABLE _owner ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REGEX REPLACE ":.*" "" _owner "${_owner}")
  execute_process(COMMAND dpkg-query -W -f=\${Version} ${_owner}
                  OUTPUT_VARIABLE TUNELIFT_CONVERTER_VERSION ERROR_QUIET)
  if(NOT TUNELIFT_CONVERTER_VERSION)
    set(TUNELIFT_CONVERTER_VERSION "unknown")
  endif()
endif()

execute_process(COMMAND ${_converter} -hide_banner -encoders
                OUTPUT_VARIABLE _encoders ERROR_QUIET RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0 OR NOT _encoders MATCHES "libmp3lame")
  message(FATAL_ERROR "${_converter} has no libmp3lame encoder; "
                      "install Debian's ffmpeg (apt-get install ffmpeg).")
endif()

set(TUNELIFT_TOOL ${CMAKE_BINARY_DIR}/trackmill.dll)
configure_file(${_converter} ${TUNELIFT_TOOL} COPYONLY)

file(SHA1 ${TUNELIFT_TOOL} _sha1)
# As the bytes of an array: 0x12,0x34,...
string(REGEX REPLACE "(..)" "0x\\1," TUNELIFT_TOOL_SIGNATURE "${_sha1}")
string(REGEX REPLACE ",$" "" TUNELIFT_TOOL_SIGNATURE "${TUNELIFT_TOOL_SIGNATURE}")
if(TUNELIFT_CONVERTER_BUILT)
  message(STATUS "Converter built from Debian's source of ffmpeg ${TUNELIFT_CONVERTER_VERSION}, "
                 "SHA-1 ${_sha1}")
else()
  message(STATUS "Converter: a copy of ${TUNELIFT_FFMPEG} (Debian's ffmpeg "
                 "${TUNELIFT_CONVERTER_VERSION}), SHA-1 ${_sha1}")
endif()
