// Scenes whose topics are not built yet. The attract parade returns to the
// press-key title, as the parade itself does when left alone.
#include "scene.h"

int RunAttractParadeScene() { return SCENE_PRESS_KEY; }
