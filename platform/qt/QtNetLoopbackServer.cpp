#include "platform/net/LoopbackServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QThread>

#include <cctype>
#include <future>
#include <mutex>
#include <optional>

namespace net {
namespace {

// QSslKey needs the algorithm up front, so the PEM is tried as EC first and then as RSA. Nothing
// is returned when the file can't be opened or neither parse gives a key.
std::optional<QSslKey> readKey(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray pem = file.readAll();
    for (const QSsl::KeyAlgorithm algorithm : {QSsl::Ec, QSsl::Rsa}) {
        QSslKey key(pem, algorithm, QSsl::Pem);
        if (!key.isNull()) return key;
    }
    return std::nullopt;
}

// Header names are stored lowered so that take() finds "content-length" in whatever case the
// client sent it. The unsigned char cast keeps tolower defined for bytes above 127.
std::string lowered(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The head of a request: its first line and headers, without the blank line.
LoopbackServer::Request parseHead(const QByteArray& head) {
    LoopbackServer::Request request;
    // Lines are split on '\n' alone, and trimmed() removes the '\r' they keep. value() gives an
    // empty array for a missing part, so a first line "GET /a HTTP/1.1" gives method GET and path
    // /a, and a bare "GET" gives an empty path.
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0).toStdString();
    request.path = first.value(1).toStdString();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // A line without a name before its colon is skipped. A repeated header keeps its last
        // value.
        if (colon > 0)
            request.headers[lowered(lines[i].left(colon).trimmed().toStdString())] =
                lines[i].mid(colon + 1).trimmed().toStdString();
    }
    return request;
}

QByteArray encode(const LoopbackServer::Response& response) {
    // Any 2xx code gets "OK" and every other code gets "Status", so 404 is sent as "HTTP/1.1 404
    // Status".
    const QByteArray reason = response.status >= 200 && response.status <= 299 ? "OK" : "Status";
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason + "\r\n";
    if (!response.contentType.empty())
        bytes += "Content-Type: " + QByteArray::fromStdString(response.contentType) + "\r\n";
    // Without Content-Length, the "Connection: close" below makes the body run until the
    // connection ends.
    if (response.announcesLength)
        bytes += "Content-Length: " + QByteArray::number(qsizetype(response.body.size())) + "\r\n";
    bytes += "Connection: close\r\n\r\n";
    return bytes + QByteArray::fromStdString(response.body);
}

}  // namespace

// Fields are set by the constructor before start() and then read only by the thread. The exception
// is requests, which is shared with requests() under mutex. listening carries the port to the
// constructor exactly once.
struct LoopbackServer::Impl : QThread {
    QString certificatePath;
    QString keyPath;
    Handler handler;
    std::promise<int> listening;
    mutable std::mutex mutex;
    std::vector<Request> requests;

    void run() override;
    bool configure(QSslServer& server);
    void accept(QSslSocket* socket);
    void serve(QSslSocket& socket, QByteArray& buffer);
    static void repeat(QSslSocket& socket, const Response& response);
    // A complete request at the start of buffer, taken out of it; nothing while incomplete.
    std::optional<Request> take(QByteArray& buffer);
};

// The server lives on this thread's stack, so it stops listening when exec() returns after the
// destructor's quit(). Port 0 lets the system pick a free port. set_value(0) on failure still
// unblocks the constructor.
void LoopbackServer::Impl::run() {
    QSslServer server;
    if (!configure(server) || !server.listen(QHostAddress::LocalHost, 0)) {
        listening.set_value(0);
        return;
    }
    QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, [this, &server] {
        while (QTcpSocket* socket = server.nextPendingConnection()) accept(static_cast<QSslSocket*>(socket));
    });
    listening.set_value(server.serverPort());
    exec();
}

bool LoopbackServer::Impl::configure(QSslServer& server) {
    const QList<QSslCertificate> chain = QSslCertificate::fromPath(certificatePath, QSsl::Pem);
    const std::optional<QSslKey> key = readKey(keyPath);
    if (chain.isEmpty() || !key) return false;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(chain);
    configuration.setPrivateKey(*key);
    // No client certificate is asked for.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    server.setSslConfiguration(configuration);
    return true;
}

