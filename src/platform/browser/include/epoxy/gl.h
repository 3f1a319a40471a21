#pragma once
// The renderer's GL header on the page: WebGL 2 is OpenGL ES 3.0, so no loader is needed.
#include <GLES3/gl3.h>
