/*
 * Keeps the latest ConnectionStatus under one mutex. It calls a listener, under a second mutex,
 * only when a report actually changes the status.
 */
#include "link/connection.h"

#include "base/texts.h"

void ConnectionTracker::Report(ConnectionState state, const std::string& device, const std::string& detail) {
    {
        std::lock_guard lock(m_mutex);
        ConnectionStatus next = m_status;
        // Losses counts only entries into PortGone: more PortGone reports while the state already
        // holds do not add to it.
        if (state == ConnectionState::PortGone && m_status.State != ConnectionState::PortGone)
            ++next.Losses;
        next.State = state;
        next.Device = device;
        next.Detail = state == ConnectionState::PortGone ? detail : std::string();
        // An identical report returns here, so the listener is not called.
        if (next == m_status)
            return;
        m_status = next;
    }
    // The listener runs after m_mutex is released, so it may call Current(). Holding
    // m_listenerMutex makes SetListener wait until a running call has ended.
    std::lock_guard lock(m_listenerMutex);
    if (m_listener)
        m_listener();
}

void ConnectionTracker::SetListener(std::function<void()> listener) {
    std::lock_guard lock(m_listenerMutex);
    m_listener = std::move(listener);
}

ConnectionStatus ConnectionTracker::Current() const {
    std::lock_guard lock(m_mutex);
    return m_status;
}

int ConnectionText(ConnectionState state) {
    switch (state) {
    case ConnectionState::Unknown:
        return Texts::ConnectionUnknown;
    case ConnectionState::Connected:
        return Texts::ConnectionConnected;
    case ConnectionState::NoCable:
        return Texts::ConnectionNoCable;
    case ConnectionState::PortGone:
        return Texts::ConnectionPortGone;
    case ConnectionState::SimLocked:
        return Texts::ConnectionSimLocked;
    case ConnectionState::Busy:
        return Texts::ConnectionBusy;
    }
    // Reached only by a value outside the enumeration.
    return Texts::ConnectionUnknown;
}
