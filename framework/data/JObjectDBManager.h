#pragma once

#include <algorithm>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/data/JObjectDataCollection.h"
#include "framework/data/JObjectModelCollection.h"
#include "framework/runtime/BaseEvent.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/runtime/TimeHelper.h"

namespace Zandu::Data::JObject {

/// Asks the save manager for a delayed save.
struct SaveGameEvent : BaseEvent {
    ZANDU_EVENT(SaveGameEvent)
};

/// The save scheduler shared by both generations of save manager: it owns the save collection for the run,
/// loads it once, ticks it every frame, writes it after a delay, at once on request, on pause and on quit,
/// and tells the models how long the player was away.
///
/// Nothing asked for is dropped: an immediate or delayed save refused by the 0.2 s guard is retried once
/// the guard has passed (false is still answered, since nothing was written then), a save whose flush fails
/// is retried after the save delay, and the pause and quit saves are not held back by the guard and wait
/// for the store's writer.
/// Offline seconds are never negative.
template <class T>
class JObjectDBManagerBase : public Engine::MonoBehaviour {
public:
    /// Called once when initialisation completes.
    Engine::Event<> onInitialized;

    // --- state ---------------------------------------------------------------------------------------------
    /// Whether `Init` has run (the name is the framework's).
    bool Initialzied() const { return m_initialized; }
    /// The collection this manager owns.
    T* DataCollection() const { return m_dataCollection; }
    /// Sets the collection (before `Init`); the collection outlives the manager.
    void SetDataCollection(T* collection) { m_dataCollection = collection; }

    // --- operations ----------------------------------------------------------------------------------------
    /// Loads the collection and starts the manager; false when it was initialised already.
    virtual bool Init() {
        if (m_initialized) return false;
        if (m_dataCollection == nullptr) {
            Engine::Log::Error("The save manager '" + name() + "' has no data collection: nothing is loaded or saved");
            return false;
        }
        m_dataCollection->Load();
        PostLoad();
        m_initialized = true;
        onInitialized.Invoke();
        return true;
    }
    /// With `now`, writes the collection at once and answers true; otherwise arms the delayed save (a
    /// positive `saveDelayCustom`, in seconds, can shorten it) and answers false. False, and nothing armed,
    /// while saving is off or before `Init`.
    virtual bool Save(bool now = false, float saveDelayCustom = 0.0f) {
        if (!m_enabledSave || !m_initialized) return false;
        if (now) {
            const float t = Engine::Time::unscaledTime();
            const float sinceLast = t - m_lastSave;
            if (!m_forceSave && sinceLast < kGuardSeconds) {
                m_guardRetry = std::max(kGuardSeconds - sinceLast, 0.001f); // not dropped: retried after the guard
                return false;
            }
            const bool flushed = WriteCollection();
            m_saveDelayCustom = 0.0f;
            m_lastSave = t;
            m_guardRetry = 0.0f;
            if (!flushed) {
                if (m_saveCountdown <= 0.0f) m_saveCountdown = static_cast<float>(std::max(1, m_saveDelay));
                return false;
            }
            return true;
        }
        m_saveCountdown = static_cast<float>(m_saveDelay);
        if (saveDelayCustom > 0.0f) {
            if (m_saveDelayCustom <= 0.0f || saveDelayCustom < m_saveDelayCustom) m_saveDelayCustom = saveDelayCustom;
            if (m_saveDelayCustom < static_cast<float>(m_saveDelay)) m_saveCountdown = m_saveDelayCustom;
        }
        return false;
    }
    /// Loads a JSON object of record key to record text into the collection's records, then runs the
    /// post-load step. Ignored while saving is off; refused (with a logged error, the local save kept and no
    /// post-load step) for text that is not such an object. Answers whether it was loaded.
    virtual bool Import(const std::string& data) {
        if (!m_enabledSave || m_dataCollection == nullptr) return false;
        if (!m_dataCollection->Import(data)) return false;
        PostLoad();
        return true;
    }
    /// Turns saving and importing on or off.
    virtual void EnableSave(bool value) { m_enabledSave = value; }
    /// Turns the pause and quit saves on or off.
    void EnableAutoSave(bool pValue) { m_enableAutoSave = pValue; }
    /// Seconds since the session's last-active time: 0 without one, never negative (a clock set back).
    virtual int GetOfflineSeconds() {
        if (m_dataCollection == nullptr) return 0;
        const int lastActive = m_dataCollection->SessionLastActive();
        if (lastActive < 1) return 0;
        const int now = TimeHelper::GetNowTimestamp(true);
        return now > lastActive ? now - lastActive : 0;
    }

    // --- settings ------------------------------------------------------------------------------------------
    /// Delay of an ordinary delayed save, in seconds (1 to 10).
    int saveDelay() const { return m_saveDelay; }
    /// Sets the delay of an ordinary delayed save, in seconds (kept within 1 to 10).
    void SetSaveDelay(int seconds) { m_saveDelay = std::clamp(seconds, 1, 10); }
    /// Sets whether the app's pause saves at once.
    void SetSaveOnPause(bool value) { m_saveOnPause = value; }
    /// Sets whether quitting saves at once.
    void SetSaveOnQuit(bool value) { m_saveOnQuit = value; }
    /// Scaled seconds left before the pending delayed save; 0 or less when none is pending.
    float saveCountdown() const { return m_saveCountdown; }
    /// The smallest custom delay asked for since the last real save, in seconds; 0 when none.
    float saveDelayCustom() const { return m_saveDelayCustom; }

protected:
    /// Minimum unscaled seconds between two real saves.
    static constexpr float kGuardSeconds = 0.2f;

