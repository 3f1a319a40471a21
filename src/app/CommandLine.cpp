/*
 * Describes the options to CLI11, which writes each value straight into the caller's AppOptions
 * while it parses argv. Checks on a single value hang on its option; what depends on two options,
 * and the defaults that come from the environment, follows once the parse has succeeded. The first
 * problem found prints one line on stderr and ends with status 2.
 */
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/AppOptions.h"
#include "flow/SceneNames.h"

namespace qh {
namespace {
// Set but empty ("--scene \"\"") would otherwise read as not given at all.
const CLI::Validator kNotEmpty(
    [](const std::string& value) { return value.empty() ? std::string("must not be empty") : std::string(); },
    "NOT EMPTY");

// The longest run --frames asks for: a year of frames at 60 a second fits well below it.
constexpr long kMaxFrames = 2'147'483'647;

// Tries the two variables in turn and falls back to a folder relative to the working directory. A
// variable that is set but empty counts as unset; otherwise an empty HOME would yield
// "/.local/share/quiet-halls" at the root. With XDG_DATA_HOME=/data the result is
// /data/quiet-halls, whatever HOME says.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/quiet-halls";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/quiet-halls";
    return "quiet-halls-data";
}

// Frame numbers: digits only, so that a wrong value is named as such (CLI11's own number
// check would print the whole range of a double).
const CLI::Validator kWholeNumber(
    [](std::string& text) -> std::string {
        // The empty test is needed because find_first_not_of also returns npos for an empty text.
        // Fifteen digits stay far below the signed 64-bit limit of about 9.2e18, so an endless row
        // of digits is refused here by its shape. "-1", "+5" and "1.5" fail on their first
        // non-digit.
        const bool digits =
            !text.empty() && text.size() <= 15 && text.find_first_not_of("0123456789") == std::string::npos;
        // CLI11 takes an empty result as accepted and any other text as the reason for refusal.
        return digits ? std::string() : "needs a whole number from 0, not '" + text + "'";
    },
    "WHOLE NUMBER");
}  // namespace

// Starting from a std::string makes each + that follows join text instead of adding pointers.
std::string SceneList() {
    return std::string(scenes::kSplash) + ", " + scenes::kMainMenu + ", " + scenes::kLoading + ", " + scenes::kExtras +
           ", 1.." + std::to_string(scenes::LEVEL_COUNT);
}

