/*
 * Merges the add-on stages listed in "append.dat" in the program's folder into the system
 * settings, once. The stage count and the hidden stage number are read and checked first, and any
 * bad value is refused with a message before anything changes. The add-on slots are then marked in
 * a working copy, which replaces the live settings. Next a marker file holding the window caption
 * is written, and only after that are the settings saved. If the marker cannot be written, the
 * live settings go back to the copy taken on entry and nothing is saved.
 */
#include "app/addon_merge.h"

#include <string>

#include "app/application.h"
#include "app/settings_file.h"
#include "platform/files.h"
#include "platform/ini.h"

namespace {
const char* const kMergeCaption = "シナリオ追加エラー";

int refuse(Application& app, const char* code, const char* reason) {
    app.platform().messageBox(kMergeCaption, std::string(code) + "\n" + reason, plat::BoxButtons::Ok);
    return 1;
}
}  // namespace

const char* windowCaptionText() { return "Marevant Ver1.51"; }

int mergeAddOnScenarios(Application& app) {
    SystemSettings work = app.settings;
    const SystemSettings backup = app.settings;

    // Present in the current folder is tested by the caller; the values come from the program's folder.
    const std::string ini = plat::joinGamePath(app.platform().programFolder(), "append.dat");
    // A missing key reads as -1, which the first two checks treat as absent.
    const int total = plat::profileIntFromFile(ini, "System", "appendTotalNum", -1);
    const int hidden = plat::profileIntFromFile(ini, "System", "appendHiddenNo", -1);

    if (total == -1) return refuse(app, "error1:", "追加シナリオ数情報が見つかりません");
    if (hidden == -1) return refuse(app, "error2:", "隠しシナリオ情報が見つかりません");
    if (total < 1 || total > 5) return refuse(app, "error3:", "追加シナリオ数情報が正しくありません");
    // Zero means no stage is hidden. Otherwise the value is a 1-based stage number among the added
    // ones: with total 3 the slots are 7, 8 and 9, so hidden must be 8, 9 or 10.
    if (hidden != 0 && (hidden < 8 || hidden > total + 7)) return refuse(app, "error4:", "隠しシナリオ情報が正しくありません");

    for (int k = 0; k < total; ++k) {
        const int i = 7 + k;
        // Slots 7 to 11 are the five add-on places in the settings arrays.
        if (i < 0 || i > 11) return refuse(app, "error7:", "追加シナリオ数情報が正しくありません");
        work.stagePresent[i] = 1;
        // The hidden stage starts in state 0 and the others in state 2. For example, hidden 9
        // gives slot 8 state 0.
        work.stageState[i] = (hidden == i + 1) ? 0 : 2;
        work.stageBestLevel[i] = 0;
    }
    // The live settings change before the marker is written, so the failure path below must
    // restore them from `backup`.
    app.settings = work;

    const std::string marker = windowCaptionText();
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(marker.data()), marker.size());
    // Written whole or not at all, so a failure never leaves an empty marker that blocks later merges.
    if (!plat::writeFileAtomic(std::string_view(kAddOnMarkerFileName), bytes, true)) {
        app.platform().messageBox(kMergeCaption, "error9:チェック用ファイル作成に失敗しました", plat::BoxButtons::Ok);
        app.settings = backup;
        return 4;
    }
    // The settings file is written only once the marker exists, so a failed merge leaves the saved
    // settings untouched.
    writeSystemSettings(app.settings);
    return 0;
}
