#include "game/presentation/FadeController.h"

#include <cmath>
#include <sstream>
#include <utility>

namespace wh {

FadeController& FadeController::Instance() {
    if (FadeController* live = m_instance->get()) return *live;

    GameObject& root = CreateObject("FadeControllerObject");
    FadeController& fader = root.addComponent<FadeController>();
    m_instance = Ref<FadeController>(fader);
    KeepAcrossLoads(root);

    // Our canvases are always screen-space overlays, and a Canvas carries its own
    // scaling and takes part in pointer raycasts, so no scaler or raycaster is added.
    GameObject& canvasObject = CreateObject("FadeCnavas");
    canvasObject.addComponent<RectTransform>();
    Canvas& canvas = canvasObject.addComponent<Canvas>();
    m_canvasComp = Ref<Canvas>(canvas);
    canvasObject.transform().setParent(&root.transform(), false);

    GameObject& panelObject = CreateObject("FadePanel");
    RectTransform& panelRect = panelObject.addComponent<RectTransform>();
    panelObject.transform().setParent(&canvasObject.transform(), false);
    Image& panel = panelObject.addComponent<Image>();
    m_fadePanel = Ref<Image>(panel);

    panelRect.setAnchorMin({0, 0});
    panelRect.setAnchorMax({1, 1});
    panelRect.setSizeDelta({0, 0});
    // Nothing is faded yet: start clear rather than covering the screen in white.
    panel.color = {fader.m_color.r, fader.m_color.g, fader.m_color.b, 0};
    return fader;
}

void FadeController::onStart() {
    isFinish_ = false;
    if (Image* panel = m_fadePanel->get()) panel->raycastTarget = false;
}

void FadeController::describe(std::vector<std::string>& lines) const {
    lines.push_back(std::string("IsFinish: ") + (isFinish_ ? "true" : "false"));
    std::ostringstream color;
    color << "m_color: " << m_color.r << " " << m_color.g << " " << m_color.b;
    lines.push_back(color.str());
}

void FadeController::FadeOut(float seconds) {
    StartRoutine(AlphaTransition(seconds));
}

void FadeController::FadeOut(float seconds, Color color) {
    SetColor(color);
    FadeOut(seconds);
}

void FadeController::FadeOut(float seconds, std::function<void()> action) {
    storeCallBack(std::move(action));
    FadeOut(seconds);
}

void FadeController::FadeOut(float seconds, Color color, std::function<void()> action) {
    SetColor(color);
    storeCallBack(std::move(action));
    FadeOut(seconds);
}

void FadeController::FadeIn(float seconds) {
    StartRoutine(AlphaTransition(-seconds));
}

void FadeController::FadeIn(float seconds, Color color) {
    SetColor(color);
    FadeIn(seconds);
}

void FadeController::FadeIn(float seconds, std::function<void()> action) {
    storeCallBack(std::move(action));
    FadeIn(seconds);
}

void FadeController::FadeIn(float seconds, Color color, std::function<void()> action) {
    SetColor(color);
    storeCallBack(std::move(action));
    FadeIn(seconds);
}

void FadeController::SetColor(Color color) {
    m_color = color;
}

void FadeController::SetSortingOrder(int order) {
    if (Canvas* canvas = m_canvasComp->get()) canvas->sortingOrder = order;
}

void FadeController::storeCallBack(std::function<void()> action) {
    m_callBack = std::move(action);
    ++callBackStores_;
}

Routine FadeController::AlphaTransition(float d) {
    // -0 (a fade-in of 0 s) is not below 0, so it starts clear like a fade-out.
    float alpha = d < 0 ? 1.0f : 0.0f;
    isFinish_ = false;
    while (alpha >= 0 && alpha <= 1) {
        const float dt = Time::deltaTime();
        // A 0 s fade ends in one step even on a frozen frame, where dt / d would be 0 / 0.
        if (d == 0)
            alpha = std::signbit(d) ? -1.0f : 2.0f;
        else
            alpha += dt / d;
        if (Image* panel = m_fadePanel->get())
            panel->color = {m_color.r, m_color.g, m_color.b, math::Clamp01(alpha)};
        co_await waitSeconds(dt);
    }
    isFinish_ = true;
    if (m_callBack) {
        const std::uint64_t stored = callBackStores_;
        auto action = m_callBack;
        action();
        // An action that starts the next fade with its own action keeps that one.
        if (callBackStores_ == stored) m_callBack = nullptr;
    }
}

}  // namespace wh