// The fields of o may already be filled when this returns 2, so the caller may go on with them
// only after -1. The order matters: parse, fill in defaults, then compare options with each other.
int ParseCommandLine(int argc, char** argv, AppOptions& o) {
    CLI::App app{"Quiet Halls — a first-person stealth escape game", "quiet-halls"};
    app.add_flag("--headless", o.run.headless, "No window and no audio device; fixed frame time");
    app.add_option("--data-dir", o.run.dataDir, "Where settings.json lives")->check(kNotEmpty);
    app.add_option("--navmesh-dir", o.run.navmeshDir,
                   "Keep built navmeshes here instead of DATA_DIR/navmesh, ignoring the baked ones")
        ->check(kNotEmpty);
    app.add_option("--config", o.run.configPath, "The configuration file (default: DATA_DIR/config.toml)")
        ->check(kNotEmpty);
    app.add_option("--scene", o.scene, "Start in this scene instead of the splash (" + SceneList() + ")")
        ->check(kNotEmpty);
    app.add_option("--level-file", o.levelFile, "Play this level file")->check(kNotEmpty);
    app.add_option("--seed", o.run.seed, "Seed of the random numbers");
    // A range check alone lets NaN through: every comparison with it is false.
    auto* dt = app.add_option("--frame-dt", o.run.frameDt, "Fixed unscaled frame time in seconds")
                   ->check(CLI::Range(0.0001f, 1.0f))
                   ->check(CLI::Validator(
                       [](const std::string& value) {
                           // Text that is no number at all reads as 0 here and passes; the range
                           // check is what refuses it. This check is for "nan" and "inf", which
                           // strtod does understand.
                           const double v = std::strtod(value.c_str(), nullptr);
                           return std::isfinite(v) ? std::string() : std::string("must be a finite number");
                       },
                       "FINITE"));
    // 3000000000 passes the digit check and is stopped by the range. 0 is allowed and ends the
    // loop before its first frame, while the -1 that means "run until quit" cannot be typed, as
    // the minus sign is refused.
    app.add_option("--frames", o.frames, "Quit after this many frames")
        ->check(kWholeNumber)
        ->check(CLI::Range(0L, kMaxFrames));
    app.add_option("--script", o.scriptPath, "JSON automation script")->check(CLI::ExistingFile);
    app.add_option("--state-out", o.stateOutPath, "Write the state as JSON at exit")->check(kNotEmpty);
    app.add_option("--log-out", o.logOutPath, "Also write the debug log to this file")->check(kNotEmpty);
    app.add_flag("--stats", o.stats, "Show the frame-time readout (F3 toggles it)");
    app.add_option("--stats-out", o.statsOutPath,
                   "Write the frame times' median, 99th percentile and worst as JSON at exit")
        ->check(kNotEmpty);
    // The option is kept so that --screenshot-frame can require it: a frame number without a file
    // to write is a parse error.
    auto* shot = app.add_option("--screenshot", o.run.screenshotPath, "Write a PNG of one frame");
    app.add_option("--screenshot-frame", o.run.screenshotFrame, "The frame --screenshot captures")
        ->needs(shot)
        ->check(kWholeNumber);
    app.add_option("--width", o.run.width, "Window or screenshot width")->check(CLI::Range(64, 8192));
    app.add_option("--height", o.run.height, "Window or screenshot height")->check(CLI::Range(64, 8192));
    app.add_flag("--autoplay", o.autoplay, "Let the bot play the level of --scene or --level-file");
    app.add_flag("--no-enemy", o.noEnemy, "Practice: levels are built without the enemy");
    app.add_option("--check-level", o.checkLevelPath,
                   "Check that this level file can be won, one line per check; exit 1 when one fails")
        ->check(kNotEmpty);
    app.add_option("--map-png", o.mapPngPath, "Write a top-down map of the floors of --level-file or --scene N")
        ->check(kNotEmpty);
    try {
        // CallForHelp derives from ParseError, so its handler has to come first; the other way
        // round --help would end as an error with status 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "quiet-halls: %s (--help lists the options)\n", e.what());
        return 2;
    }
    // Counts uses of the option instead of comparing values, so giving the default value
    // explicitly still fixes the frame time of a windowed run.
    o.frameDtGiven = dt->count() > 0;
    // The digit check lets no negative number through, so one found here means that no frame was
    // given; --screenshot alone then captures frame 1.
    if (!o.run.screenshotPath.empty() && o.run.screenshotFrame < 0) o.run.screenshotFrame = 1;
    if (o.run.dataDir.empty()) o.run.dataDir = DefaultDataDir();
    // From here on an empty string means that the option was absent, because kNotEmpty has refused
    // empty values.
    if (!o.scene.empty() && !o.levelFile.empty()) {
        std::fprintf(stderr, "quiet-halls: --scene and --level-file exclude each other\n");
        return 2;
    }
    if (o.autoplay && o.levelFile.empty() && o.scene.empty()) {
        std::fprintf(stderr, "quiet-halls: --autoplay needs --scene N or --level-file\n");
        return 2;
    }
    // This asks only that a source is named. "--scene MainMenu" passes here and is refused by
    // MapSource, which knows the level numbers.
    if (!o.mapPngPath.empty() && o.levelFile.empty() && o.scene.empty()) {
        std::fprintf(stderr, "quiet-halls: --map-png needs --level-file or --scene N\n");
        return 2;
    }
    return -1;
}

}  // namespace qh
