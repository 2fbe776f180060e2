// The emulator's start-up: builds the machine, opens the default media and the links to the
// companions, then runs the machine as the Z80 monitor's Run does.
#pragma once

namespace Startup {

int Main(int argc, char** argv);

}  // namespace Startup
