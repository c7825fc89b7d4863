/*
 * Defines the shared screen regions and resets them from a fresh record.
 */
#include "gfx/screen_regions.h"

ScreenRegions regions;

void ScreenRegions::Reset() {
    *this = ScreenRegions();
}
