// Light-pen refresh; the pen itself comes with the keyboard and mouse handling.
#include "display/light_pen.h"

namespace LightPen {

void LPENRefresh() {}

}  // namespace LightPen
