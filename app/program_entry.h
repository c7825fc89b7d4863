// What every program on the toolkit does around its application.
#pragma once

class Application;

// Registers the exit routine that leaves graphics mode and says the program
// has ended. With a key waiting the screen stays in graphics mode, so what
// the program drew last can still be read.
void InstallLeaveRoutine();

// Runs app, which is session.theApp since its construction, and destroys
// it; returns its exit code.
int RunApplication(Application* app);
