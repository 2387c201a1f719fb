#pragma once
// The ids of the resources that the build puts into every Windows program
// (cmake/windows_resources.cmake): read by the resource compiler and by C++
// alike, so plain macros only.

/// The program's icon group, drawn from data/cubegen.svg at 16 to 256 pixels:
/// the lowest id, so the one the shell shows for the program file. A window
/// loads it with LoadImageW(GetModuleHandleW(nullptr),
/// MAKEINTRESOURCEW(CUBEGEN_ICON), IMAGE_ICON, width, height, 0).
#define CUBEGEN_ICON 1
