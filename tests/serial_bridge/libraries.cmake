# The serial bridge's tests run its machine layer against the emulator's serial card.
target_link_libraries(${test_target} PRIVATE kavriserial_core)
