#pragma once
// SIGINT, SIGTERM and SIGHUP (a terminal's Ctrl+C, a logout, a closed terminal) as a request to
// quit: the handler sets a flag, which the game loop reads between passes, so the game ends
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

// While one lives, a process forked from this one is a helper that ends with the game: SDL
// shows its message box in a forked child and waits for it, which no flag can cut short. The
// helper takes the quit signals' default action (so Ctrl+C on the terminal ends it too), dies
// when this process dies, even by SIGKILL, and is killed when a quit signal arrives here, or
// has arrived, so the waiting call returns and the game ends by its own path.
class HelperProcessScope {
public:
    HelperProcessScope();
    ~HelperProcessScope();
    HelperProcessScope(const HelperProcessScope&) = delete;
    HelperProcessScope& operator=(const HelperProcessScope&) = delete;
};

// Whether a helper process can be forked now (a pipe made and a child forked that ends at once):
// not under a process or file limit that is already reached.
bool helperCanStart();

}  // namespace plat
