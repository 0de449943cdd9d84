// Hollowmere's process entry. The application shell grows here; for now the
// program proves the engine core links and logs.
#include "engine/core/log.h"

int main() {
    Log_Message("Hollowmere: engine core up.");
    return 0;
}
