/*
 * Runs a briefing script as a per-frame state machine. update advances Typing, Fading or
 * WaitingForClick, and whenever the state is Ready it runs nextCommand, which sets the next state
 * and moves commandIndex on. open comes before loadScript, which leaves the player Ready at
 * command 0. Text is typeset into textTexture one two-byte character per step, and pictures rotate
 * through previousPicture so draw can fade the new one over the old.
 */
#include "screens/script_player.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "app/graphics_device.h"
#include "app/sprite_sheet.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "state/data_file_limits.h"

namespace {
constexpr const char* kTextTexturePath = "GRP\\TEX_clear_512.mvg";
constexpr const char* kClickIconPath = "GRP\\ClickBottan.mvg";
}  // namespace

ScriptPlayer::ScriptPlayer() = default;

ScriptPlayer::~ScriptPlayer() = default;

// An existing sheet is reloaded in place; a new one is created on graphics only when none exists.
void ScriptPlayer::loadInto(std::unique_ptr<SpriteSheet>& sheet, std::string_view path, int usage, int pool) {
    if (sheet)
        sheet->reloadImage(path, usage, pool);
    else
        sheet = std::make_unique<SpriteSheet>(graphics, path, usage, pool);
}

void ScriptPlayer::loadBlankTextTexture() { loadInto(textTexture, kTextTexturePath, kUsageRenderTarget, kPoolDefault); }

void ScriptPlayer::open() {
    loadBlankTextTexture();
    // -1 marks no script: nextCommand would report an end at once, but the Idle state keeps update
    // from calling it.
    commandIndex = -1;
    state = Idle;
    std::memset(commands, 0, sizeof commands);
    lineCount = 0;
    typingCountdown = typingDelay;
    currentPicture.reset();
    previousPicture.reset();
    loadInto(clickIcon, kClickIconPath, kUsageNone, kPoolManaged);
}

bool ScriptPlayer::loadScript(int number) {
    const auto bytes = plat::readWholeFile(scriptFileName(number), kRecordFileLimit);
    if (!bytes) {
        state = Idle;
        return false;
    }
    readScriptCommands(*bytes, commands);
    commandIndex = 0;
    state = Ready;
    return true;
}

void ScriptPlayer::onDeviceLost() {
    if (textTexture) textTexture->releaseTexture();
}

void ScriptPlayer::onDeviceReset() {
    if (textTexture) loadBlankTextTexture();
}

bool ScriptPlayer::update(bool click) {
    switch (state) {
    case WaitingForClick:
        if (click) state = Ready;
        break;
    case Typing:
        if (click) {
            // A click typesets the rest of the line in one frame; the loop ends because each step
            // moves two bytes on.
            while (!typesetStep()) {
            }
            state = Ready;
        } else if (--typingCountdown <= 0) {
            typingCountdown = typingDelay;
            if (typesetStep()) state = Ready;
        }
        break;
    case Fading:
        // A fade takes 20 frames, 0, 5, … 100, and becomes Ready once past 99; a click jumps it to
        // 100.
        fade += 5;
        if (click) fade = 100;
        if (fade > 99) state = Ready;
        break;
    default:
        break;
    }
    // Commands that leave the state Ready, such as clear and unknown codes, let the next frame run
    // the next command, so only one runs per frame.
    if (state == Ready && nextCommand()) {
        state = Idle;
        return true;
    }
    return false;
}

bool ScriptPlayer::nextCommand() {
    if (commandIndex < 0) return true;
    // Running past the 100th command ends the script; a short file's zeroed tail is command 0,
    // skipped one per frame until this point.
    if (commandIndex >= kScriptCommandCount) {
        state = Idle;
        return true;
    }
    const ScriptCommand& c = commands[commandIndex];
    // The argument need not hold its zero: it ends at the field's end then.
    const std::string_view argument = plat::fieldText(c.argument, sizeof c.argument);
    switch (static_cast<uint32_t>(c.command)) {
    case kTextLine:
        state = Typing;
        setTextLine(argument);
        break;
    case kPicture:
        state = Fading;
        setPicture(argument);
        break;
    case kWaitForClick:
        state = WaitingForClick;
        break;
    case kClearText:
        // The state stays ready, so the next command starts in the next frame.
        loadBlankTextTexture();
        lineCount = 0;
        break;
    case kEnd:
        // kEnd does not advance commandIndex, so a further nextCommand call reports the end again.
        lineCount = 0;
        state = Idle;
        return true;
    default:
        break;
    }
    ++commandIndex;
    return false;
}

void ScriptPlayer::setTextLine(std::string_view text) {
    std::memset(currentLine, 0, sizeof currentLine);
    // The line is cut to 32 bytes and zero padded, so fieldText later finds its end.
    if (!text.empty()) std::memcpy(currentLine, text.data(), std::min(text.size(), sizeof currentLine));
    characterPosition = 0;
    typingCountdown = typingDelay;
}

void ScriptPlayer::setPicture(std::string_view path) {
    // After the swap previousPicture holds what was shown, and the sheet from two pictures back is
    // reloaded with the new path.
    std::swap(currentPicture, previousPicture);
    // A script names pictures of the game's own folder only; anything else shows nothing.
    loadInto(currentPicture, plat::isConfinedGamePath(path) ? path : std::string_view{}, kUsageNone, kPoolManaged);
    // fade 0 makes the new picture invisible over the old one until update raises it.
    fade = 0;
}

bool ScriptPlayer::typesetStep() {
    const std::string_view line = plat::fieldText(currentLine, sizeof currentLine);
    const auto position = static_cast<size_t>(characterPosition);
    // Without its texture (lost with the device) the character is skipped rather than drawn
    // onto the back buffer.
    if (graphics && textTexture && textTexture->texture() && position < line.size()) {
        graphics->beginScene();
        graphics->setFrameRenderStates();
        graphics->setRenderTarget(textTexture->texture());
        // Each step draws two bytes at x = position * 14 and y = lineCount * lineHeight, so the
        // third character of the first line, at position 4, goes to (56, 0).
        graphics->drawText(characterPosition * kCharacterStep, lineCount * lineHeight, line.substr(position, 2), 0, 24, 255,
                           255, 255);
        graphics->endScene();
        graphics->setRenderTarget(nullptr);
    }
    characterPosition += 2;
    // A 6-byte line finishes on its third step, when the position reaches 6; an empty line
    // finishes at once. Either way lineCount moves on.
    if (static_cast<size_t>(characterPosition) < line.size()) return false;
    ++lineCount;
    return true;
}

void ScriptPlayer::draw() {
    const int ox = originX, oy = originY;
    if (previousPicture) previousPicture->drawSprite(ox + pictureX, oy + pictureY, 0, 0, 416, 512);
    if (currentPicture) currentPicture->drawSpriteAlpha(ox + pictureX, oy + pictureY, 0, 0, 416, 512, fade);
    if (textTexture) textTexture->drawSprite(ox + textX, oy + textY, 0, 0, 512, 512);
    // The icon sits one character past the end of the last typed line, row lineCount - 1.
    if (state == WaitingForClick && clickIcon)
        clickIcon->drawSprite(ox + textX + characterPosition * kCharacterStep + kCharacterStep,
                              oy + textY + (lineCount - 1) * lineHeight, 0, 0, 25, 25);
}
