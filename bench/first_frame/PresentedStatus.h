#pragma once

// The exit status of a program ended by its first presented frame: set apart from a
// normal exit and from the game's error status, so a run that never presented fails.
inline constexpr int kPresentedStatus = 77;
