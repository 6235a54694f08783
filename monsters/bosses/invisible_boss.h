// The invisible boss: lurks unseen until the hero comes close, shows itself
// in a scene of white flashes, then fights to its own tune, seen only by a
// hero who owns the see-invisible item.
#pragma once

void UpdateInvisibleBoss(int slot);
