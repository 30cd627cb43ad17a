#pragma once
// The on-screen interface: overlay canvases of rectangles laid out against their
// parent, texts, images (with fill), buttons, sliders, scroll bars and scroll views,
// canvas groups, the current selection and pointer events.
//
// Screen space is pixels with the origin bottom-left. A root Canvas covers the
// screen; its world space is screen pixels, so a RectTransform's world corners are
// screen positions. Canvases draw in sortingOrder (higher on top); inside a canvas
// later siblings draw over earlier ones and children over their parent.
//
// Pointer presses go to the topmost active raycast target under the pointer; the
// event then goes up the hierarchy to the first object with a matching handler
// (PointerDownHandler, PointerClickHandler, DragHandler, ...). A click is a press and a
// release over the same click handler, and no drag started on another object.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"

namespace wh {

class Canvas;

/// An axis-aligned rectangle: x, y of the bottom-left corner, width, height.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// True when p lies inside or on the edge.
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= xMax() && p.y <= yMax(); }
    bool operator==(const Rect&) const = default;
};

/// Placement of an interface element against its parent's rectangle. Lives next to
/// the object's Transform and writes the Transform's local x and y; moving the
/// Transform directly (setPosition) is read back into anchoredPosition.
class RectTransform : public Component {
    WH_COMPONENT(RectTransform)
public:
    RectTransform() = default;

    /// Anchors as fractions (0..1) of the parent rectangle; equal anchors pin a point,
    /// different ones stretch the element with the parent.
    Vec2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vec2 v);
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vec2 v);
    /// The point (fractions of the own rectangle, 0.5 0.5 = centre) that is placed and
    /// that rotation and scale turn about.
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 v);
    /// Size in pixels beyond the anchored span (the full size when the anchors meet).
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 v);
    /// Pivot position relative to the anchor point, in parent pixels.
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 v);
    /// Sets anchors, pivot, size and position at once.
    void set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta, Vec2 anchoredPosition);
    /// Sets the width (axis 0) or height (axis 1) in pixels, keeping the anchors.
    void setSizeWithCurrentAnchors(int axis, float size);

    /// The element's rectangle in its own local space (the pivot at the origin).
    Rect rect() const;
    /// World corners: bottom-left, top-left, top-right, bottom-right (screen pixels
    /// for elements of an overlay canvas).
    std::array<Vec3, 4> worldCorners() const;
    /// The world corners as an axis-aligned screen rectangle.
    Rect screenRect() const;
    /// A world point in this element's local space (the space of rect()).
    Vec3 worldToLocal(Vec3 world) const;
    /// A local point (the space of rect()) in world space.
    Vec3 localToWorld(Vec3 local) const;
    /// A screen point in this element's local space; false when it cannot be mapped.
    bool screenPointToLocal(Vec2 screen, Vec2& local) const;
    /// True when a screen point lies inside the element's rectangle.
    bool containsScreenPoint(Vec2 screen) const;
    /// This element's rect corners expressed in other's local space
    /// (bottom-left, top-left, top-right, bottom-right).
    std::array<Vec3, 4> cornersIn(const RectTransform& other) const;

    /// The parent element's RectTransform, or nullptr.
    RectTransform* parentRect() const;
    /// Writes the layout into the Transform of this element and its ancestors.
    void syncLayout() const;

    void describe(std::vector<std::string>& lines) const override;

private:
    friend class UiService;
    Rect parentRectValue() const;
    Vec2 anchorReference(const Rect& parent) const;
    void syncSelf() const;
    Rect rectWithin(const Rect& parent, const Canvas* rootCanvas) const;
    void syncWithin(const Rect& parent, const Canvas* rootCanvas) const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 anchoredPosition_{0, 0};
    // The local x, y last written into the Transform; a different value means the
    // Transform was moved directly and anchoredPosition follows it.
    mutable Vec2 written_{0, 0};
    mutable bool hasWritten_ = false;
};

/// A root of interface elements drawn over the 3D view and sized to the screen.
/// With a reference resolution the canvas scales so that layouts made for that
/// resolution fit: match 0 follows the width, 1 the height, between blends them.
class Canvas : public Component {
    WH_COMPONENT(Canvas)
public:
    Canvas() = default;
    /// Draw order among root canvases; higher draws on top and gets the pointer first.
    int sortingOrder = 0;
    /// Layout resolution in pixels; 0 0 keeps one canvas unit per pixel (times scaleFactor).
    Vec2 referenceResolution{0, 0};
    /// 0 matches the width, 1 the height (with a reference resolution).
    float matchWidthOrHeight = 0;
    /// Pixels per canvas unit when there is no reference resolution.
    float scaleFactor = 1;
    /// With a reference resolution: true scales by the smaller of the width and height
    /// ratios, so the whole reference rectangle stays on any screen shape (the extra
    /// room goes to the sides or to the top and bottom), and matchWidthOrHeight is unused.
    bool fitInside = false;

