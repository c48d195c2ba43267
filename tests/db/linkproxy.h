#pragma once

// A small proxy on the loopback address between a client and the test
// server, to break the link where a real network would: right after the
// client's COMMIT has gone through, or before it reaches the server.

#include <QString>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace korva::test {

class LinkProxy
{
public:
    enum class Cut {
        None,
        AfterCommit, // COMMIT reaches the server, its answer never comes back
        BeforeCommit, // COMMIT never reaches the server
        // COMMIT reaches the server and the link stays up, but nothing the
        // server sends on it comes back any more: a hung peer, a proxy that
        // swallows the answer
        SwallowAfterCommit
    };

    // Forwards to the server of `conninfo` (a unix socket or TCP address).
    explicit LinkProxy(const QString &conninfo);
    ~LinkProxy();
    LinkProxy(const LinkProxy &) = delete;
    LinkProxy &operator=(const LinkProxy &) = delete;

    // `conninfo` with its host and port replaced by the proxy's.
    QString conninfo() const { return m_conninfo; }

    // The next COMMIT of any link is cut as told; later ones pass.
    void cutNextCommit(Cut how) { m_cut = how; }
    // While refusing, new links are closed as soon as they arrive.
    void refuseNewLinks(bool refuse) { m_refuse = refuse; }
    // How many COMMITs were cut so far.
    int cuts() const { return m_cuts; }

private:
    struct Link
    {
        int client = -1;
        int server = -1;
        bool clientOpen = true;
        bool swallow = false; // the server's bytes are read and dropped
        int drainMs = 0; // after a cut, how long the server side is still read
    };
    void run();
    int connectUpstream() const;
    void forward(Link &link);

    QString m_conninfo;
    QString m_upstreamPath; // unix socket, or empty for TCP
    QString m_upstreamHost;
    int m_upstreamPort = 0;
    int m_listen = -1;
    std::vector<Link> m_links;
    std::atomic<Cut> m_cut{Cut::None};
    std::atomic<bool> m_refuse{false};
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_cuts{0};
    std::thread m_thread;
};

} // namespace korva::test
