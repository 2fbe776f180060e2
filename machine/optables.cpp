// Loading of the opcode-table texts built into the program (machine/optables/*.txt).
#include "machine/optables.h"

#include <string>
#include <string_view>

#include "machine/state.h"
#include "platform/resources.h"

namespace z80 {

namespace {

struct OpTableResource {
  std::string_view type;
  int id;
  std::string* cell;
};

const OpTableResource kOpTableResources[] = {
    {"Z80OPCODES", 102, &OpTable},
    {"Z80OPCODESJAV", 103, &AsmTable},
    {"Z80OPINFO", 104, &OpInfo},
};

}  // namespace

// The cells keep the texts byte for byte, in their code page.
void LoadOpTables() {
  for (const OpTableResource& resource : kOpTableResources) {
    *resource.cell = std::string(platform::FindResource(resource.type, resource.id));
  }
}

}  // namespace z80
