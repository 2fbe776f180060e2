# Our own demo firmware: one Z80 source assembled into the files of both system ROM sets,
# plus an empty sound-card image, so the emulator can start without the TVC's own ROM images;
# and the fixture firmwares in folders of their own: the sound sweep in "sweep", the cassette
# edge burst in "burst".
find_program(PASMO pasmo REQUIRED)

set(DEMO_FIRMWARE_SOURCE ${CMAKE_SOURCE_DIR}/tests/fixtures/demo_firmware/demo.asm)
set(DEMO_FIRMWARE_DIR ${CMAKE_BINARY_DIR}/demo_firmware)
set(DEMO_FIRMWARE_FILES "")

# The 64 KB image is cut at its 8 KB boundaries: 0000h first half, 2000h second half,
# E000h extension ROM (the load positions of the system ROM files).
function(firmware_set source folder romset first_half second_half extension)
  set(image ${folder}/image${romset}.bin)
  set(outputs ${folder}/${first_half} ${folder}/${second_half} ${folder}/${extension})
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${PASMO} --equ ROMSET=${romset} ${source} ${image}
    COMMAND dd if=${image} of=${folder}/${first_half} bs=8192 skip=0 count=1 status=none
    COMMAND dd if=${image} of=${folder}/${second_half} bs=8192 skip=1 count=1 status=none
    COMMAND dd if=${image} of=${folder}/${extension} bs=8192 skip=7 count=1 status=none
    DEPENDS ${source}
    COMMENT "Assembling ${source} as ROM set ${romset}"
    VERBATIM)
  set(DEMO_FIRMWARE_FILES ${DEMO_FIRMWARE_FILES} ${outputs} PARENT_SCOPE)
endfunction()

firmware_set(${DEMO_FIRMWARE_SOURCE} ${DEMO_FIRMWARE_DIR} 12 TVC12_D4.rom TVC12_D3.rom TVC12_D7.rom)
firmware_set(${DEMO_FIRMWARE_SOURCE} ${DEMO_FIRMWARE_DIR} 22 TVC22_D6.rom TVC22_D4.rom TVC22_D7.rom)
# A rising tone for the sound hand-off test, in place of the demo's system ROM (BASIC 1.2 set).
firmware_set(${CMAKE_SOURCE_DIR}/tests/fixtures/sound_sweep/sweep.asm ${DEMO_FIRMWARE_DIR}/sweep
             12 TVC12_D4.rom TVC12_D3.rom TVC12_D7.rom)
# Cassette edges at one interval, then a burst at another on a key, for the recording end test.
firmware_set(${CMAKE_SOURCE_DIR}/tests/fixtures/cassette_burst/burst.asm ${DEMO_FIRMWARE_DIR}/burst
             12 TVC12_D4.rom TVC12_D3.rom TVC12_D7.rom)

add_custom_command(
  OUTPUT ${DEMO_FIRMWARE_DIR}/varsk.rom
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DEMO_FIRMWARE_DIR}
  COMMAND dd if=/dev/zero of=${DEMO_FIRMWARE_DIR}/varsk.rom bs=32768 count=1 status=none
  COMMENT "Writing an empty sound-card image"
  VERBATIM)
list(APPEND DEMO_FIRMWARE_FILES ${DEMO_FIRMWARE_DIR}/varsk.rom)

add_custom_target(demo_firmware ALL DEPENDS ${DEMO_FIRMWARE_FILES})
