/*
 * Reports a gun's settings and its current ammo as two lines of text, without changing the gun.
 */
#include <sstream>
#include <string>

#include "platform/rifle_kit.h"

namespace wh {

void Gun::describe(std::vector<std::string>& lines) const {
    std::ostringstream o;
    o << "gunName: " << gunName << ", Damage: " << Damage << ", HitForce: " << HitForce
      << ", fireInterval: " << fireInterval;
    lines.push_back(o.str());
    // Empties the stream's text; otherwise the second line would repeat the first in front of it.
    o.str("");
    o << "ammo: " << ammo << " / " << magazineSize << ", reloadSeconds: " << reloadSeconds
      << ", zoom steps: " << zoomFieldOfViews.size()
      << ", animated: " << (animated ? "true" : "false")
      << ", isPistol: " << (isPistol ? "true" : "false");
    lines.push_back(o.str());
}

}  // namespace wh
