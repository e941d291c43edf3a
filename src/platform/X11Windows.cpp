#include "X11Windows.h"

#include <cstdlib>
#include <cstring>
#include <regex>

extern "C" {
#include <X11/Xlib.h>
#include <xdo.h>
}

namespace {
std::string exactPattern(const std::string &title)
{
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return "^" + std::regex_replace(title, special, R"(\$&)") + "$";
}

// xdo matches names as patterns and ignores case; the title must be equal.
bool hasTitle(const xdo_t *xdo, Window window, const std::string &title)
{
    unsigned char *name = nullptr;
    int length = 0;
    int type = 0;
    xdo_get_window_name(xdo, window, &name, &length, &type);
    if (!name)
        return false;
    const bool equal = length >= 0 && size_t(length) == title.size()
                       && std::memcmp(name, title.data(), title.size()) == 0;
    XFree(name);
    return equal;
}
} // namespace

namespace {
// A connection to the X display for the length of one call.
struct Xdo
{
    xdo_t *xdo = nullptr;
    Xdo()
    {
        const char *display = std::getenv("DISPLAY");
        if (display && *display)
            xdo = xdo_new(nullptr);
    }
    ~Xdo()
    {
        if (xdo)
            xdo_free(xdo);
    }
    Xdo(const Xdo &) = delete;
    Xdo &operator=(const Xdo &) = delete;
};

bool hasFocus(const xdo_t *xdo, Window window)
{
    Window focused = 0;
    if (xdo_get_focused_window_sane(xdo, &focused) != XDO_SUCCESS)
        return false;
    return focused == window;
}
} // namespace

bool x11WindowWithTitleExists(const std::string &title)
{
    return x11FindWindow(title) != 0;
}

unsigned long x11FindWindow(const std::string &title)
{
    Xdo x;
    xdo_t *xdo = x.xdo;
    if (!xdo)
        return 0;
    const std::string pattern = exactPattern(title);
    xdo_search_t search{};
    search.winname = pattern.c_str();
    search.searchmask = SEARCH_NAME;
    search.max_depth = -1;
    search.require = xdo_search_t::SEARCH_ALL;
    Window *found = nullptr;
    unsigned int count = 0;
    xdo_search_windows(xdo, &search, &found, &count);
    Window match = 0;
    for (unsigned int i = 0; i < count && !match; ++i) {
        if (hasTitle(xdo, found[i], title))
            match = found[i];
    }
    if (found)
        std::free(found);
    return match;
}

bool x11Activate(unsigned long window)
{
    Xdo x;
    if (!x.xdo || !window)
        return false;
    // Through the window manager where there is one, else straight to the window.
    if (xdo_activate_window(x.xdo, window) == XDO_SUCCESS)
        xdo_wait_for_window_active(x.xdo, window, 1);
    if (!hasFocus(x.xdo, window)) {
        xdo_focus_window(x.xdo, window);
        xdo_wait_for_window_focus(x.xdo, window, 1);
    }
    return hasFocus(x.xdo, window);
}

bool x11SendKeys(unsigned long window, const std::vector<std::string> &keys)
{
    Xdo x;
    if (!x.xdo || !window)
        return false;
    for (const std::string &key : keys) {
        // Keys go only to the window meant for them.
        if (!hasFocus(x.xdo, window))
            return false;
        xdo_send_keysequence_window(x.xdo, CURRENTWINDOW, key.c_str(), 12000);
    }
    return true;
}
