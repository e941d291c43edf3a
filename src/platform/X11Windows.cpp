#include "X11Windows.h"

#include <cstdlib>
#include <regex>

extern "C" {
#include <xdo.h>
}

namespace {
std::string exactPattern(const std::string &title)
{
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return "^" + std::regex_replace(title, special, R"(\$&)") + "$";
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
    if (found)
        std::free(found);
    xdo_free(xdo);
    return count > 0;
}
