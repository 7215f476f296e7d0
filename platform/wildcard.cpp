#include "platform/wildcard.h"

namespace hxr {

char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    }
    return true;
}

namespace {

// Plain glob match. Only the last "*" seen needs to be revisited on a mismatch, which keeps the
// match linear in practice and never recursive (patterns come from the wire).
bool GlobMatch(std::string_view p, std::string_view n) {
    size_t pi = 0, ni = 0;
    size_t star = std::string_view::npos, resume = 0;
    while (ni < n.size()) {
        if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            resume = ni;
        } else if (pi < p.size() && (p[pi] == '?' || FoldAscii(p[pi]) == FoldAscii(n[ni]))) {
            ++pi;
            ++ni;
        } else if (star != std::string_view::npos) {
            pi = star + 1;
            ni = ++resume;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name) {
    if (GlobMatch(pattern, name)) return true;
    if (pattern.size() >= 2 && pattern.ends_with(".*")) {
        return GlobMatch(pattern.substr(0, pattern.size() - 2), name);
    }
    if (pattern.size() >= 2 && pattern.back() == '.' && name.find('.') == std::string_view::npos) {
        return GlobMatch(pattern.substr(0, pattern.size() - 1), name);
    }
    return false;
}

}  // namespace hxr