void LoopbackServer::Impl::accept(QSslSocket* socket) {
    // The buffer is owned by the read lambda, so each connection keeps unparsed bytes of its own
    // until the socket is deleted.
    QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    auto buffer = std::make_shared<QByteArray>();
    const auto read = [this, socket, buffer] { serve(*socket, *buffer); };
    QObject::connect(socket, &QIODevice::readyRead, socket, read);
    // The request may have come with the end of the handshake, before anyone listened.
    read();
}

void LoopbackServer::Impl::serve(QSslSocket& socket, QByteArray& buffer) {
    // At most one request is taken per call. Bytes of a following request stay in buffer until
    // more data arrives.
    buffer.append(socket.readAll());
    const std::optional<Request> request = take(buffer);
    if (!request) return;
    const Response response = handler ? handler(*request) : Response{};
    {
        std::lock_guard lock(mutex);
        requests.push_back(*request);
    }
    // A response that doesn't answer writes nothing and leaves the connection open.
    if (!response.answers) return;
    if (response.repeatsBody) return repeat(socket, response);
    socket.write(encode(response));
    socket.disconnectFromHost();  // after the answer has been written
}

// Writes the body again whenever what is queued runs low, so the queue stays small however long
// the client reads.
void LoopbackServer::Impl::repeat(QSslSocket& socket, const Response& response) {
    // The head is sent without a length and without a body, so the body that follows has no
    // announced end.
    Response head = response;
    head.announcesLength = false;
    head.body.clear();
    socket.write(encode(head));
    const QByteArray body = QByteArray::fromStdString(response.body);
    // An empty body would never fill the queue, so only the head is sent.
    if (body.isEmpty()) return;
    // Most of what is queued waits already encrypted, out of sight of bytesToWrite().
    const auto refill = [&socket, body] {
        // Writes one more copy when less than a body's worth is queued: with a 1000-byte body and
        // 600 bytes pending, 1000 more are queued.
        if (socket.bytesToWrite() + socket.encryptedBytesToWrite() < body.size()) socket.write(body);
    };
    QObject::connect(&socket, &QSslSocket::encryptedBytesWritten, &socket, refill);
    refill();
}

std::optional<LoopbackServer::Request> LoopbackServer::Impl::take(QByteArray& buffer) {
    // The body starts 4 bytes after the blank line. With the blank line at 100 and Content-Length
    // 5, 109 bytes must be buffered, and all 109 are removed.
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) return std::nullopt;
    Request request = parseHead(buffer.left(headEnd));
    const auto length = request.headers.find("content-length");
    const qsizetype bodyLength =
        length == request.headers.end() ? 0 : QByteArray::fromStdString(length->second).toLongLong();
    if (buffer.size() < headEnd + 4 + bodyLength) return std::nullopt;
    request.body = buffer.mid(headEnd + 4, bodyLength).toStdString();
    buffer.remove(0, headEnd + 4 + bodyLength);
    return request;
}

// Blocks in port.get() until run() has either listened or failed.
LoopbackServer::LoopbackServer(const std::string& certificatePath, const std::string& keyPath, Handler handler)
    : impl_(std::make_unique<Impl>()) {
    // Without an application object a Qt thread runs no event loop.
    if (!QCoreApplication::instance()) return;
    impl_->certificatePath = QString::fromStdString(certificatePath);
    impl_->keyPath = QString::fromStdString(keyPath);
    impl_->handler = std::move(handler);
    std::future<int> port = impl_->listening.get_future();
    impl_->start();
    port_ = port.get();
}

LoopbackServer::~LoopbackServer() {
    // quit() ends exec() in run(), and wait() joins the thread before impl_ goes.
    impl_->quit();
    impl_->wait();
}

std::string LoopbackServer::url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

// Returns a copy, taken under the lock, so callers never touch the vector the server thread
// appends to.
std::vector<LoopbackServer::Request> LoopbackServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

}  // namespace net
