// Where the bridge's "COM1:" is and how its line is set: fixed defaults, each open to an environment variable.
#pragma once

#include <string>

#include "ipc/serial_mailbox.h"

namespace bridge {

constexpr const char* kProgramName = "Kavriserial";   // its title and single-instance name
constexpr const char* kCaption = "KavriUART";         // the window the emulator looks for
constexpr const char* kEmulatorCaption = "KavriTVC";  // the window whose end ends the bridge

constexpr const char* kPortVariable = "KAVRISERIAL_PORT";           // the device of "COM1:"
constexpr const char* kSettingsVariable = "KAVRISERIAL_SETTINGS";   // baud, parity, data, stop bits
constexpr const char* kDefaultPort = "/dev/ttyS0";                  // the first serial device
constexpr const char* kDefaultSettings = "115200,n,8,1";

struct BridgeSettings {
  std::string port = kDefaultPort;
  std::string settings = kDefaultSettings;
  std::string block = SerialMailbox::kBlockName;
  std::string emulator_caption = kEmulatorCaption;
};

// The defaults with the environment's choices; an empty variable counts as unset.
BridgeSettings SettingsFromEnvironment();

// Whether a window of this caption exists; the bridge ends when the emulator's does not.
bool WindowExists(const std::string& caption);

}  // namespace bridge
