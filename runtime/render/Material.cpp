/*
 * Stores a material's named colours, floats, vectors and texture offsets in a Data block held by
 * shared pointer. A material may have no data: getters then return fixed fallbacks, while setters
 * go through usable(), which logs a warning and drops the write. clone() makes a separate block,
 * so edits to the clone leave the source alone.
 */
#include "platform/log.h"
#include "platform/render.h"

namespace wh {
namespace {
// name() and properties() return references, so their empty results must be objects that outlive
// the call.
const std::string kNoName;
const Material::Properties kNoProperties;

template <class Map, class V>
V lookup(const Map& map, std::string_view key, V fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}
}  // namespace

// Clamps t to 0..1, so the result never overshoots: red from 0.2 to 0.6 at t 0.25 gives 0.3, and t
// 1.5 gives the end colour.
Color Color::lerp(Color from, Color to, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

Material::Material(std::string name, Color color) : data_(std::make_shared<Data>()) {
    data_->name = std::move(name);
    data_->props.colors["_Color"] = color;
}

const std::string& Material::name() const {
    return data_ ? data_->name : kNoName;
}

Material Material::clone() const {
    Material copy;
    if (!data_) return copy;
    copy.data_ = std::make_shared<Data>(*data_);
    // The suffix is added on each call, so cloning a clone of Rock yields "Rock (Instance)
    // (Instance)".
    copy.data_->name = data_->name + " (Instance)";
    return copy;
}

bool Material::usable(std::string_view what) const {
    if (data_) return true;
    Log::warning(std::string("Material.") + std::string(what) + " on no material; ignored.");
    return false;
}

Color Material::getColor(std::string_view property) const {
    return data_ ? lookup(data_->props.colors, property, Color::white()) : Color::white();
}

// Replaces any earlier value under that name. The key is copied into a string, so the caller's
// view need not outlive the call.
void Material::setColor(std::string_view property, Color c) {
    if (usable("setColor")) data_->props.colors.insert_or_assign(std::string(property), c);
}

float Material::getFloat(std::string_view property) const {
    return data_ ? lookup(data_->props.floats, property, 0.0f) : 0.0f;
}

void Material::setFloat(std::string_view property, float value) {
    if (usable("setFloat")) data_->props.floats.insert_or_assign(std::string(property), value);
}

Vec4 Material::getVector(std::string_view property) const {
    return data_ ? lookup(data_->props.vectors, property, Vec4(0)) : Vec4(0);
}

void Material::setVector(std::string_view property, Vec4 value) {
    if (usable("setVector")) data_->props.vectors.insert_or_assign(std::string(property), value);
}

Vec2 Material::getTextureOffset(std::string_view texture) const {
    return data_ ? lookup(data_->props.textureOffsets, texture, Vec2(0)) : Vec2(0);
}

void Material::setTextureOffset(std::string_view texture, Vec2 offset) {
    if (usable("setTextureOffset"))
        data_->props.textureOffsets.insert_or_assign(std::string(texture), offset);
}

// Tells an unset property from one set to its fallback, which the getters cannot. One name may
// exist in several maps at once; a hit in one is enough.
bool Material::hasProperty(std::string_view property) const {
    if (!data_) return false;
    const Properties& p = data_->props;
    return p.colors.contains(property) || p.floats.contains(property) ||
           p.vectors.contains(property) || p.textureOffsets.contains(property);
}

// With data present this refers to the live maps, so later setter calls show through it.
const Material::Properties& Material::properties() const {
    return data_ ? data_->props : kNoProperties;
}

}  // namespace wh