    /// The per-frame step: the collection's update, the delayed save and the guard retry.
    void Update() override {
        if (!m_initialized) return;
        const float dt = Engine::Time::deltaTime();
        m_dataCollection->OnUpdate(dt);
        if (m_saveCountdown > 0.0f) {
            m_saveCountdown -= dt;
            if (m_saveCountdown <= 0.0f) Save(true, 0.0f);
        }
        if (m_guardRetry > 0.0f) {
            m_guardRetry -= Engine::Time::unscaledDeltaTime();
            if (m_guardRetry <= 0.0f) Save(true, 0.0f);
        }
    }
    /// The pause handler: the models hear of the pause or resume once per change; a pause saves at once.
    void OnApplicationPause(bool pause) override {
        if (!m_initialized) return;
        const int state = pause ? 0 : 1;
        if (m_pauseState == state) return;
        m_pauseState = state;
        const int now = TimeHelper::GetNowTimestamp(true);
        const int offline = pause ? 0 : GetOfflineSeconds();
        m_dataCollection->OnPause(pause, now, offline);
        if (pause && m_saveOnPause && m_enableAutoSave) ForcedSave();
    }
    /// Losing focus counts as a pause, gaining it as a resume.
    void OnApplicationFocus(bool hasFocus) override { OnApplicationPause(!hasFocus); }
    /// Quitting saves at once.
    void OnApplicationQuit() override {
        if (m_initialized && m_saveOnQuit && m_enableAutoSave) ForcedSave();
    }
    /// Tells every model that loading is done, with the offline seconds.
    virtual void PostLoad() {
        const int offline = GetOfflineSeconds();
        const int now = TimeHelper::GetNowTimestamp(true);
        m_dataCollection->OnPostLoad(now, offline);
    }

    /// The collection this manager owns.
    T* m_dataCollection = nullptr;
    /// Delay of an ordinary delayed save, in seconds.
    int m_saveDelay = 3;
    /// Master switch: when false nothing is saved or imported.
    bool m_enabledSave = true;
    /// Save at once when the app pauses.
    bool m_saveOnPause = true;
    /// Save at once when the app quits.
    bool m_saveOnQuit = true;
    /// Set by `Init`.
    bool m_initialized = false;
    /// Scaled seconds left before the pending delayed save; 0 or less: none.
    float m_saveCountdown = 0.0f;
    /// The smallest custom delay since the last real save, in seconds; 0: none.
    float m_saveDelayCustom = 0.0f;
    /// Unscaled seconds since start at the last real save.
    float m_lastSave = 0.0f;
    /// The last pause state handled: -1 none, 0 paused, 1 resumed.
    int m_pauseState = -1;
    /// Gates the pause and quit saves.
    bool m_enableAutoSave = true;
    /// Unscaled seconds until a save refused by the guard is tried again; 0 or less: none.
    float m_guardRetry = 0.0f;

private:
    bool WriteCollection() {
        if constexpr (std::is_same_v<decltype(m_dataCollection->Save()), bool>) {
            return m_dataCollection->Save();
        } else {
            m_dataCollection->Save(); // a record collection writes without flushing: the manager flushes
            return Engine::PlayerPrefs::Save();
        }
    }
    void ForcedSave() {
        m_forceSave = true;
        const bool handedOver = Save(true, 0.0f);
        m_forceSave = false;
        // The app may be stopped without notice after a pause or a quit: this save waits for the disk.
        if (handedOver && !Engine::PlayerPrefs::Flush() && m_saveCountdown <= 0.0f)
            m_saveCountdown = static_cast<float>(std::max(1, m_saveDelay));
    }
    bool m_forceSave = false;
};

/// The save manager the game uses, over a model collection (`JObjectModelCollection` or a derived one).
/// From `Init` on it also saves, after the delay, whenever `SaveGameEvent` is raised.
template <class T>
class JObjectDBManagerV2 : public JObjectDBManagerBase<T> {
public:
    /// Loads and starts; registers the save-request listener (removed with this object).
    bool Init() override {
        if (!JObjectDBManagerBase<T>::Init()) return false;
        EventDispatcher::AddListener(this, &JObjectDBManagerV2::OnSaveGameEvent);
        return true;
    }

private:
    void OnSaveGameEvent(const SaveGameEvent&) { this->Save(false, 0.0f); }
};

/// The first-generation save manager over a record collection (`JObjectDataCollection`): the same
/// scheduler, without the save-request listener. Its collection's `Save` does not flush the store; the
/// manager flushes after it, so a real save reaches the disk in both generations.
template <class T>
class JObjectDBManager : public JObjectDBManagerBase<T> {};

} // namespace Zandu::Data::JObject
