#pragma once
// Registers the program's resources with the platform: the tool bar
// pictures, the icon "HanIcon", the cursor "PenCursor", the about box
// template "AboutBox", the start-up menu "HanMenu" and the accelerator
// table "MFileAcc". Safe to call more than once.
void RegisterProgramResources();
