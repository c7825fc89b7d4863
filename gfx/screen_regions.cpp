#include "gfx/screen_regions.h"

ViewportRec screenViewport;
ViewportRec shellViewport;
ViewportRec desktopViewport;
int16_t titleBarHeight = 20;
Rect hintRect;
