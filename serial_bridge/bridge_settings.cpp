// The bridge's settings from the environment, and its look-up of the emulator's window.
#include "serial_bridge/bridge_settings.h"

#include <cstdlib>

#include "ipc/presence.h"

namespace bridge {

namespace {

void TakeVariable(const char* name, std::string& value) {
  const char* text = std::getenv(name);
  if (text != nullptr && *text != '\0') value = text;
}

}  // namespace

BridgeSettings SettingsFromEnvironment() {
  BridgeSettings settings;
  TakeVariable(kPortVariable, settings.port);
  TakeVariable(kSettingsVariable, settings.settings);
  return settings;
}

bool WindowExists(const std::string& caption) { return presence::Exists(presence::Kind::Window, caption); }

}  // namespace bridge
