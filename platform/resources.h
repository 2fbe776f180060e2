// The data files built into the program, found like the original's embedded resources.
#pragma once

#include <string_view>

namespace platform {

// The bytes of the resource with this type name and id, exactly as in its file; empty when absent.
std::string_view FindResource(std::string_view type, int id);

}  // namespace platform
