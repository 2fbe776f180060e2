# The player's logic lives in its program's library.
target_link_libraries(${test_target} PRIVATE sonvel_core)
