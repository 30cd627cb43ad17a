#pragma once
#include <unordered_map>

#include "platform/engine/ref.h"

namespace wh {

/// While alive, Refs copied on this thread are re-pointed through map (tree copies).
class RemapScope {
public:
    explicit RemapScope(const std::unordered_map<HandleId, HandleId>& map);
    ~RemapScope();
    RemapScope(const RemapScope&) = delete;
    RemapScope& operator=(const RemapScope&) = delete;

private:
    const std::unordered_map<HandleId, HandleId>* previous_;
};

}  // namespace wh
