#pragma once

class TMainForm;

// For the crash-consistency test only: when SOLVIRTA_TEST_SCRIPT names a file
// of commands, the window carries them out one by one through the handlers
// the user's clicks reach, and says on standard output when each save has
// returned. Without the variable this does nothing.
void runTestScriptIfAsked(TMainForm &form);
