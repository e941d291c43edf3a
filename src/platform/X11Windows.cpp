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

bool x11WindowWithTitleExists(const std::string &title)
{
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display)
        return false;
    xdo_t *xdo = xdo_new(nullptr);
    if (!xdo)
        return false;
    const std::string pattern = exactPattern(title);
    xdo_search_t search{};
    search.winname = pattern.c_str();
    search.searchmask = SEARCH_NAME;
    search.max_depth = -1;
    search.require = xdo_search_t::SEARCH_ALL;
    Window *found = nullptr;
    unsigned int count = 0;
    xdo_search_windows(xdo, &search, &found, &count);
    bool exists = false;
    for (unsigned int i = 0; i < count && !exists; ++i)
        exists = hasTitle(xdo, found[i], title);
    if (found)
        std::free(found);
    xdo_free(xdo);
    return exists;
}
