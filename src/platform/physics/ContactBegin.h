#pragma once
#include <string>

namespace kv {

// Two bodies whose colliders started to overlap during a step; a and b are the
// bodies' user pointers, colliderA/colliderB the names of the colliders involved.
struct ContactBegin {
    void* a = nullptr;
    void* b = nullptr;
    std::string colliderA, colliderB;
};

}  // namespace kv
