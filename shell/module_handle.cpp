#include "shell.h"

HINSTANCE__* moduleHandle = nullptr;
