#pragma once
// The worlds: the enum, the count and the progress counter's arithmetic live
// with the world table.
#include "content/WorldTable.h"
