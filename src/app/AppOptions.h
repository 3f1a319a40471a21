#pragma once
#include <string>

#include "platform/core/RunOptions.h"

namespace qh {

// Everything the command line sets.
struct AppOptions {
    RunOptions run;
    std::string scene;      // empty = the splash
    std::string levelFile;  // plays this level file instead of a scene
    long frames = -1;       // quit after this many frames; -1 = run until quit
    std::string scriptPath;
    std::string stateOutPath;
    std::string logOutPath;
    std::string statsOutPath;  // per-frame time summary at exit
    bool stats = false;        // the frame-time readout from the start (F3 toggles it)
    bool autoplay = false;
    bool noEnemy = false;  // practice: levels without the enemy
    std::string checkLevelPath;  // proves this level file winnable and exits
    std::string mapPngPath;      // draws the map of --level-file or --scene into this PNG and exits
    bool frameDtGiven = false;
};

// The scenes --scene takes, for the help and its errors: "Splash, MainMenu, ..., 1..15".
std::string SceneList();

// Parses argv. Returns -1 to go on, else the exit status (0 after --help, 2 on a bad
// argument, with the one-line reason already printed).
int ParseCommandLine(int argc, char** argv, AppOptions& out);

}  // namespace qh
