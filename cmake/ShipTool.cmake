# The converter ships beside the executable as "trackmill.dll": Debian's ffmpeg,
# which must carry the LAME encoder. Its signature bytes become a build setting so
# the program can tell its own tool from a stranger that took its place.
find_program(TUNELIFT_FFMPEG ffmpeg REQUIRED)
execute_process(COMMAND ${TUNELIFT_FFMPEG} -hide_banner -encoders
                OUTPUT_VARIABLE _encoders ERROR_QUIET RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0 OR NOT _encoders MATCHES "libmp3lame")
  message(FATAL_ERROR "${TUNELIFT_FFMPEG} has no libmp3lame encoder; "
                      "install Debian's ffmpeg (apt-get install ffmpeg).")
endif()

set(TUNELIFT_TOOL ${CMAKE_BINARY_DIR}/trackmill.dll)
configure_file(${TUNELIFT_FFMPEG} ${TUNELIFT_TOOL} COPYONLY)

set(_bytes "")
foreach(_offset 1126 1136 1146 1156)
  file(READ ${TUNELIFT_TOOL} _hex OFFSET ${_offset} LIMIT 1 HEX)
  list(APPEND _bytes "0x${_hex}")
endforeach()
list(JOIN _bytes "," TUNELIFT_TOOL_SIGNATURE)
message(STATUS "Converter ${TUNELIFT_FFMPEG}, signature ${TUNELIFT_TOOL_SIGNATURE}")
