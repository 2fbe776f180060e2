// Choosing the earlier build (KavriTVC29): its variant cell and the design-time controls it differs in.
#pragma once

namespace core {

// Marks this process as the earlier build; its entry point calls this before start-up.
void SelectEarlierBuild();

}  // namespace core
