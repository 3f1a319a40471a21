/*
 * Runs three stages in turn; a status of zero or more ends the program there.
 */
#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/LevelTools.h"

int main(int argc, char** argv) {
    qh::AppOptions options;
    if (int status = qh::ParseCommandLine(argc, argv, options); status >= 0) return status;
    if (int status = qh::RunLevelTools(options); status >= 0) return status;
    return qh::RunGame(options);
}
