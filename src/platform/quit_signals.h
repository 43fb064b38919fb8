#pragma once
// SIGINT, SIGTERM and SIGHUP (a terminal's Ctrl+C, a logout, a closed terminal) as a request to
// quit: the handler only sets a flag, which the game loop reads between passes, so the game ends
// by its own path. SIGXFSZ is ignored meanwhile, so that a write past the file-size limit fails
// (EFBIG) and is reported as a want of room instead of ending the game.
namespace plat {

class QuitSignals {
public:
    // Installs the handlers and clears the flag; at destruction the handlers in force before
    // come back and the flag is cleared again.
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;
};

// Whether one of the quit signals arrived while the handlers are installed.
bool quitSignalled();

}  // namespace plat
