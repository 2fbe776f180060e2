// Screen refresh; the picture itself comes with the renderers.
#include "display/screen_refresh.h"

#include "machine/hooks.h"

namespace Screen {

void redraw() { hooks::Redraw(); }

}  // namespace Screen
