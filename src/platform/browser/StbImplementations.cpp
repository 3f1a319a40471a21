#ifdef __EMSCRIPTEN__
// Debian's libstb.so carries the stb implementations on the desktop; the page compiles its own.
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_rect_pack.h>
#include <stb_truetype.h>
#include <stb_image_write.h>
#endif
