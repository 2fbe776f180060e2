# The machine tests compare the processor with a Z80 emulation library (Debian's libz80ex-dev).
find_path(Z80EX_INCLUDE_DIR z80ex/z80ex.h REQUIRED)
find_library(Z80EX_LIBRARY z80ex REQUIRED)
target_include_directories(${test_target} PRIVATE ${Z80EX_INCLUDE_DIR})
target_link_libraries(${test_target} PRIVATE ${Z80EX_LIBRARY})
