// Loading of the opcode-table texts; the texts themselves are not in the tree yet.
#include "machine/optables.h"

namespace z80 {

void LoadOpTables() {}

}  // namespace z80
