#pragma once
#include <functional>
#include <mutex>
#include <string>

// The state of the link to the communicator as the whole window shows it. Every part that
// talks to the communicator (the polling thread, the status page's worker, the call lists,
// the transfers) reports what it met; the LCD panel and the status bar show the latest.
enum class ConnectionState {
    Unknown,   // nothing has talked to the communicator yet (or the port just came back)
    Connected, // the communicator answered
    NoCable,   // the port opened, but nothing answered on it
    PortGone,  // the port cannot be opened or was lost (an adapter unplugged)
    SimLocked, // the communicator answers, but its SIM waits for its PIN
    Busy,      // the communicator answers, but is busy (a call, its warnings)
};

struct ConnectionStatus {
    ConnectionState State = ConnectionState::Unknown;
    std::string Device; // the port it is about
    std::string Detail; // PortGone: the system's reason; otherwise empty
    // Counts the losses of the port: a worker that remembers the count it saw tells the
    // installer of a loss once, however often it meets the port gone afterwards.
    unsigned Losses = 0;
    friend bool operator==(const ConnectionStatus&, const ConnectionStatus&) = default;
};

// Thread-safe: reported from any thread, read from any thread. A change is announced to
// the listener on the reporting thread (the window queues it into its own).
class ConnectionTracker {
public:
    void Report(ConnectionState state, const std::string& device, const std::string& detail = {});
    ConnectionStatus Current() const;
    ConnectionState State() const { return Current().State; }

    // Called after each change. Once a new listener (or none) is set, the old one is not
    // running any more and will not be called again: its owner may go.
    void SetListener(std::function<void()> listener);

private:
    mutable std::mutex m_mutex;
    ConnectionStatus m_status;
    std::mutex m_listenerMutex; // held while the listener runs
    std::function<void()> m_listener;
};

// The language text of a state for the status bar (the LCD shows its own two lines).
int ConnectionText(ConnectionState state);
