// What the system itself says for an error code, asked here directly and
// not through the platform layer, so tests can hold the layer to it.
#pragma once

#include <string>

std::u16string SystemTextOf(int code);
