// The game library's part of the type registry (engine/core/TypeRegistry.h): the game's
// components and data assets, and those of the extension library it carries. Called once at
// start, before content is loaded.
#pragma once

void RegisterGameTypes();
