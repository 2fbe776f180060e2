// Starting and stopping the machine: the routines behind the Z80 monitor's Run, Stop and Step,
// and the resume used by un-checking Pause and by the assembler's RUN CPU.
#pragma once

namespace core {

// "Run": Stop button back to its face colour, Running 1, Tstates and TotalT 0, then the loop
// unless one is already active (then the running loop simply goes on).
void Run();

// "Stop": Running 0, Tstates and TotalT 0; the active loop ends after its current pass.
void Stop();

// "Step": Running 0, one pass of the loop (nested when a loop is running, which then ends after
// its own pass), then the screen is redrawn.
void Step();

// Running 1, and the loop unless one is already active.
void Resume();

}  // namespace core