    /// Pixels per canvas unit for the current screen size.
    float effectiveScale() const;
    /// True when no ancestor has a Canvas.
    bool isRootCanvas() const;
    void onEnable() override;
    void onDisable() override;
};

/// Fades and locks a subtree: alpha multiplies down the tree, and interactable and
/// blocksRaycasts are and-ed down the tree (until a group ignores its parents).
class CanvasGroup : public Component {
    WH_COMPONENT(CanvasGroup)
public:
    CanvasGroup() = default;
    /// Opacity 0..1 applied to every graphic below.
    float alpha = 1;
    /// False makes every button, slider and scroll bar below unresponsive.
    bool interactable = true;
    /// False lets the pointer pass through every graphic below.
    bool blocksRaycasts = true;
    /// True starts a fresh chain here.
    bool ignoreParentGroups = false;
};

/// Something drawn on a canvas: a coloured rectangle, picture or text.
class Graphic : public Component {
public:
    /// Colour (r, g, b, a, each 0..1).
    Vec4 color{1, 1, 1, 1};
    /// False lets the pointer pass through this graphic.
    bool raycastTarget = true;

    /// The RectTransform of this object, or nullptr (a graphic without one is not drawn).
    RectTransform* rectTransform() const;
    /// The nearest Canvas above (or on) this object, or nullptr.
    Canvas* canvas() const;
    /// color alpha (w) times the alpha of every CanvasGroup above.
    float effectiveAlpha() const;
    void onEnable() override;
    void onDisable() override;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// A text label. Letters are Unicode characters of the UTF-8 text.
class Text : public Graphic {
    WH_COMPONENT(Text)
public:
    Text() = default;
    explicit Text(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    /// Point size in canvas units (usual 14..60).
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    /// Letters drawn: the first visibleCharacters letters; -1 draws all (typing effect).
    int visibleCharacters = -1;
    /// Draws letter index (0-based) at alpha 0..1 times the colour's alpha; other letters
    /// keep theirs. Setting 1 returns the letter to normal.
    void setLetterAlpha(int index, float alpha);
    /// The extra alpha of letter index (1 when none was set).
    float letterAlpha(int index) const;
    /// Returns every letter to normal opacity.
    void clearLetterAlphas() { letterAlphas_.clear(); }
    /// Number of letters in text().
    int letterCount() const;
    /// The text as drawn: the first visibleCharacters letters.
    std::string visibleText() const;

    void describe(std::vector<std::string>& lines) const override;

private:
    std::string text_;
    std::vector<std::pair<int, float>> letterAlphas_;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

/// A built-in picture drawn as vector shapes over an image (no picture file needed),
/// in the image's iconColor, fitted to the shorter side of its rectangle.
enum class Icon {
    None,
    /// Two upright bars.
    Pause,
    /// A tall ribbed pedal.
    Gas,
    /// A wide, low pedal.
    Brake,
    /// A steering wheel: rim, hub and three spokes.
    SteeringWheel,
    /// Solid arrow heads pointing left, right and up (turn an Up arrow to point anywhere).
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    /// A camera body with its lens (switch the view).
    Camera,
    /// A horn's flared bell.
    Horn,
    /// A sight's ring with cross hairs (fire).
    Fire,
    /// A magnifying glass (zoom).
    Zoom,
    /// A pointed needle from the centre to the top edge (dials).
    Needle,
    /// A circle along the square's edge, a twentieth of its side wide (a round rim).
    Ring
};

/// A coloured rectangle or a named picture, optionally filled in part (bars, timers).
class Image : public Graphic {
    WH_COMPONENT(Image)
public:
    Image() = default;
    /// The picture's name ("ui/bar"); empty draws a plain rectangle of the colour.
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Which edge or corner the fill starts from (0 left/bottom, 1 right/top, ...).
    int fillOrigin = 0;
    /// Part drawn with type Filled, 0..1.
    float fillAmount() const { return fillAmount_; }
    /// Sets the filled part, clamped to 0..1.
    void setFillAmount(float amount);
    /// True draws the image as the ellipse inside its rectangle (a disc when square);
    /// radial fills then cut the disc like a pie.
    bool round = false;
    /// With type Filled: the colour drawn under the fill over the whole shape (the
    /// gauge's empty part); alpha 0 draws nothing there.
    Vec4 fillBacking{0, 0, 0, 0};
    /// The built-in picture drawn over the image (None: no picture).
    Icon icon = Icon::None;
    /// Colour of the icon, multiplied by the CanvasGroup alphas like the image's own.
    Vec4 iconColor{1, 1, 1, 1};
    void describe(std::vector<std::string>& lines) const override;

private:
    float fillAmount_ = 1;
};

/// Data of one pointer event.
struct PointerEvent {
    /// Pointer id: -1 the mouse, 0.. touch fingers.
    int pointerId = -1;
    /// Current position in screen pixels.
    Vec2 position{0, 0};
    /// Movement since the last event of this pointer, in screen pixels.
    Vec2 delta{0, 0};
    /// Where the press started.
    Vec2 pressPosition{0, 0};
    /// The object whose graphic was hit by the press (may be a child of the receiver).
    Ref<GameObject> pressHit;
    /// True once a drag began for this press.
    bool dragging = false;
};

/// Pointer hooks a component can implement (mix them into a Component subclass).
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    /// The pointer went down over this object or a child.
    virtual void onPointerDown(const PointerEvent& e) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    /// The pointer that went down here went up (wherever it is now).
    virtual void onPointerUp(const PointerEvent& e) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    /// Pressed and released over this object.
    virtual void onPointerClick(const PointerEvent& e) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    /// The pointer moved past the drag threshold after a press here.
    virtual void onBeginDrag(const PointerEvent&) {}
    /// Each move while dragging (delta in screen pixels).
    virtual void onDrag(const PointerEvent& e) = 0;
    /// The dragging pointer went up.
    virtual void onEndDrag(const PointerEvent&) {}
};

/// Pointer events bound to actions in scene data.
class PointerEvents : public Component,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerClickHandler,
                      public DragHandler {
    WH_COMPONENT(PointerEvents)
public:
    PointerEvents() = default;
    ActionList onDown, onUp, onClick, onBeginDragActions, onDragActions, onEndDragActions;
    void onPointerDown(const PointerEvent&) override { onDown.invoke(); }
    void onPointerUp(const PointerEvent&) override { onUp.invoke(); }
    void onPointerClick(const PointerEvent&) override { onClick.invoke(); }
    void onBeginDrag(const PointerEvent&) override { onBeginDragActions.invoke(); }
    void onDrag(const PointerEvent&) override { onDragActions.invoke(); }
    void onEndDrag(const PointerEvent&) override { onEndDragActions.invoke(); }
};

/// Like ActionList, for events that carry a float (a slider's new value): each entry
/// calls a void member taking a float with that value, or taking nothing.
class ValueActionList {
public:
    template <auto Method, class T>
    ValueActionList& add(const Ref<T>& target) {
        using Traits = detail::MemberTraits<decltype(Method)>;
        using C = typename Traits::Class;
        Entry e;
        e.target = target;
        e.thunk = [](void* p, float v) {
            C* self;
            if constexpr (std::is_same_v<T, GameObject>) {
                self = static_cast<C*>(p);
            } else {
                self = static_cast<C*>(static_cast<T*>(static_cast<Component*>(p)));
            }
            if constexpr (Traits::arity == 0) {
                (self->*Method)();
            } else {
                (self->*Method)(static_cast<typename Traits::Arg>(v));
            }
        };
        entries_.push_back(std::move(e));
        return *this;
    }
    template <auto Method, class T>
    ValueActionList& add(T& target) {
        return add<Method>(Ref<T>(target));
    }
    /// Calls every live entry with value.
    void invoke(float value) const;
    std::size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }

private:
    struct Entry {
        RefBase target;
        void (*thunk)(void*, float) = nullptr;
    };
    std::vector<Entry> entries_;
};

/// Base of the controls the pointer operates.
class Selectable : public Component {
public:
    /// The control's own switch; false ignores the pointer.
    bool interactable = true;
    /// The graphic that shows the control (usually the Image on the same object).
    Ref<Graphic> targetGraphic;
    /// interactable, active, and every CanvasGroup above interactable.
    bool isInteractable() const;
    /// True draws the control as the chosen one of its group (the mode or setting in
    /// force); it stays clickable.
    bool chosen = false;
};

/// A clickable control; its label is the text of its child Text.
class Button : public Selectable, public PointerClickHandler {
    WH_COMPONENT(Button)
public:
    Button() = default;
    /// What a click does (when interactable).
    ActionList onClick;
    /// The text of the first Text on this object or below ("" when none).
    std::string label() const;
    /// The Text that shows the label, or nullptr.
    Text* labelText() const;
    void onPointerClick(const PointerEvent& e) override;
    void describe(std::vector<std::string>& lines) const override;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value between min and max set by pressing or dragging along the control.
class Slider : public Selectable, public PointerDownHandler, public DragHandler {
    WH_COMPONENT(Slider)
public:
    Slider() = default;
    float minValue = 0;
    float maxValue = 1;
    /// True rounds the value to whole numbers.
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    /// Called with the new value when it changes.
    ValueActionList onValueChanged;
    /// The fill image whose fillAmount shows the value (optional).
    Ref<Image> fillImage;

