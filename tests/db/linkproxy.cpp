/*
 * Relays TCP connections from a loopback port to a PostgreSQL server, reached by unix socket or
 * TCP, and can break a link at a client's COMMIT. The constructor parses the given connection
 * string, works out the upstream address and a connection string that points at the proxy, binds a
 * free loopback port and starts a worker thread running run(). run() accepts clients, pairs each
 * with a new upstream socket and calls forward() on every link; forward() copies bytes both ways
 * and applies the armed Cut to a chunk holding the COMMIT message. Only the worker touches m_links
 * until the destructor has joined it; the test thread reaches it through the atomics.
 */
#include "linkproxy.h"

#include <libpq-fe.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

namespace korva::test {

namespace {

// The simple-protocol message the data layer sends to commit.
const QByteArray commitMessage("Q\0\0\0\x0b" "COMMIT\0", 12);

// Escapes backslashes before quotes, so the backslashes added for quotes are not doubled: O'Brien
// becomes 'O\'Brien'.
QString quoted(const QString &v)
{
    QString e = v;
    e.replace(u'\\', QLatin1String("\\\\")).replace(u'\'', QLatin1String("\\'"));
    return u'\'' + e + u'\'';
}

// Loops over partial sends; MSG_NOSIGNAL turns a vanished peer into an error return instead of
// SIGPIPE. Returns false on the first error or zero-byte send, possibly after part of the data
// went out.
bool writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// Repeated calls do nothing, since fd is -1 after the first; shutdown ends the connection for the
// peer at once.
void closeFd(int &fd)
{
    if (fd >= 0) {
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }
    fd = -1;
}

} // namespace

LinkProxy::LinkProxy(const QString &conninfo)
{
    char *error = nullptr;
    PQconninfoOption *options = PQconninfoParse(conninfo.toUtf8().constData(), &error);
    // libpq reports a parse failure through error, which is freed before throwing.
    if (!options) {
        const std::string why = error ? error : "invalid connection string";
        PQfreemem(error);
        throw std::runtime_error(why);
    }
    QString host, port, rest;
    // Unset and empty options are skipped, so only values the caller gave are copied.
    for (PQconninfoOption *o = options; o->keyword; ++o) {
        if (!o->val || !*o->val)
            continue;
        const QString keyword = QString::fromUtf8(o->keyword);
        const QString value = QString::fromUtf8(o->val);
        if (keyword == u"host")
            host = value;
        else if (keyword == u"port")
            port = value;
        else if (keyword != u"hostaddr")
            rest += QStringLiteral(" %1=%2").arg(keyword, quoted(value));
    }
    PQconninfoFree(options);
    if (port.isEmpty())
        port = QStringLiteral("5432");
    // No host, or one starting with '/', names a unix socket directory; the socket file follows
    // libpq's .s.PGSQL.<port> pattern, with port 5432 when none was given.
    if (host.isEmpty() || host.startsWith(u'/'))
        m_upstreamPath = (host.isEmpty() ? QStringLiteral("/var/run/postgresql") : host)
                         + QStringLiteral("/.s.PGSQL.") + port;
    else
        m_upstreamHost = host;
    m_upstreamPort = port.toInt();

    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname then reads back the chosen one for
    // m_conninfo.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0
        || ::listen(m_listen, 16) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&addr), &len) != 0)
        throw std::runtime_error("the proxy cannot listen on the loopback address");
    m_conninfo = QStringLiteral("host=127.0.0.1 port=%1").arg(ntohs(addr.sin_port)) + rest;
    // The thread starts last, once every member it reads is set.
    m_thread = std::thread([this] { run(); });
}

// run() sees m_stop within one 5 ms poll; the link sockets are closed only after join, since until
// then the worker owns them.
LinkProxy::~LinkProxy()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    for (Link &l : m_links) {
        closeFd(l.client);
        closeFd(l.server);
    }
    closeFd(m_listen);
}

