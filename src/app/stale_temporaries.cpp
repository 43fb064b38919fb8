/*
 * Clears the saves' leftover write temporaries, then those of the settings file and of the add-on
 * marker.
 */
#include "app/stale_temporaries.h"

#include "app/addon_merge.h"
#include "app/system_settings.h"
#include "platform/files.h"
#include "state/save_files.h"

void removeStaleWriteTemporaries() {
    removeStaleSaveTemporaries();
    plat::removeWriteTemporariesOf("", kSettingsFileName);
    plat::removeWriteTemporariesOf("", kAddOnMarkerFileName);
}
