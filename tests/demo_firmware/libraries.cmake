# The demo firmware's tests load the built images and run them on the reference Z80 library.
include(${CMAKE_CURRENT_SOURCE_DIR}/z80ex.cmake)
add_dependencies(${test_target} demo_firmware)
target_compile_definitions(${test_target} PRIVATE TVC_DEMO_FIRMWARE="${DEMO_FIRMWARE_DIR}")
