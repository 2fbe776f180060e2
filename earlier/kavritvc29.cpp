// The earlier build's entry point: the shared start-up, told first that it runs as the earlier build.
#include "machine/Main.h"
#include "machine/earlier_build.h"

int main(int argc, char** argv) {
  core::SelectEarlierBuild();
  return Startup::Main(argc, argv);
}
