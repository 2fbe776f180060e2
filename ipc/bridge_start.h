// Start-up's look-up and start of the serial bridge companion.
#pragma once

namespace bridge_start {

constexpr const char* kBridgeCaption = "KavriUART";     // the bridge's window
constexpr const char* kBridgeProgram = "Kavriserial";   // its program file in the program's folder
constexpr const char* kNotFound = "Not Found : Kavriserial.exe";

// Starts the bridge, minimised, unless a window captioned "KavriUART" exists; a failed start shows
// "Not Found : Kavriserial.exe" and start-up goes on.
void StartSerialBridge();

}  // namespace bridge_start
