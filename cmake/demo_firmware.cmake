# Our own demo firmware: one Z80 source assembled into the files of both system ROM sets,
# plus an empty sound-card image, so the emulator can start without the TVC's own ROM images.
find_program(PASMO pasmo REQUIRED)

set(DEMO_FIRMWARE_SOURCE ${CMAKE_SOURCE_DIR}/tests/fixtures/demo_firmware/demo.asm)
set(DEMO_FIRMWARE_DIR ${CMAKE_BINARY_DIR}/demo_firmware)
set(DEMO_FIRMWARE_FILES "")

# The 64 KB image is cut at its 8 KB boundaries: 0000h first half, 2000h second half,
# E000h extension ROM (the load positions of the system ROM files).
function(demo_firmware_set romset first_half second_half extension)
  set(image ${DEMO_FIRMWARE_DIR}/demo${romset}.bin)
  set(outputs ${DEMO_FIRMWARE_DIR}/${first_half} ${DEMO_FIRMWARE_DIR}/${second_half}
              ${DEMO_FIRMWARE_DIR}/${extension})
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DEMO_FIRMWARE_DIR}
    COMMAND ${PASMO} --equ ROMSET=${romset} ${DEMO_FIRMWARE_SOURCE} ${image}
    COMMAND dd if=${image} of=${DEMO_FIRMWARE_DIR}/${first_half} bs=8192 skip=0 count=1 status=none
    COMMAND dd if=${image} of=${DEMO_FIRMWARE_DIR}/${second_half} bs=8192 skip=1 count=1 status=none
    COMMAND dd if=${image} of=${DEMO_FIRMWARE_DIR}/${extension} bs=8192 skip=7 count=1 status=none
    DEPENDS ${DEMO_FIRMWARE_SOURCE}
    COMMENT "Assembling the demo firmware as ROM set ${romset}"
    VERBATIM)
  set(DEMO_FIRMWARE_FILES ${DEMO_FIRMWARE_FILES} ${outputs} PARENT_SCOPE)
endfunction()

demo_firmware_set(12 TVC12_D4.rom TVC12_D3.rom TVC12_D7.rom)
demo_firmware_set(22 TVC22_D6.rom TVC22_D4.rom TVC22_D7.rom)

add_custom_command(
  OUTPUT ${DEMO_FIRMWARE_DIR}/varsk.rom
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DEMO_FIRMWARE_DIR}
  COMMAND dd if=/dev/zero of=${DEMO_FIRMWARE_DIR}/varsk.rom bs=32768 count=1 status=none
  COMMENT "Writing an empty sound-card image"
  VERBATIM)
list(APPEND DEMO_FIRMWARE_FILES ${DEMO_FIRMWARE_DIR}/varsk.rom)

add_custom_target(demo_firmware ALL DEPENDS ${DEMO_FIRMWARE_FILES})