    float value() const { return value_; }
    /// Sets the value (clamped, rounded when wholeNumbers) and notifies on change.
    void setValue(float v);
    /// Sets the value without notifying.
    void setValueWithoutNotify(float v);
    /// Value mapped to 0..1.
    float normalizedValue() const;
    void setNormalizedValue(float t);
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void describe(std::vector<std::string>& lines) const override;

private:
    void setFromPointer(Vec2 screen);
    float value_ = 0;
};

/// A scroll bar: value 0..1 and a handle size 0..1 of the track.
class Scrollbar : public Selectable, public PointerDownHandler, public DragHandler {
    WH_COMPONENT(Scrollbar)
public:
    Scrollbar() = default;
    SliderDirection direction = SliderDirection::LeftToRight;
    /// Called with the new value when it changes.
    ValueActionList onValueChanged;

    float value() const { return value_; }
    /// Sets the value (clamped to 0..1) and notifies on change.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    /// Handle length as a fraction of the track, 0..1.
    float size() const { return size_; }
    void setSize(float s);
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void describe(std::vector<std::string>& lines) const override;

private:
    void setFromPointer(Vec2 screen);
    float value_ = 0;
    float size_ = 0.2f;
};

/// A view over a larger content rectangle, scrolled by dragging or by position.
/// Normalized positions are 0..1: 0 shows the left/bottom end of the content.
class ScrollRect : public Component, public DragHandler {
    WH_COMPONENT(ScrollRect)
public:
    ScrollRect() = default;
    /// The moving content (a child of the viewport).
    Ref<RectTransform> content;
    /// The visible window; empty uses this object's RectTransform.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    /// Scroll bars that follow and drive the position (optional).
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;

