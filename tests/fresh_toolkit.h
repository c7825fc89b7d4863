// A fresh toolkit for every test: each shared record at its start values.
// Every fixture of the toolkit's tests derives from FreshToolkit; a suite
// without a fixture of its own derives an empty one from it.
#pragma once

#include <gtest/gtest.h>

#include "reset_toolkit.h"

// Resets when the fixture is made, so before the members of a derived
// fixture (an application among them) are, and again when it goes, so that
// nothing a test left reaches the next.
class FreshToolkit : public ::testing::Test {
  protected:
    FreshToolkit() { ResetToolkit(); }
    ~FreshToolkit() override { ResetToolkit(); }
};
