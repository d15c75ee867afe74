#pragma once

#include <vector>

// Picks integers at random, never one of its last `stackSize` picks. Draws from the engine's random source.
class StackRandomizer {
public:
    // Values 0 .. count - 1.
    StackRandomizer(int count, int stackSize);
    // Values startValue .. startValue + count - 1.
    // Both keep stackSize below count so that one value is always free; count must be at least 1
    // (std::invalid_argument otherwise).
    StackRandomizer(int startValue, int count, int stackSize);

    int GetRandomIndex();

private:
    int stackSize;
    std::vector<int> objects;
    std::vector<int> stack;     // recent picks, oldest first
    std::vector<int> copyArray; // the current candidates, reused by every pick
};
