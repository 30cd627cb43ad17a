#include "game/animals/AnimalBehaviour.h"

namespace wh {

void AnimalBehaviour::describe(std::vector<std::string>& lines) const {
    lines.push_back("thisIsAccopied: " + std::to_string(thisIsAccopied));
    lines.push_back("DetectDistance: " + std::to_string(DetectDistance));
    lines.push_back("Health: " + std::to_string(Health));
}

}  // namespace wh
