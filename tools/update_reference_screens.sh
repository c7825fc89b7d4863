#!/usr/bin/env bash
# Regenerates the reference screens in tests/screens: builds the programs and
# the program's tests in build/, runs the reference screen tests so that they
# write every screen that changed in place of the stored one, and leaves a
# picture of each change (stored screen | new screen | differing pixels in
# yellow) in build/reference-diffs/. Run it when a change of the picture is
# meant, look at the pictures, and commit tests/screens with the change:
#
#   tools/update_reference_screens.sh
#
# Without the update the test suite compares the screens pixel for pixel and
# writes the same pictures for the screens that differ.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j 8 --target orb3d orb3d-gallery test_orb3d
rm -rf "$build/reference-diffs"
ORB3D_UPDATE_REFERENCE_SCREENS=1 "$build/tests/test_orb3d" --gtest_filter='Screens/ReferenceScreens.*' \
    --gtest_brief=1
git status --short tests/screens
