#include "host/qt/QtHost.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "host/qt/DesktopText.h"
#include "platform/Clipboard.h"
#include "platform/ModalService.h"
#include "platform/Window.h"

namespace qthost {
namespace {

// The desktop clipboard type that carries the program's own bytes, so text
// copied and pasted within the program comes back exactly as it went.
const QString kJohabMimeType = QStringLiteral("application/x-dalmoe-johab");

} // namespace

void QtHost::ClipboardChanged() {
    const std::optional<std::string> text = GetClipboardText();
    auto* mime = new QMimeData();
    if (text.has_value()) {
        mime->setData(kJohabMimeType, QByteArray::fromStdString(*text));
        const auto* bytes = reinterpret_cast<const BYTE*>(text->data());
        const std::string utf8 = ClipboardToDesktop({bytes, text->size()});
        mime->setText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    }
    QApplication::clipboard()->setMimeData(mime);
}

std::optional<std::string> QtHost::FetchDesktopClipboardText() {
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    if (mime == nullptr) {
        return std::nullopt;
    }
    // Whatever the program put there last is already the program's own.
    if (mime->hasFormat(kJohabMimeType)) {
        const std::string raw = mime->data(kJohabMimeType).toStdString();
        const std::optional<std::string> own = GetClipboardText();
        if (own.has_value() && *own == raw) {
            return std::nullopt;
        }
        return raw;
    }
    if (!mime->hasText() || mime->text().isEmpty()) {
        return std::nullopt;
    }
    const QByteArray utf8 = mime->text().toUtf8();
    int unconverted = 0;
    std::vector<BYTE> johab = DesktopToClipboard(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), &unconverted);
    // The program takes the desktop's text only to paste it: the paste says
    // what it could not keep, as a load does.
    if (const std::string warning = UnconvertedPasteText(unconverted); !warning.empty()) {
        MessageBox(GetFocus(), warning.c_str(), "Warning!", MB_ICONEXCLAMATION);
    }
    if (!johab.empty() && johab.back() == 0) {
        johab.pop_back();
    }
    return std::string(johab.begin(), johab.end());
}

void QtHost::PrimarySelectionChanged(const std::string& johab) {
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard->supportsSelection()) {
        return;
    }
    const auto* bytes = reinterpret_cast<const BYTE*>(johab.data());
    const std::string utf8 = ClipboardToDesktop({bytes, johab.size()});
    ownPrimary_ = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    clipboard->setText(ownPrimary_, QClipboard::Selection);
}

std::optional<std::string> QtHost::FetchPrimarySelection() {
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard->supportsSelection()) {
        return std::nullopt;
    }
    const QString text = clipboard->text(QClipboard::Selection);
    // The program's own selection: its exact bytes are kept by the platform.
    if (text.isEmpty() || text == ownPrimary_) {
        return std::nullopt;
    }
    const QByteArray utf8 = text.toUtf8();
    std::vector<BYTE> johab = DesktopToClipboard(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    if (!johab.empty() && johab.back() == 0) {
        johab.pop_back();
    }
    return std::string(johab.begin(), johab.end());
}

} // namespace qthost
