// Arbitrary bytes as a briefing script: the reader, then the player through every command with
// typing into its text texture and drawing now and then, clicking every few frames (the first byte says how
// often). Pictures all load one small file, so no path from the input reaches the file system.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "app/graphics_device.h"
#include "platform/headless_platform.h"
#include "platform/png_write.h"
#include "screens/script_player.h"

namespace {

class FuzzPlayer : public ScriptPlayer {
public:
    void setPicture(std::string_view) override { ScriptPlayer::setPicture("GRP\\p.png"); }
};

struct Stage {
    Stage() {
        const auto folder = std::filesystem::temp_directory_path() / "marevant_fuzz_script";
        std::filesystem::create_directories(folder / "GRP");
        std::filesystem::current_path(folder);
        // A small page keeps each run quick: text past its edge is clipped, as past a large one's.
        const std::vector<uint32_t> clear(64 * 64, 0), small(16, 0xFF336699u);
        plat::writePngFile("GRP/TEX_clear_512.mvg", clear.data(), 64, 64, true);
        plat::writePngFile("GRP/p.png", small.data(), 4, 4, true);
        device.initialize();
    }
    plat::HeadlessPlatform platform;
    GraphicsDevice device{platform, 64, 48, true};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Stage stage;
    if (size == 0) return 0;
    const int clickEvery = data[0] % 8 + 1;
    std::span<const uint8_t> bytes(data + 1, size - 1);

    FuzzPlayer player;
    player.graphics = &stage.device;
    player.open();
    readScriptCommands(bytes, player.commands);
    player.commandIndex = 0;
    player.state = ScriptPlayer::Ready;
    player.originX = -470;  // the text area and click mark inside the small back buffer
    player.originY = -70;

    for (int frame = 0; frame < 2500; ++frame) {
        const bool ended = player.update(frame % clickEvery == 0);
        // Drawing is the renderer's time, not the player's: now and then is enough.
        if (frame % 16 != 0 && !ended) continue;
        stage.device.beginScene();
        stage.device.beginSprite();
        player.draw();
        stage.device.endSprite();
        stage.device.endScene();
        if (ended) break;
    }
    return 0;
}
