/*
 * Answers modal requests without waiting for a user; a null text or caption is replaced before
 * printing, because %s must not be given a null pointer.
 */
#include "StderrModalService.h"

#include <cstdio>

int StderrModalService::MessageBox(HWND, const char* text, const char* caption, UINT) {
    std::fprintf(stderr, "%s: %s: %s\n", program_.c_str(), text != nullptr ? text : "",
                 caption != nullptr ? caption : "Error");
    return IDOK;
}

void StderrModalService::MessageBeep(UINT) {}

int StderrModalService::RunDialog(TDialog&) {
    return IDCANCEL;
}

int StderrModalService::FileDialog(HWND, int, std::string&) {
    return IDCANCEL;
}
