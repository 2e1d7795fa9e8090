// Preloaded into a program under measurement: its first presented frame ends it with
// kPresentedStatus, so the parent's wait measures start-up to the first frame and
// nothing after it. Interposes SDL's present by name; no SDL header needed.

#include <unistd.h>

#include "bench/first_frame/PresentedStatus.h"

extern "C" __attribute__((visibility("default"))) void SDL_RenderPresent(void* /*renderer*/)
{
    _exit(kPresentedStatus);
}
