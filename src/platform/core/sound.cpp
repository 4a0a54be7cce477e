// PlaySoundA: hands the name to the backend's one voice; the caller never waits or fails.
#include "sound.h"

#include "backend.h"

int PlaySoundA(const char* name, void* /*module*/, unsigned /*flags*/) {
    try {
        if (name && platform::hasBackend()) platform::backend().sound().playSound(name);
    } catch (...) {
        // A sound that cannot start is silence; the game goes on.
    }
    return 1;
}
