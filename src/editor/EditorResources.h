#pragma once
// The resources of the editor window and its status box: the "PenCursor"
// cursor and the dialog template "HelpBox".
inline constexpr const char* PenCursorResource = "PenCursor";
inline constexpr const char* StatusBoxResource = "HelpBox";
inline constexpr const char* StatusBoxCaption = "MDI Hangul Editor";

// Registers what is missing of them (again after resources were cleared).
void RegisterEditorResources();
