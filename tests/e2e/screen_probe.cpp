// Reads the X screen, or the part of it given as "x y width height", and
// prints the rectangle that holds every pixel that is not black, as
// "x y width height" relative to the part read (or "none" when all is black),
// followed by the size of the part read. The end-to-end scripts use it to see
// that the game's first picture fills its window, and where the picture sits
// on a full screen with black bars around it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "screen_probe: cannot open the display\n");
        return 2;
    }
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    int originX = 0, originY = 0;
    int width = DisplayWidth(display, screen);
    int height = DisplayHeight(display, screen);
    if (argc == 5) {
        originX = std::atoi(argv[1]);
        originY = std::atoi(argv[2]);
        width = std::atoi(argv[3]);
        height = std::atoi(argv[4]);
    }
    if (width <= 0 || height <= 0 || originX < 0 || originY < 0 || originX + width > DisplayWidth(display, screen) ||
        originY + height > DisplayHeight(display, screen)) {
        std::fprintf(stderr, "screen_probe: the part to read is not on the screen\n");
        XCloseDisplay(display);
        return 2;
    }
    XImage* image = XGetImage(display, root, originX, originY, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "screen_probe: cannot read the screen\n");
        XCloseDisplay(display);
        return 2;
    }
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (XGetPixel(image, x, y) == 0) continue;
            if (x < left) left = x;
            if (x > right) right = x;
            if (y < top) top = y;
            if (y > bottom) bottom = y;
        }
    }
    if (right < 0) {
        std::printf("none %d %d\n", width, height);
    } else {
        std::printf("%d %d %d %d %d %d\n", left, top, right - left + 1, bottom - top + 1, width, height);
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
