// `chenglan-cli reading ... --png FILE`: a pane's reading drawn as the window's pane draws it,
// offscreen, as a PNG at twice the pixel ratio. Built only where the window is (it draws through
// the window's pane); the core-only build's command line says that it lacks it.
#pragma once

#include <string>

#include "engine/ReadingDisplay.h"

namespace chenglan::cli {

// Writes `pane` as a PNG to `path`; false with the reason (UTF-8) in `error`.
bool WriteReadingPng(const PaneText& pane, const std::string& path, std::string& error);

}  // namespace chenglan::cli
