#include "engine.h"

void PluginState::processBlock(float** /*inputs*/, float** /*outputs*/, std::int32_t /*frames*/) {}
