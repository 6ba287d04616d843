#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"

/// What every example scene shares: a canvas laid out on 540 x 960, a header that names the example, the
/// framework log shown on screen, and a status line the example keeps up to date.
namespace Zandu::Example {

/// Shows the last lines the log received, newest last. Lines may arrive from any thread.
class ExampleLogView : public Engine::MonoBehaviour {
public:
    /// Lines kept on screen.
    static constexpr std::size_t kLines = 7;
    Engine::Ref<Engine::TextLabel> text;
    /// Lines kept for `Count`.
    static constexpr std::size_t kHistory = 256;
    /// How many of the last `kHistory` lines hold `prefix`.
    int Count(const std::string& prefix) const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    mutable std::mutex m_mutex; // guards the lines and the mark
    std::deque<std::string> m_lines;
    std::deque<std::string> m_history;
    bool m_dirty = false;
    int m_token = 0;
};

/// The example's host object: its name, its live status (a JSON object text) shown on screen and reported
/// by a headless run, and whether the back key has something to close.
class ExampleHost : public Engine::MonoBehaviour {
public:
    std::string exampleName;
    /// The example's state as a JSON object text.
    std::function<std::string()> state;
    /// The status line shown under the header; empty leaves it blank.
    std::function<std::string()> statusText;
    /// True while the back key closes something in the example (otherwise it leaves the example).
    std::function<bool()> handlesBack;
    /// Run after every frame's updates, to redraw what the example shows.
    std::function<void()> refresh;
    Engine::Ref<Engine::TextLabel> status;
    Engine::Ref<ExampleLogView> log;

    /// The scene's host, or null.
    static ExampleHost* Current() { return s_current.Get(); }
    /// `{"example":NAME,"frames":N,"state":{...}}`.
    std::string ReportJson(int frames) const;

protected:
    void Awake() override { s_current = this; }
    void OnDestroy() override;
    void LateUpdate() override;

private:
    static inline Engine::Ref<ExampleHost> s_current;
};

/// Builds the parts every example has and answers them.
struct ExampleStage {
    ExampleHost* host = nullptr;
    /// The canvas's root rectangle; the example's UI goes under `body`.
    Engine::RectTransform* canvas = nullptr;
    /// The area between the header and the log, 540 wide.
    Engine::RectTransform* body = nullptr;

    /// A stage titled `title`, described by `shows`. `world` adds a camera looking at the origin from -z
    /// (the area between header and log stays clear); otherwise the canvas has a plain backdrop.
    static ExampleStage Build(const std::string& name, const std::string& title, const std::string& shows, bool world);
};

/// `text` as a JSON string literal.
std::string JsonText(const std::string& text);

} // namespace Zandu::Example
