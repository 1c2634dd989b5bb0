// Prints the sizes the page is laid out by, from the game's own constants, for scripts/build-web
// to write into index.html and loader.js: the logical window's width and height, then the width
// of the canvas the pictures are drawn for. Built and run on the build machine, not in the page.
#include "game/app/GameApp.h"
#include "game/display/DesignCanvas.h"

#include <cstdio>

int main() {
    std::printf("%d %d %d\n", static_cast<int>(GameApp::kDesignResolution.width),
                static_cast<int>(GameApp::kDesignResolution.height), static_cast<int>(DesignCanvas::kWidth));
    return 0;
}