    float horizontalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float t);
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float t);
    /// Stops any motion (no inertia is kept; kept for content scripts).
    void stopMovement() {}
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;

private:
    RectTransform* viewRect() const;
    // Content bounds minus view bounds along axis, in view-local units: (offset, slack).
    Vec2 axisRange(int axis) const;
    float normalized(int axis) const;
    void setNormalized(int axis, float t);
    void clampContent();
    void updateBars();
};

namespace ui {

/// The selected object (the last pressed control), or nullptr.
GameObject* selected();
/// Selects object (nullptr clears the selection).
void setSelected(GameObject* object);
/// True when the pointer (-1 the mouse, or a finger id) is over a raycast target.
bool isPointerOverUI(int pointerId = -1);
/// The topmost active raycast target's object at a screen point, or nullptr.
GameObject* raycast(Vec2 screen);
/// True when an active raycast-target graphic that draws over element (on a canvas
/// above it, or later in its canvas) covers element's whole screen rectangle: an open
/// dialog, a cover or a full-screen panel. Graphics inside element do not count.
bool coveredByPanel(const GameObject& element);

/// A root canvas object with a RectTransform and a Canvas.
Canvas& MakeCanvas(std::string name, int sortingOrder = 0, Vec2 referenceResolution = {0, 0},
                   float matchWidthOrHeight = 0);
/// A child element with a RectTransform: anchors and pivot at the parent's centre,
/// size and position in parent units.
RectTransform& MakeRect(Transform& parent, std::string name, Vec2 size, Vec2 position = {0, 0});
/// A child element with an Image.
Image& MakeImage(Transform& parent, std::string name, Vec2 size, Vec2 position = {0, 0},
                 Vec4 color = {1, 1, 1, 1});
/// A child element with a Text that fills it (not a raycast target).
Text& MakeText(Transform& parent, std::string name, std::string text, Vec2 size,
               Vec2 position = {0, 0}, int fontSize = 24);
/// A button: an Image background, a Button, and a child "Text" with label; add actions
/// to the returned button's onClick.
Button& MakeButton(Transform& parent, std::string name, std::string label, Vec2 size,
                   Vec2 position = {0, 0});

}  // namespace ui
}  // namespace wh
