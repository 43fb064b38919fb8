#pragma once
// Removes the temporaries that writes killed midway left beside the saves, the settings file and
// the add-on marker. Only for the one copy of the game that runs: another's may be writing them.
void removeStaleWriteTemporaries();
