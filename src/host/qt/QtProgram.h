#pragma once
// The program's run on the desktop: the Qt application, the host at a zoom,
// and the desktop's logout, which asks the main window to close as its close
// button does (so no edit is lost without a question).
#include <functional>

namespace qthost {

// Screen pixels per surface pixel beyond the device pixel ratio that keeps
// 16-pixel glyphs readable: 2 on a dense screen Qt does not scale itself.
// Needs the Qt application.
int DefaultZoom();

// Makes the Qt application, installs a QtHost with the zoom (0: DefaultZoom)
// and returns what program returns.
int RunProgram(int argc, char** argv, int zoom, const std::function<int()>& program);

} // namespace qthost
