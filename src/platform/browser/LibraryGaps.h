#pragma once
// Pieces the browser toolchain's C++ library lacks; included in every file of the browser build.
#ifdef __EMSCRIPTEN__
#ifdef __cplusplus
#include <bit>
#include <charconv>
#include <type_traits>
#include <version>

namespace std {
#ifndef __cpp_lib_bit_cast
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

// The shortest text that reads back to the same float, as the standard's plain form writes it.
to_chars_result to_chars(char* first, char* last, float value);
// A decimal in the standard's general form (no leading blanks, no '+').
from_chars_result from_chars(const char* first, const char* last, double& value);
}  // namespace std
#endif
#endif
