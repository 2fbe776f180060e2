# The machine tests compare the processor and the opcode texts with a Z80 emulation library
# (Debian's libz80ex-dev) and Debian's Z80 tools; a missing tool makes its test fail rather than skip.
include(${CMAKE_CURRENT_SOURCE_DIR}/z80ex.cmake)
find_program(Z80DASM_PROGRAM z80dasm)
find_program(PASMO_PROGRAM pasmo)
target_compile_definitions(${test_target} PRIVATE TVC_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                           Z80DASM_PROGRAM="${Z80DASM_PROGRAM}" PASMO_PROGRAM="${PASMO_PROGRAM}")
