#include "app/AppOptions.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    qh::AppOptions options;
    if (int status = qh::ParseCommandLine(argc, argv, options); status >= 0) return status;
    return qh::RunGame(options);
}
