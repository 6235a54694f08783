// Scenes whose topics are not built yet. The attract parade returns to the
// press-key title, as the parade itself does when left alone.
#include "scene.h"

int RunAttractParadeScene() { return SCENE_PRESS_KEY; }

int RunItemSelectScene() { return SCENE_QUIT; }

int RunStageMapScene(int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, Inventory*) { return SCENE_QUIT; }
