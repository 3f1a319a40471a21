/*
 * Gives the ad enums fixed text names through one ToString overload per type. The switches have no
 * default case, so a compiler that warns about unhandled enumerators can point out a new value
 * that lacks a name. A value outside the enum falls past the switch and yields "?", so the result
 * is never null. The strings are literals, and callers need not copy or free them.
 */
#include "platform/ads/AdTypes.h"

namespace qh {

const char* ToString(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopLeft:
            return "top_left";
        case BannerPosition::TopCenter:
            return "top_center";
        case BannerPosition::TopRight:
            return "top_right";
        case BannerPosition::Center:
            return "center";
        case BannerPosition::BottomLeft:
            return "bottom_left";
        case BannerPosition::BottomCenter:
            return "bottom_center";
        case BannerPosition::BottomRight:
            return "bottom_right";
    }
    return "?";
}

const char* ToString(PrimaryInitError error) {
    switch (error) {
        case PrimaryInitError::Internal:
            // The text differs from the enumerator's name: Internal becomes "InternalError", here
            // and in the load and show overloads.
            return "InternalError";
        case PrimaryInitError::InvalidArgument:
            return "InvalidArgument";
    }
    return "?";
}

const char* ToString(PrimaryLoadError error) {
    switch (error) {
        case PrimaryLoadError::NotInitialized:
            return "NotInitialized";
        case PrimaryLoadError::NoFill:
            return "NoFill";
        case PrimaryLoadError::Internal:
            return "InternalError";
    }
    return "?";
}

const char* ToString(PrimaryShowError error) {
    switch (error) {
        case PrimaryShowError::NotReady:
            return "NotReady";
        case PrimaryShowError::AlreadyShowing:
            return "AlreadyShowing";
        case PrimaryShowError::Internal:
            return "InternalError";
    }
    return "?";
}

}  // namespace qh
