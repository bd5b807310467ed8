#pragma once
#include <string>

// One wave of a spawner's table: `count` attackers, one every 1 / `rate` seconds.
struct Wave {
    std::string name;  // only for the log
    int count = 0;
    float rate = 1;    // spawns per second, above 0
};
