#pragma once
// SIGINT and SIGTERM (a terminal's Ctrl+C, a logout) as a request to quit: the handler only sets
// a flag, which the game loop reads between passes, so the game ends by its own path.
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

// Whether SIGINT or SIGTERM arrived while the handlers are installed.
bool quitSignalled();

}  // namespace plat
