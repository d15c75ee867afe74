#include "framework/extras/Extensions/StackRandomizer.h"

#include "engine/base/Random.h"

#include <algorithm>
#include <stdexcept>

StackRandomizer::StackRandomizer(int count, int stackSize) : StackRandomizer(0, count, stackSize) {}

StackRandomizer::StackRandomizer(int startValue, int count, int stackSize) {
    if (count < 1)
        throw std::invalid_argument("StackRandomizer: count must be at least 1");
    this->stackSize = stackSize < count ? stackSize : count - 1;
    objects.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        objects.push_back(startValue + i);
}

int StackRandomizer::GetRandomIndex() {
    copyArray.clear();
    for (int value : objects)
        if (std::find(stack.begin(), stack.end(), value) == stack.end())
            copyArray.push_back(value);
    int pick = copyArray[static_cast<size_t>(Orvo::Random::Range(0, static_cast<int>(copyArray.size())))];
    stack.push_back(pick);
    if (static_cast<int>(stack.size()) > stackSize)
        stack.erase(stack.begin());
    return pick;
}
