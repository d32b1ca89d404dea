/* The app's own native code: an app that calls the game from C (an audio callback, say) includes
 * the header and links libbobbinfair.so, the same library GameLibrary loads. */
#include "bobbinfair.h"

int app_game_version(void) {
    return bobbinfair_version();
}
