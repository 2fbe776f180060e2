// The light pen: its address reaches CRTC R16 and R17 at every frame end.
#pragma once

namespace LightPen {

void LPENRefresh();

}  // namespace LightPen
