#pragma once
// Player animals as templates, built from primitives: a few wild animals walked with
// the animal controls (AnimalController: the "Vertical" stick walks them forward or
// back, they do not turn) and the walkable dinosaur (DragonController: it turns with
// "Horizontal"). Every template carries a PlayerScript(Animal), the tag kAnimalTag, a
// CharacterController that fits every truck's bed, and its own follow camera
// ("AnimalCamera", drawn under the vehicle camera, switched with AnimalCamera).
#include <string>

#include "platform/engine.h"

namespace wh::content::animals {

/// The player animals the content offers.
enum class PlayerAnimal : int { Buffalo = 0, Gazelle = 1, Zebra = 2, Rhino = 3, Dino = 4 };

/// Display name of kind ("Buffalo", ..., "Dino").
const char* AnimalName(PlayerAnimal kind);

/// The template of kind. Build it once per scene.
GameObject& BuildAnimalTemplate(PlayerAnimal kind);

}  // namespace wh::content::animals
