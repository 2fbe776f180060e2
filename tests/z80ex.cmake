# Links the reference Z80 emulation library (Debian's libz80ex-dev) into ${test_target}.
find_path(Z80EX_INCLUDE_DIR z80ex/z80ex.h REQUIRED)
find_library(Z80EX_LIBRARY z80ex REQUIRED)
target_include_directories(${test_target} PRIVATE ${Z80EX_INCLUDE_DIR})
target_link_libraries(${test_target} PRIVATE ${Z80EX_LIBRARY})
