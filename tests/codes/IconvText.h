#pragma once
// The C library's converter on a whole text, the reference the code tests
// compare with.
#include <iconv.h>
#include <string>

namespace reference {

// `text` from code `from` to code `to` (iconv names); empty when iconv
// refuses any of it.
inline std::string Iconv(const std::string& text, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return {};
    }
    std::string out(text.size() * 4 + 16, '\0');
    char* ip = const_cast<char*>(text.data());
    char* op = out.data();
    std::size_t il = text.size();
    std::size_t ol = out.size();
    const bool ok = iconv(cd, &ip, &il, &op, &ol) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    out.resize(ok ? out.size() - ol : 0);
    return out;
}

} // namespace reference
