# The serial bridge's window.
target_link_libraries(${test_target} PRIVATE kavriserial_ui)
