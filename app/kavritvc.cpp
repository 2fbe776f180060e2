// The emulator's entry point.
#include "machine/Main.h"

int main(int argc, char** argv) { return Startup::Main(argc, argv); }
