#pragma once
#include <string>

namespace qh {

// Where a banner sits on the screen.
enum class BannerPosition { TopLeft, TopCenter, TopRight, Center, BottomLeft, BottomCenter, BottomRight };
const char* ToString(BannerPosition position);

// How a shown ad of the primary network ended.
enum class ShowCompletion { Completed, Skipped };

enum class PrimaryInitError { Internal, InvalidArgument };
enum class PrimaryLoadError { NotInitialized, NoFill, Internal };
enum class PrimaryShowError { NotReady, AlreadyShowing, Internal };
const char* ToString(PrimaryInitError error);
const char* ToString(PrimaryLoadError error);
const char* ToString(PrimaryShowError error);

// What the fallback network reports with its events.
struct FallbackErrorInfo {
    int code = 0;
    std::string message;
};
struct FallbackAdInfo {
    std::string adUnitId;
    std::string networkName;
};

struct AdColor {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

}  // namespace qh