// Returns a connected socket or -1, which run() treats as refusing the client.
int LinkProxy::connectUpstream() const
{
    if (!m_upstreamPath.isEmpty()) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray path = m_upstreamPath.toLocal8Bit();
        // Copies at most sizeof sun_path - 1 bytes; the zeroed struct keeps the path terminated.
        std::strncpy(addr.sun_path, path.constData(), sizeof addr.sun_path - 1);
        if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    addrinfo hints{}, *found = nullptr;
    hints.ai_socktype = SOCK_STREAM;
    if (::getaddrinfo(m_upstreamHost.toLocal8Bit().constData(), QByteArray::number(m_upstreamPort).constData(),
                      &hints, &found) != 0)
        return -1;
    int fd = -1;
    // Each getaddrinfo address is tried in turn until one connects.
    for (addrinfo *a = found; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd >= 0 && ::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(found);
    return fd;
}

// At most one read per side per call; poll with timeout 0 only checks readiness, so run() never
// blocks here. Once the client is cut only the server socket is watched.
void LinkProxy::forward(Link &link)
{
    char buffer[65536];
    pollfd fds[2] = {{link.client, POLLIN, 0}, {link.server, POLLIN, 0}};
    const int count = link.clientOpen ? 2 : 1;
    pollfd *watch = link.clientOpen ? fds : fds + 1;
    if (::poll(watch, nfds_t(count), 0) <= 0)
        return;
    if (link.clientOpen && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
        const ssize_t n = ::recv(link.client, buffer, sizeof buffer, 0);
        if (n <= 0) {
            closeFd(link.client);
            closeFd(link.server);
            return;
        }
        QByteArray data(buffer, qsizetype(n));
        // COMMIT is looked for only while a cut is armed, and only within this one read.
        const qsizetype at = m_cut != Cut::None ? data.indexOf(commitMessage) : -1;
        if (at >= 0) {
            // exchange reads and disarms the cut in one step, so only this COMMIT is cut and later
            // ones pass.
            const Cut how = m_cut.exchange(Cut::None);
            ++m_cuts;
            // The whole chunk goes on and the client stays open; from now on the server's bytes
            // are read and dropped.
            if (how == Cut::SwallowAfterCommit) {
                link.swallow = true;
                writeAll(link.server, data.constData(), size_t(data.size()));
                return;
            }
            // BeforeCommit sends only the bytes ahead of the message: a COMMIT starting at offset
            // 20 sends 20 bytes.
            const qsizetype sent = how == Cut::AfterCommit ? data.size() : at;
            writeAll(link.server, data.constData(), size_t(sent));
            closeFd(link.client);
            link.clientOpen = false;
            // After COMMIT went through, the server's answer is awaited and
            // dropped; a COMMIT held back leaves the old session waiting.
            link.drainMs = how == Cut::AfterCommit ? 3000 : -1;
            return;
        }
        if (!writeAll(link.server, data.constData(), size_t(n))) {
            closeFd(link.client);
            closeFd(link.server);
            return;
        }
    }
    if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
        const ssize_t n = ::recv(link.server, buffer, sizeof buffer, 0);
        if (n <= 0) {
            closeFd(link.client);
            closeFd(link.server);
            return;
        }
        // With the client gone, server bytes are dropped; under AfterCommit the first answer
        // closes the server side, while with drainMs -1 the socket stays open until the server
        // closes it or the proxy is destroyed.
        if (!link.clientOpen) {
            if (link.drainMs > 0)
                closeFd(link.server); // the answer came and is gone
            return;
        }
        if (link.swallow)
            return;
        if (!writeAll(link.client, buffer, size_t(n))) {
            closeFd(link.client);
            closeFd(link.server);
        }
    }
}

// Each pass waits up to 5 ms for a new client, then serves every link once; that wait also paces
// the loop.
void LinkProxy::run()
{
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!m_stop) {
        pollfd listening{m_listen, POLLIN, 0};
        if (::poll(&listening, 1, 5) > 0 && (listening.revents & POLLIN)) {
            int client = ::accept(m_listen, nullptr, nullptr);
            if (client >= 0) {
                // While refusing, or when the server cannot be reached, the accepted client is
                // closed at once.
                const int server = m_refuse ? -1 : connectUpstream();
                if (server < 0)
                    closeFd(client);
                else
                    m_links.push_back(Link{client, server, true, false, 0});
            }
        }
        const auto now = Clock::now();
        // Time since the previous pass, taken off drainMs, so a link cut after COMMIT with no
        // answer keeps its server side about 3000 ms.
        const int elapsed = int(std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count());
        last = now;
        for (Link &link : m_links) {
            if (link.server < 0)
                continue;
            forward(link);
            if (!link.clientOpen && link.drainMs > 0 && link.server >= 0) {
                link.drainMs -= elapsed;
                if (link.drainMs <= 0)
                    closeFd(link.server);
            }
        }
        // A link goes only when both sides are closed; a cut link whose server is still open
        // stays.
        std::erase_if(m_links, [](const Link &l) { return l.server < 0 && l.client < 0; });
    }
}

} // namespace korva::test
