# The assembler's encodings are compared with Debian's Z80 assemblers; a missing one makes its
# test fail rather than skip.
find_program(PASMO_PROGRAM pasmo)
find_program(Z80ASM_PROGRAM z80asm)
target_compile_definitions(${test_target} PRIVATE PASMO_PROGRAM="${PASMO_PROGRAM}" Z80ASM_PROGRAM="${Z80ASM_PROGRAM}")
